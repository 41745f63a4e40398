// The calendar window, the status clock, the font dialog and the keyboard
// layout window, driven as a user would.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "calendar/calendar_names.h"
#include "calendar/month_name_sets.h"
#include "running_program.h"

namespace quvex {
namespace {

// The headless clock starts on Wednesday 20 March 2024 at 10:35:12 AM.
using CalendarWindow = ProgramFixture;
using FontDialog = ProgramFixture;
using KeyboardWindow = ProgramFixture;

// Insert Date hides and minimizes the main window and opens the calendar on the headless clock's
// day. Its fifteen rows put the Kurdish date at row 0, the Hijri Shamsi date at row 7 and the
// Gregorian date at row 14, with no row selected. The Kurdish year runs 1321 ahead of the Hijri
// Shamsi year here: 1403 + 1321 = 2724.
TEST_F(CalendarWindow, OpensOnTodayWithTheFifteenRows) {
  m.Kurd1.edit.SetText("\x4A");
  m.InsertDate2.Execute();
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Minimized);
  EXPECT_TRUE(cal.Visible());
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 3, 20}));
  ASSERT_EQ(cal.ListBox1.items.size(), 15u);
  EXPECT_EQ(cal.ListBox1.items[0], "2724/1/1");
  EXPECT_EQ(cal.ListBox1.items[7], "1403/1/1");
  EXPECT_EQ(cal.ListBox1.items[14], "2024/3/20");
  EXPECT_EQ(cal.ListBox1.itemIndex, -1);
}

TEST_F(CalendarWindow, StepsThroughTheButtons) {
  m.InsertDate2.Execute();
  // Sets the calendar's date and calls DisplayDate, so the rows are rebuilt for that day before a
  // button is pressed.
  const auto at = [&](int y, int mo, int d) {
    cal.Calendar1.date = {y, mo, d};
    cal.DisplayDate();
  };
  at(2024, 1, 31);
  // The date stays 2024/1/31, so Next Day does not carry over into February.
  cal.fcShapeBtn4.Click();  // N. Day at the month's end
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 1, 31}));
  cal.ListBox1.Select(3);
  // From 31 January, Next Month clamps to 29 February because 2024 is a leap year. The rows are
  // rebuilt, which drops the selection made just before.
  cal.fcShapeBtn2.Click();  // N. Month
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 2, 29}));
  EXPECT_EQ(cal.ListBox1.itemIndex, -1) << "rebuilt, nothing selected";
  EXPECT_EQ(cal.ListBox1.items[14], "2024/2/29");
  // Next Year from 2024/2/29 clamps to 2025/2/28. Previous Year then keeps the 28th and does not
  // return to the 29th.
  cal.fcShapeBtn7.Click();  // N. Year
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2025, 2, 28}));
  cal.fcShapeBtn6.Click();  // P. Year
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 2, 28}));
  at(2024, 3, 31);
  // Previous Month clamps the same way: 31 March becomes 29 February.
  cal.fcShapeBtn1.Click();  // P. Month
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 2, 29}));
  at(2024, 3, 1);
  cal.fcShapeBtn5.Click();  // P. Day on the 1st
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 3, 1}));
  // Today goes back to the clock's date, wherever the buttons had moved the calendar.
  cal.fcShapeBtn3.Click();  // Today
  EXPECT_EQ(cal.Calendar1.date, (GregorianDate{2024, 3, 20}));
  // The program-wide calendar state holds today's Kurdish text again after Today.
  EXPECT_EQ(r.p().calendarState.KurdishDateText, "2724/1/1");
}

TEST_F(CalendarWindow, InsertsTheChosenRowInFrontOfTheText) {
  const std::string b = "\x4B\x4D";  // the typed text
  // Row 1 is the Kurdish date followed by " ," and entry 4 of KurdishDayNames, the entry the
  // headless Wednesday uses.
  const std::string weekday = std::string(" ,") + std::string(KurdishDayNames[4]);
  const struct {
    int row;
    std::string expected;
  } cases[] = {{14, "2024/3/20" + b}, {0, "2724/1/1" + b}, {1, "2724/1/1" + weekday + b}};
  for (const auto& c : cases) {
    r.Press(vk::F1 + 2);  // inserted on the Ali K layout, into the editor shown
    m.AliKKurdish1.edit.SetText(b);
    m.InsertDate2.Execute();
    cal.ListBox1.Select(c.row);
    // Insert writes the row into the shown editor, shows the main window in its normal state and
    // hides the calendar. m.Text() reads the same shown editor.
    cal.BitBtn1.Click();
    EXPECT_EQ(m.AliKKurdish1.edit.Text(), c.expected) << c.row;
    EXPECT_EQ(m.Text(), c.expected);
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.windowState, ui::WindowState::Normal);
    EXPECT_FALSE(cal.Visible());
  }
  // A double click inserts that row.
  m.ShownEditor().SetText(b);
  m.InsertDate2.Execute();
  // A double click on row 7 works like selecting that row and pressing Insert, so the Hijri Shamsi
  // row goes in.
  cal.ListBox1.DoubleClick(7);
  EXPECT_EQ(m.Text(), "1403/1/1" + b);
}

TEST_F(CalendarWindow, InsertWithNoRowAndNo) {
  m.Kurd1.edit.SetText("\x4A");
  m.InsertDate2.Execute();
  // Return fires Insert with itemIndex still -1. Nothing is inserted, but the main window still
  // comes back.
  r.Press(vk::Return);  // Insert Date is the default button
  EXPECT_EQ(m.Kurd1.edit.Text(), "\x4A") << "no row chosen: the text stays as it is";
  EXPECT_TRUE(m.Visible());

  m.InsertDate2.Execute();
  cal.ListBox1.Select(0);
  // Escape closes the calendar without inserting, even though row 0 is selected.
  r.Press(vk::Escape);  // No
  EXPECT_EQ(m.Kurd1.edit.Text(), "\x4A");
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(cal.Visible());
}

TEST_F(CalendarWindow, ClockAndDateHint) {
  // The status clock panel and the date hint are refreshed on the timer tick. The hint ends in
  // "|", and SplitHint returns the part after it as the status text, which is empty here.
  r.os.timers.Advance(1000);
  EXPECT_EQ(m.TntStatusBar1.panels[1].text, u"10:35:16");  // 4 s after the start
  EXPECT_EQ(m.TntStatusBar1.hint,
            "Kurdish Date:  2724/1/1\r\nHijri Shamsi   : 1403/1/1\r\nGregorian     :  2024/3/20|");
  EXPECT_EQ(ui::SplitHint(m.TntStatusBar1.hint).status, "");

  m.InsertDate2.Execute();
  // Next Year moves the calendar to 2025/3/20, and No keeps that date. The next tick builds the
  // hint from the calendar's date rather than the clock's: 2025/3/20 is 1403/12/30, and 1403 +
  // 1321 gives 2724/12/30.
  cal.fcShapeBtn7.Click();  // N. Year, then No
  cal.BitBtn2.Click();
  r.os.timers.Advance(1000);
  EXPECT_EQ(
      m.TntStatusBar1.hint,
      "Kurdish Date:  2724/12/30\r\nHijri Shamsi   : 1403/12/30\r\nGregorian     :  2025/3/20|")
      << "1403 is a leap year: 20 March 2025 is its 30 Esfand";
  EXPECT_EQ(m.TntStatusBar1.panels[1].text, u"10:35:17");

  // At ten in the morning the hour reads 10 in both formats, so the 24-hour text matches the
  // 12-hour one.
  r.os.clock.twelveHour = false;
  r.os.timers.Advance(1000);
  EXPECT_EQ(m.TntStatusBar1.panels[1].text, u"10:35:18");
}

TEST_F(CalendarWindow, MonthNameSetsAreChosenHereAndKept) {
  m.InsertDate2.Execute();
  ASSERT_EQ(cal.SolarMonths.ItemIndex(), 0) << "the standard names at first";
  ASSERT_EQ(cal.GregorianMonths.ItemIndex(), 0);
  const std::vector<std::string> standard = cal.ListBox1.items;

  // Set 2 changes only the solar month names. The row count stays the same, and row 2 shows month
  // 1 through entry 1 of the table.
  cal.SolarMonths.ChooseItem(2);  // Eastern Kurdistan
  ASSERT_EQ(cal.ListBox1.items.size(), kDateRowCount);
  EXPECT_EQ(cal.ListBox1.items[2], "2724/" + std::string(EasternKurdistanMonthNames[1]) + "/1");
  EXPECT_EQ(cal.ListBox1.items[0], standard[0]);
  // A Gregorian name set other than the standard adds a sixteenth row, index 15, which shows month
  // 3 through entry 3 of the Badini table.
  cal.GregorianMonths.ChooseItem(2);  // Badini
  ASSERT_EQ(cal.ListBox1.items.size(), kDateRowCount + 1) << "a row with the month's name";
  EXPECT_EQ(cal.ListBox1.items[15], "2024/" + std::string(BadiniGregorianNames[3]) + "/20");
  // The hint says the names too.
  r.os.timers.Advance(1000);
  // With name sets chosen, the hint puts each month's name in parentheses after its date.
  EXPECT_EQ(m.TntStatusBar1.hint,
            "Kurdish Date:  2724/1/1 (خاکەلێوە)\r\nHijri Shamsi   : 1403/1/1 (خاکەلێوە)\r\n"
            "Gregorian     :  2024/3/20 (ئادار)|");
  // The named row goes in like any other.
  cal.ListBox1.Select(15);
  cal.BitBtn1.Click();
  EXPECT_EQ(m.Kurd1.edit.Text(), "2024/" + std::string(BadiniGregorianNames[3]) + "/20");

  // The next start keeps the choice; a value out of range is the standard.
  const auto kept = [&](const char* name) {
    // Reads the stored uint32 for one value name under the settings key. The dereference assumes
    // the value exists, and std::get throws if a different type is stored.
    return std::get<std::uint32_t>(*r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, name));
  };
  EXPECT_EQ(kept(kSolarMonthSetValue), 2u);
  EXPECT_EQ(kept(kGregorianMonthSetValue), 2u);
  // A second program starts with these values already stored. A stored 1 gives KurdistanRegion,
  // and 9 is out of range, so it falls back to Numbers with no extra named row.
  RunningProgram again([](HeadlessPlatform& os) {
    os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kSolarMonthSetValue, std::uint32_t{1});
    os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kGregorianMonthSetValue, std::uint32_t{9});
  });
  TForm4& c = again.p().Calendar();
  EXPECT_EQ(c.SolarSet(), SolarMonthSet::KurdistanRegion);
  EXPECT_EQ(c.GregorianSet(), GregorianMonthSet::Numbers);
  EXPECT_EQ(c.ListBox1.items.size(), kDateRowCount);
  EXPECT_EQ(c.ListBox1.items[2], "2724/" + std::string(KurdistanRegionMonthNames[1]) + "/1");
}

TEST_F(CalendarWindow, KurdishDigitsOnScreen) {
  // Turning on screen digits redraws the clock panel and the hint at once, before the next tick,
  // so the panel still shows 10:35:15.
  m.KurdishDigitsOnScreen1->Click();
  EXPECT_TRUE(m.KurdishDigitsOnScreen1->checked);
  EXPECT_EQ(ToUtf8(m.TntStatusBar1.panels[1].text), "١٠:٣٥:١٥") << "at once";
  EXPECT_EQ(m.TntStatusBar1.hint,
            "Kurdish Date:  ٢٧٢٤/١/١\r\nHijri Shamsi   : ١٤٠٣/١/١\r\nGregorian     :  ٢٠٢٤/٣/٢٠|");
  // What goes into the text stays as it was.
  m.InsertDate2.Execute();
  // The calendar rows keep Latin digits, because they are the text that goes into the editor.
  EXPECT_EQ(cal.ListBox1.items[0], "2724/1/1");
  cal.BitBtn2.Click();
  // The screen-digit choice is stored as 1 under the settings key.
  EXPECT_EQ(std::get<std::uint32_t>(
                *r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, kScreenDigitsValue)),
            1u);
  m.KurdishDigitsOnScreen1->Click();
  r.os.timers.Advance(1000);
  EXPECT_EQ(m.TntStatusBar1.panels[1].text, u"10:35:16");
}

TEST(PListBox, RowsAreRightAlignedAtTheTop) {
  // The text origin is right-aligned with a 4-pixel margin: for a rect 305 across from left 0 and
  // text 100 wide, x = 305 - 100 - 4 = 201. y is the rect's top, 60, with no centring in the
  // 30-pixel row.
  const ui::ListBox::Origin o = ui::ListBox::ItemTextOrigin({0, 60, 305, 30}, 100);
  EXPECT_EQ(o.x, 305 - 100 - 4);
  EXPECT_EQ(o.y, 60);
  RunningProgram r;
  EXPECT_EQ(r.p().Form4->ListBox1.GetFont().name, "Quvex Keys");
  EXPECT_EQ(r.p().Form4->ListBox1.itemHeight, 30);
  // A list box built directly has right-aligned rows and a bold default font. The calendar's list
  // box replaces that font and uses 30-pixel rows.
  TPListBox fresh(nullptr, "PListBox1");
  EXPECT_TRUE(fresh.rightAlignedRows);
  EXPECT_EQ(fresh.GetFont().name, "Quvex Bitmap");
  EXPECT_TRUE(fresh.GetFont().bold);
  int paints = 0;
  fresh.OnPaint = [&](ui::Control&) { ++paints; };
  // Paint calls the OnPaint handler exactly once.
  fresh.Paint();
  EXPECT_EQ(paints, 1);
}

TEST_F(FontDialog, OpensWithTheMainWindowsChoice) {
  // The dialog's family and size lists copy the main window's combo box items. The sample memo has
  // six lines of fixed lengths.
  EXPECT_EQ(dlg.ListBox1.items, m.CB1.items);
  EXPECT_EQ(dlg.ListBox2.items, m.CB2.items);
  ASSERT_EQ(dlg.Memo1.lines.size(), 6u);
  const std::size_t lengths[] = {6, 47, 47, 45, 44, 43};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(dlg.Memo1.lines[i].size(), lengths[i]) << i;
  EXPECT_EQ(dlg.Memo1.lines[1].substr(0, 5), ".... ");

  // Ctrl+F opens the dialog with the main window's current family, size, style index and colour
  // selected, and the memo previews that font.
  m.PressKey('F', kCtrl, 0);
  EXPECT_TRUE(dlg.Visible());
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(dlg.ListBox1.items[static_cast<std::size_t>(dlg.ListBox1.itemIndex)], "Quvex Main");
  EXPECT_EQ(dlg.ListBox2.items[static_cast<std::size_t>(dlg.ListBox2.itemIndex)], "22");
  EXPECT_EQ(dlg.Edit1.text, "Quvex Main");
  EXPECT_EQ(dlg.Edit2.text, "22");
  EXPECT_EQ(dlg.RadioGroup1.ItemIndex(), 0);
  EXPECT_EQ(dlg.fcColorCombo1.Color(), m.Kurd1.GetFont().color);
  EXPECT_EQ(dlg.Memo1.GetFont(), m.Kurd1.GetFont());
}

TEST_F(FontDialog, OkWithOnlyAColour) {
  const Font before = m.Kurd1.GetFont();
  m.FormatFont1.Execute();
  // Choosing a colour updates the memo preview at once, before OK.
  dlg.fcColorCombo1.Choose(0x0000FF);
  EXPECT_EQ(dlg.Memo1.GetFont().color, 0x0000FFu);
  dlg.BitBtn1.Click();
  // OK applies the colour to all three editors and leaves their name, size and bold unchanged.
  for (const ui::Control* e :
       {static_cast<const ui::Control*>(&m.Kurd1), static_cast<const ui::Control*>(&m.AliKKurdish1),
        static_cast<const ui::Control*>(&m.LatinKurdish1)}) {
    EXPECT_EQ(e->GetFont().color, 0x0000FFu);
    EXPECT_EQ(e->GetFont().name, before.name);
    EXPECT_EQ(e->GetFont().size, before.size);
    EXPECT_EQ(e->GetFont().bold, before.bold);
  }
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(dlg.Visible());
}

TEST_F(FontDialog, OkAppliesFamilySizeAndStyle) {
  m.FormatFont1.Execute();
  dlg.ListBox1.Select(0);   // "Quvex Base"
  dlg.ListBox2.Select(15);  // "70"
  dlg.RadioGroup1.Choose(1);
  // Style is a single choice: Italic replaces Bold rather than adding to it.
  dlg.RadioGroup1.Choose(2);  // Bold then Italic: italic only
  EXPECT_TRUE(dlg.Memo1.GetFont().italic);
  EXPECT_FALSE(dlg.Memo1.GetFont().bold);
  // OK writes the family, size and style back to the main window's controls and to the editors.
  dlg.BitBtn1.Click();
  EXPECT_EQ(m.CB1.Text(), "Quvex Base");
  EXPECT_EQ(m.CB2.Text(), "70");
  EXPECT_EQ(m.RadioGroup1.ItemIndex(), 2);
  EXPECT_EQ(m.LatinKurdish1.GetFont().name, "Quvex Base");
  EXPECT_EQ(m.LatinKurdish1.GetFont().size, 70);
  EXPECT_TRUE(m.LatinKurdish1.GetFont().italic);
}

TEST_F(FontDialog, CancelChangesNothingAndNoFamilySelected) {
  const Font before = m.Kurd1.GetFont();
  m.FormatFont1.Execute();
  dlg.ListBox1.Select(1);
  dlg.ListBox2.Select(2);
  dlg.RadioGroup1.Choose(1);
  dlg.fcColorCombo1.Choose(0xFF0000);
  // Cancel discards every change made in the dialog, including the colour.
  dlg.BitBtn2.Click();
  EXPECT_EQ(m.Kurd1.GetFont(), before);
  EXPECT_EQ(m.CB1.Text(), "Quvex Main");
  EXPECT_EQ(m.CB2.Text(), "22");
  EXPECT_EQ(m.RadioGroup1.ItemIndex(), 0);
  EXPECT_TRUE(m.Visible());

  // When the typed family is not in the list, the dialog opens with no family selected and the
  // name shown in Edit1. OK then keeps that name.
  m.CB1.TypeText("My Font");  // no entry of the list
  m.FormatFont1.Execute();
  EXPECT_EQ(dlg.ListBox1.itemIndex, -1);
  EXPECT_EQ(dlg.Edit1.text, "My Font");
  dlg.BitBtn1.Click();
  EXPECT_EQ(m.CB1.Text(), "My Font");
}

TEST_F(KeyboardWindow, ShowsTheKeyboardOfTheTickedLayout) {
  // F1 opens the keyboard window, hides the main window and turns the skin engine off. Only the
  // ticked layout's keyboard is visible. Closing the window turns the skin back on.
  r.Press(vk::F1);
  EXPECT_TRUE(kw.Visible());
  EXPECT_FALSE(m.Visible());
  EXPECT_FALSE(m.suiSkinEngine1.Active());
  EXPECT_TRUE(kw.Keyboard1.visible);
  EXPECT_FALSE(kw.AliKKeyboard1.visible);
  kw.FlatButton1.Click();
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);
  EXPECT_TRUE(m.suiSkinEngine1.Active());

  // Switching layout while the window is hidden already swaps which keyboard is visible. The Ali K
  // keyboard is 643 by 222, with 44-pixel square keys.
  r.Press(vk::F1 + 2);  // Ali K while the window is hidden
  EXPECT_TRUE(kw.AliKKeyboard1.visible);
  EXPECT_FALSE(kw.Keyboard1.visible);
  m.HelpKLayout1.Execute();
  EXPECT_EQ(kw.AliKKeyboard1.Bounds(), (Rect{0, 0, 643, 222}));
  EXPECT_EQ(kw.AliKKeyboard1.Key(2, 1)->bounds.width, 44);
  EXPECT_EQ(kw.AliKKeyboard1.Key(2, 1)->bounds.height, 44);
  EXPECT_EQ(kw.Keyboard1.GetFont().name, "Quvex Board");
}

TEST_F(KeyboardWindow, KeepsShiftAndCapsAcrossCloseAndReopen) {
  m.HelpKLayout1.Execute();
  // Shift changes the key captions. Its state survives closing and reopening the window, and a
  // further key press changes the captions again.
  kw.Keyboard1.LeftShiftKey()->Click();
  EXPECT_EQ(static_cast<unsigned char>(kw.Keyboard1.Key(3, 1)->caption[0]), 0x20);
  EXPECT_EQ(kw.Keyboard1.SpaceKey()->caption, "<VIRTUAL SPACE>");
  kw.FlatButton1.Click();
  m.HelpKLayout1.Execute();
  EXPECT_TRUE(kw.Keyboard1.ShiftOn());
  EXPECT_EQ(static_cast<unsigned char>(kw.Keyboard1.Key(3, 1)->caption[0]), 0x20);
  kw.Keyboard1.Key(2, 2)->Click();
  EXPECT_EQ(static_cast<unsigned char>(kw.Keyboard1.Key(3, 1)->caption[0]), 0x83);
}

TEST(SecondaryWindows, CtrlKOrTheTrayBringTheMainWindowBack) {
  RunningProgram r;
  // PastSplash runs before the main form is taken.
  r.PastSplash();
  TForm1& m = r.main();
  const std::vector<std::pair<ui::Action*, ui::Form*>> opens = {
      {&m.InsertDate2, r.p().Form4.get()},
      {&m.FormatFont1, r.p().Form2.get()},
      {&m.HelpKLayout1, r.p().Form8.get()},
      {&m.FileExit1, r.p().Form9.get()},
  };
  // For each secondary window, both the hotkey and a left click on the tray icon bring the main
  // window back in its normal state. The secondary window stays open, so it is hidden by hand
  // before the next check.
  for (auto [action, window] : opens) {
    action->Execute();
    EXPECT_FALSE(m.Visible());
    r.p().app.HotKeyPressed(kHotKeyId);
    EXPECT_TRUE(m.Visible()) << window->Name();
    EXPECT_EQ(m.windowState, ui::WindowState::Normal);
    EXPECT_TRUE(window->Visible()) << "stays open";
    window->Hide();
    action->Execute();
    m.ElTrayIcon1.LeftClick();
    EXPECT_TRUE(m.Visible());
    EXPECT_TRUE(window->Visible());
    window->Hide();
  }
}

}  // namespace
}  // namespace quvex
