// The application shell as a user lives it: start-up, layouts, editing,
// formatting, window presence and exit.
#include <gtest/gtest.h>

#include <cstring>

#include "running_program.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace quvex {
namespace {

// Names of the visible forms, in the order app.Forms() lists them.
std::vector<std::string> VisibleForms(Program& p) {
  std::vector<std::string> names;
  for (ui::Form* f : p.app.Forms()) {
    if (f->Visible()) names.push_back(f->Name());
  }
  return names;
}

// A fresh program, without PastSplash, checked right after construction: the form order, the
// single visible form, the title, the default layout, the state of the edit commands, the tray,
// the hot key and the system menu.
TEST(StartUp, WindowsInOrderOnlyMainVisibleCommandsAndTray) {
  RunningProgram r;
  std::vector<std::string> order;
  for (ui::Form* f : r.p().app.Forms()) order.push_back(f->Name());
  // This is the order app.Forms() lists the forms in; adding a form means adding its name here in
  // its place.
  EXPECT_EQ(order, (std::vector<std::string>{"Form1", "Form2", "Form4", "Form6", "Form8", "Form9",
                                             "AboutBox", "Form7", "ConvertDialog"}));
  EXPECT_EQ(VisibleForms(r.p()), std::vector<std::string>{"Form1"});
  EXPECT_EQ(r.p().app.title, "Quvex " + ReleaseNumber());
  EXPECT_EQ(r.main().caption, r.p().app.title);

  TForm1& m = r.main();
  EXPECT_TRUE(m.StandardRojhelatLayout1->checked);
  EXPECT_TRUE(m.Kurd1.visible);
  EXPECT_FALSE(m.AliKKurdish1.visible);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"") << "nothing saved yet";
  // With an empty editor, Select All, Copy and Copy Unicode are disabled, while Cut, Paste and
  // Undo stay enabled.
  EXPECT_FALSE(m.EditSelectAll1.enabled);
  EXPECT_FALSE(m.EditCopy1.enabled);
  EXPECT_FALSE(m.EditCopyUnicode1.enabled);
  EXPECT_TRUE(m.EditCut1.enabled);
  EXPECT_TRUE(m.EditPaste1.enabled);
  EXPECT_TRUE(m.EditUndo1.enabled);
  EXPECT_EQ(m.LatinKurdish1.edit.Text(), "") << "start-up clears the default text";

  // The tray icon exists from the start, and its tooltip is the application title.
  EXPECT_TRUE(r.os.tray.present);
  EXPECT_EQ(r.os.tray.tooltip, r.p().app.title);
  // Ctrl+K is registered under kHotKeyId; the other tests press it through
  // app.HotKeyPressed(kHotKeyId).
  EXPECT_EQ(r.os.hotKeys.registered.at(kHotKeyId), (std::pair<ShiftState, VirtualKey>{kCtrl, 'K'}));

  // The system menu keeps Move, Size, Minimize and Maximize, then has two empty entries with id 0,
  // then About with AboutCommandId.
  const std::vector<ui::SystemMenuEntry> sysMenu = {{"&Move", ui::syscmd::Move},
                                                    {"&Size", ui::syscmd::Size},
                                                    {"Mi&nimize", ui::syscmd::Minimize},
                                                    {"Ma&ximize", ui::syscmd::Maximize},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"&About...", AboutCommandId}};
  EXPECT_EQ(m.systemMenu, sysMenu);
  EXPECT_TRUE(m.suiSkinEngine1.Active());

  // The three editors share their place; the height follows the 56-point font.
  EXPECT_EQ(m.Kurd1.bounds->left, 2);
  EXPECT_EQ(m.Kurd1.bounds->top, 65);
  EXPECT_EQ(m.Kurd1.bounds->width, 576);
  // The height is not fixed: FittedHeight derives it from the character height that the platform
  // reports for the editor's current font.
  EXPECT_EQ(m.Kurd1.bounds->height,
            ShapingEditor::FittedHeight(r.os.system.FontCharHeight(m.Kurd1.GetFont()), 16, 1));
  // The Ali K editor has exactly the same bounds as Kurd1, so switching layouts swaps editors in
  // one place.
  EXPECT_EQ(m.AliKKurdish1.bounds, m.Kurd1.bounds);
  EXPECT_EQ(m.Kurd1.GetFont().name, "Quvex Main");
  EXPECT_EQ(m.Kurd1.GetFont().size, 56);
}

TEST(StartUp, SplashSequence) {
  RunningProgram r;
  TForm1& m = r.main();
  TForm6& splash = *r.p().Form6;
  // At 999 ms nothing has happened yet: the splash and the font change both wait for the first
  // tick.
  r.os.timers.Advance(999);
  EXPECT_FALSE(splash.Visible());
  EXPECT_EQ(m.Kurd1.GetFont().size, 56);

  r.os.timers.Advance(1);  // first tick at 1000 ms
  // On the first tick Kurd1's font goes from 56 down to 22.
  EXPECT_EQ(m.Kurd1.GetFont().size, 22);
  EXPECT_EQ(m.AliKKurdish1.GetFont().size, 56) << "only Kurd1 changes on the tick";
  EXPECT_TRUE(splash.Visible());
  // The main window stays disabled while the splash shows, so the key typed next is dropped.
  EXPECT_FALSE(m.enabled);
  r.Type("f");  // a disabled window refuses input
  EXPECT_EQ(m.Kurd1.edit.Text(), "");

  r.os.timers.Advance(500);
  splash.Image1.Click();  // hides the splash early ...
  EXPECT_FALSE(splash.Visible());
  EXPECT_FALSE(m.enabled) << "... but the main window waits for the splash timer";

  r.os.timers.Advance(1500);  // 3000 ms: the splash timer ends it
  EXPECT_TRUE(m.enabled);
  EXPECT_TRUE(m.InFront());
  EXPECT_FALSE(splash.Timer1.Enabled());
  EXPECT_FALSE(m.Timer1.Enabled());
  // There are two ticks in all; ten more seconds leave the count at 2 because both timers are off
  // by then.
  EXPECT_EQ(m.StartupTickCount, 2);
  r.os.timers.Advance(10000);
  EXPECT_EQ(m.StartupTickCount, 2);
}

// Enter before the first tick hides the main window, yet the tick still shows the splash and
// disables the window; at 3000 ms the window is enabled again but stays hidden.
TEST(StartUp, EnterBeforeTheFirstTickStillGetsTheSplash) {
  RunningProgram r;
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_FALSE(r.main().Visible());
  r.os.timers.Advance(1000);
  EXPECT_TRUE(r.p().Form6->Visible());
  EXPECT_FALSE(r.main().enabled);
  r.os.timers.Advance(2000);
  EXPECT_TRUE(r.main().enabled);
  EXPECT_FALSE(r.main().Visible());
}

// One registry setup, together with the layout that should come out checked and the expected
// status text.
struct RestoreCase {
  const char* name;
  std::function<void(MemorySettings&)> setUp;
  // Also selects which of the three editors is expected to be visible.
  int checked;  // 0 Standard, 1 Ali K, 2 Latin
  // Expected panel 0 text; it is empty for the cases whose value is not used.
  std::u16string panel;
};

TEST(Layout, RestoredFromTheRegistry) {
  const auto hklm = [](MemorySettings::Value v) {
    return [v](MemorySettings& s) { s.Set(RegRoot::LocalMachine, kSettingsKey, kLayoutValue, v); };
  };
  // A missing value, a string, or 3 give Standard with an empty status. 0, 1 and 2 select a
  // layout, and 256 and 257 restore as 0 and 1 instead of being refused the way 3 is. A
  // current-user value wins over the machine value, unless it has another type, in which case the
  // machine value applies.
  const RestoreCase cases[] = {
      {"missing", [](MemorySettings&) {}, 0, u""},
      {"string", hklm(std::string("1")), 0, u""},
      {"0", hklm(0u), 0, u"Standard Rojhelat Layout"},
      {"1", hklm(1u), 1, u"Ali K Layout"},
      {"2", hklm(2u), 2, u"Kurdish Latini (Badini) Layout"},
      {"3", hklm(3u), 0, u""},
      {"256", hklm(256u), 0, u"Standard Rojhelat Layout"},
      {"257", hklm(257u), 1, u"Ali K Layout"},
      {"user over machine",
       [](MemorySettings& s) {
         s.Set(RegRoot::LocalMachine, kSettingsKey, kLayoutValue, 1u);
         s.Set(RegRoot::CurrentUser, kSettingsKey, kLayoutValue, 2u);
       },
       2, u"Kurdish Latini (Badini) Layout"},
      {"user value of another type",
       [](MemorySettings& s) {
         s.Set(RegRoot::LocalMachine, kSettingsKey, kLayoutValue, 1u);
         s.Set(RegRoot::CurrentUser, kSettingsKey, kLayoutValue, std::string("x"));
       },
       1, u"Ali K Layout"},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts a fresh program whose settings are filled before construction.
    RunningProgram r([&](HeadlessPlatform& os) { c.setUp(os.settings); });
    TForm1& m = r.main();
    EXPECT_EQ(m.StandardRojhelatLayout1->checked, c.checked == 0);
    EXPECT_EQ(m.AliKLayout1->checked, c.checked == 1);
    EXPECT_EQ(m.KurdishLatiniBadiniLayout1->checked, c.checked == 2);
    EXPECT_EQ(m.Kurd1.visible, c.checked == 0);
    EXPECT_EQ(m.AliKKurdish1.visible, c.checked == 1);
    EXPECT_EQ(m.LatinKurdish1.visible, c.checked == 2);
    EXPECT_EQ(m.TntStatusBar1.panels[0].text, c.panel);
  }
  // Restoring writes nothing: an odd value stays until the next choice.
  RunningProgram r([](HeadlessPlatform& os) {
    os.settings.Set(RegRoot::LocalMachine, kSettingsKey, kLayoutValue, 3u);
  });
  // The odd value 3 stays as it is, and no current-user value is created.
  EXPECT_EQ(std::get<std::uint32_t>(*r.Layout(RegRoot::LocalMachine)), 3u);
  EXPECT_EQ(r.Layout(RegRoot::CurrentUser), nullptr);
}

TEST(Layout, SwitchingCarriesTheTextAndIsSaved) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  // Layouts are chosen by offsets from F1: F2 is Standard, F3 Ali K and F4 Latin.
  r.Press(vk::F1 + 2);  // F3: Ali K
  EXPECT_TRUE(m.AliKLayout1->checked);
  EXPECT_TRUE(m.AliKKurdish1.visible);
  EXPECT_FALSE(m.Kurd1.visible);
  EXPECT_TRUE(m.AliKKurdish1.Focused());
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"Ali K Layout");
  // The choice is written under both roots, with 1 for Ali K.
  EXPECT_EQ(std::get<std::uint32_t>(*r.Layout(RegRoot::CurrentUser)), 1u);
  EXPECT_EQ(std::get<std::uint32_t>(*r.Layout(RegRoot::LocalMachine)), 1u);

  r.Type("fb 12");  // the editor on screen holds the text
  const std::string typed = m.AliKKurdish1.edit.Text();
  EXPECT_EQ(Hex(typed), "31 32 20 B0 4D");
  EXPECT_EQ(m.Text(), typed);
  EXPECT_EQ(m.Kurd1.edit.Text(), "") << "nothing is copied while typing";
  EXPECT_TRUE(m.EditCopy1.enabled);

  r.Press(vk::F1 + 3);  // F4: Latin gets exactly those bytes, once
  EXPECT_EQ(m.LatinKurdish1.edit.Text(), typed);
  // The editor being left is emptied, so the text lives in only one editor at a time.
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), "");
  // The Latin editor takes Kurd1's font.
  EXPECT_EQ(m.LatinKurdish1.GetFont(), m.Kurd1.GetFont());
  r.Type("b");
  const std::string latin = m.LatinKurdish1.edit.Text();
  EXPECT_EQ(Hex(latin), "4A 31 32 20 B0 4D");

  r.Press(vk::F1 + 1);  // F2: Standard takes the text over
  EXPECT_EQ(m.Kurd1.edit.Text(), latin);
  EXPECT_EQ(m.Text(), latin);
  EXPECT_TRUE(m.Kurd1.visible);
  // Standard is stored as 0.
  EXPECT_EQ(std::get<std::uint32_t>(*r.Layout(RegRoot::CurrentUser)), 0u);
}

TEST(Layout, StandardUserWithoutMachineRights) {
  RunningProgram r([](HeadlessPlatform& os) {
    // Here the settings store refuses both creates and writes; the choice still takes effect,
    // nothing reaches the machine root, and no error box appears.
    os.settings.denyCreate[0] = true;
    os.settings.denyWrites[0] = true;
  });
  r.PastSplash();
  r.main().AliKLayout1->Click();
  EXPECT_TRUE(r.main().AliKLayout1->checked);
  EXPECT_EQ(r.Layout(RegRoot::LocalMachine), nullptr);
  EXPECT_TRUE(r.os.shell.errors.empty()) << "registry failures stay silent";
  // The next start restores the user's choice.
  RunningProgram again([&](HeadlessPlatform& os) {
    // The current-user value left by the first program seeds the second one's settings.
    os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kLayoutValue,
                    std::get<std::uint32_t>(*r.Layout(RegRoot::CurrentUser)));
  });
  EXPECT_TRUE(again.main().AliKLayout1->checked);
}

TEST(Editing, ClipboardCommandsActOnTheShownEditor) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  r.Press(vk::F1 + 2);  // Ali K
  r.Type("ff");
  const std::string text = m.Text();
  ASSERT_EQ(Hex(text), "4B 4D");
  // A one-byte selection is set first, to show that Copy ignores it.
  m.AliKKurdish1.edit.SetSelStart(0);
  m.AliKKurdish1.edit.SetSelLength(1);
  r.Press('C', kCtrl);  // Copy copies the whole text
  EXPECT_EQ(r.os.clipboard.GetText(), text);

  r.Press('X', kCtrl);  // Cut empties the shown editor
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), "");
  EXPECT_EQ(r.os.clipboard.GetText(), text);
  // Once Cut has emptied the editor, Copy is disabled again.
  EXPECT_FALSE(m.EditCopy1.enabled);

  r.Press('Z', kCtrl);  // Undo brings it back
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), text);
  EXPECT_TRUE(m.EditCopy1.enabled);

  r.os.clipboard.SetText("\x4A");
  m.AliKKurdish1.edit.SetSelStart(0);
  r.Press('V', kCtrl);  // one key press pastes once
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), "\x4A" + text);
  // Paste2 adds one more copy of the clipboard text, just like Ctrl+V.
  m.Paste2->Click();
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), "\x4A\x4A" + text);

  r.Press('A', kCtrl);
  // Ctrl+A selects every byte of the shown editor.
  EXPECT_EQ(m.AliKKurdish1.edit.SelLength(), m.AliKKurdish1.edit.Text().size());

  r.Press(vk::Insert, kCtrl);  // Copy as UNICODE format: the shown text
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), ConvertToUnicode(m.AliKKurdish1.edit.Text()));
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), u"\u0628\u0628\u0628\u0628");
}

TEST(Editing, PasteImportsUnicodeKurdish) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  r.Press(vk::F1 + 2);  // Ali K: AE has its own glyph there
  r.os.clipboard.SetUnicodeText(u"بەهار");
  r.Press('V', kCtrl);
  // The import uses the layout in force, so the result equals ImportFromUnicode for Ali K.
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), ImportFromUnicode(u"بەهار", LayoutKind::AliK));
  // Esc clears the editor between pastes, so each status message comes from a fresh paste.
  r.Press(vk::Escape, kNoShift, 27);

  r.os.clipboard.SetUnicodeText(u"ب abc");  // what has no glyph is said
  r.Press('V', kCtrl);
  // The Arabic letter and the space are imported; the three Latin letters are counted in the
  // message.
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"3 characters without a Kurdish glyph pasted as ?");
  r.Press(vk::Escape, kNoShift, 27);
  r.os.clipboard.SetUnicodeText(u"سَلامé");
  r.Press('V', kCtrl);
  // The é is counted as a character without a glyph, and the vowel mark on the first letter is
  // reported as left out.
  EXPECT_EQ(m.TntStatusBar1.panels[0].text,
            u"1 character without a Kurdish glyph pasted as ?; 1 mark left out");

  // Unicode text without Arabic letters is no Kurdish to import.
  r.Press(vk::Escape, kNoShift, 27);
  r.os.clipboard.SetUnicodeText(u"\u00C1");
  r.Press('V', kCtrl);
  EXPECT_EQ(m.Text(), "");
}

TEST(Editing, EnterSendsTheTextAndHidesEscClears) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  r.Type("ff");
  r.Press(vk::Return, kShift, 13);  // Shift+Enter acts as Enter
  // Glyph text is the default, so Enter puts the editor's bytes on the clipboard.
  EXPECT_EQ(Hex(*r.os.clipboard.GetText()), "4B 4D");
  EXPECT_FALSE(m.Visible());
  // Enter both hides the window and minimises it; the hot key brings it back to Normal.
  EXPECT_EQ(m.windowState, ui::WindowState::Minimized);
  EXPECT_EQ(m.Text(), "") << "no stray non-joiner from the Enter character";
  EXPECT_FALSE(m.EditCopy1.enabled);

  r.p().app.HotKeyPressed(kHotKeyId);  // Ctrl+K brings it back
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);
  EXPECT_TRUE(m.InFront());

  r.Press(vk::F1 + 3);
  r.Type("bla");
  // Esc empties all three editors, not only the one shown.
  r.Press(vk::Escape, kNoShift, 27);
  for (const ByteEdit* e : {static_cast<const ByteEdit*>(&m.Kurd1.edit),
                            static_cast<const ByteEdit*>(&m.AliKKurdish1.edit),
                            static_cast<const ByteEdit*>(&m.LatinKurdish1.edit)}) {
    EXPECT_EQ(e->Text(), "");
  }
  EXPECT_FALSE(m.EditSelectAll1.enabled);
  EXPECT_EQ(Hex(*r.os.clipboard.GetText()), "4B 4D") << "Esc leaves the clipboard alone";

  r.Press(vk::Return, kNoShift, 13);  // Enter on an empty editor still hides
  EXPECT_FALSE(m.Visible());
}

TEST(Formatting, SizeBox) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  std::vector<int> sizes;
  for (const char* text : {"1", "10", "100"}) {
    m.CB2.TypeText(text);
    sizes.push_back(m.Kurd1.GetFont().size);
  }
  // 100 is clamped to 70, and the box text is rewritten to show the clamped value.
  EXPECT_EQ(sizes, (std::vector<int>{1, 10, 70}));
  EXPECT_EQ(m.CB2.Text(), "70");
  m.CB2.TypeText("300");
  // The test pins 44 for both Kurd1 and the Latin editor after 300.
  EXPECT_EQ(m.Kurd1.GetFont().size, 44);
  EXPECT_EQ(m.LatinKurdish1.GetFont().size, 44);
  m.CB2.TypeText("-1");
  // A negative size ends at 70, and the box is rewritten to match.
  EXPECT_EQ(m.Kurd1.GetFont().size, 70);
  EXPECT_EQ(m.CB2.Text(), "70");
  EXPECT_TRUE(r.os.shell.errors.empty());

  m.CB2.TypeText("ab");  // the error box, and the program goes on
  ASSERT_EQ(r.os.shell.errors.size(), 1u);
  // After the box the keys go on into the size box, not into the text.
  EXPECT_EQ(m.focused, &m.CB2);
  m.Type("b");
  EXPECT_EQ(m.Kurd1.edit.Text(), "");
  // The error box carries the application title and the message "'<text>' is not a valid integer
  // value.".
  EXPECT_EQ(r.os.shell.errors[0].title, r.p().app.title);
  EXPECT_EQ(r.os.shell.errors[0].message, "'ab' is not a valid integer value.");
  // A refused value leaves the font as it was.
  EXPECT_EQ(m.Kurd1.GetFont().size, 70);
  m.CB2.TypeText("");
  // An empty box is refused in the same way.
  EXPECT_EQ(r.os.shell.errors.back().message, "'' is not a valid integer value.");
  m.CB2.ChooseItem(9);  // "22" from the list
  EXPECT_EQ(m.Kurd1.GetFont().size, 22);

  // A long pasted number is read whole and refused, not cut to fit.
  const std::string longNumber(300, '7');
  m.CB2.TypeText(longNumber);
  EXPECT_EQ(r.os.shell.errors.back().message, "'" + longNumber + "' is not a valid integer value.");
  // The refused long number leaves the size chosen from the list.
  EXPECT_EQ(m.Kurd1.GetFont().size, 22);
}

TEST(Formatting, FamilyWithABadSizeAndStyles) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  r.Press(vk::F1 + 3);  // Latin
  m.CB1.TypeText("Quvex Display");
  EXPECT_EQ(m.LatinKurdish1.GetFont().name, "Quvex Display") << "follows through the size handler";

  // The bad size makes the error box appear, and the font stays as it is.
  m.CB2.TypeText("x");  // the error, no font change
  m.CB1.TypeText("Quvex Base");
  EXPECT_EQ(m.Kurd1.GetFont().name, "Quvex Base");
  EXPECT_EQ(m.AliKKurdish1.GetFont().name, "Quvex Base");
  EXPECT_EQ(m.LatinKurdish1.GetFont().name, "Quvex Display") << "until the next successful command";
  // The count of two shows that the family change also ran into the bad size text; that is why the
  // Latin editor keeps its old font here.
  EXPECT_EQ(r.os.shell.errors.size(), 2u);

  // The second choice replaces the first: italic is on and bold is off, in both the Standard and
  // the Latin editor.
  m.RadioGroup1.Choose(1);
  m.RadioGroup1.Choose(2);
  for (const ui::Control* e : {static_cast<const ui::Control*>(&m.Kurd1),
                               static_cast<const ui::Control*>(&m.LatinKurdish1)}) {
    EXPECT_TRUE(e->GetFont().italic);
    EXPECT_FALSE(e->GetFont().bold);
  }
}

TEST(Presence, TrayHotKeyAndCaptionButton) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  // A left click on the caption button hides the window without minimising it; a left click on the
  // tray icon shows it again.
  m.BUFormButton1.LeftClick();
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);
  m.ElTrayIcon1.LeftClick();
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);
  // A right click on either the tray icon or the caption button returns the same popup menu.
  EXPECT_EQ(m.ElTrayIcon1.RightClick(), &m.TntPopupMenu1);
  EXPECT_EQ(m.BUFormButton1.RightClick(), &m.TntPopupMenu1);
  EXPECT_TRUE(m.Visible()) << "a right click only opens the menu";

  m.SysCommand(ui::syscmd::Minimize);
  // The hot key restores a minimised window to Normal.
  r.p().app.HotKeyPressed(kHotKeyId);
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);

  m.SysCommand(AboutCommandId);
  // About from the system menu shows a box with an empty title and the maker line and web address
  // joined by "\r".
  ASSERT_EQ(r.os.shell.abouts.size(), 1u);
  EXPECT_EQ(r.os.shell.abouts[0].title, "");
  EXPECT_EQ(r.os.shell.abouts[0].message, std::string(kMakerLine) + "\r" + kMakerWebAddress);
}

TEST(Presence, HotKeyActivatesTheShownWindowWithTheEditorFocused) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  r.Press(vk::F1 + 2);   // Ali K
  m.CB2.TypeText("12");  // the user left the focus in the size box
  ASSERT_TRUE(m.Visible());
  const unsigned before = m.ActivationRequests();
  r.p().app.HotKeyPressed(kHotKeyId);  // while another program is active
  EXPECT_GT(m.ActivationRequests(), before) << "the backend brings the window forward";
  // The focus goes to the shown editor, not to the size box where it was left.
  EXPECT_EQ(m.focused, &m.AliKKurdish1);
  m.Type("b");
  // A fresh TAliKKurdish fed the same key gives the expected bytes, so the check does not
  // hard-code them.
  TAliKKurdish typed;
  typed.Clear();
  TypeText(typed, "b");
  EXPECT_EQ(m.AliKKurdish1.edit.Text(), typed.Text());
}

TEST(Presence, ATakenHotKeyIsSaidOnceAndTheTrayStillBringsTheWindowBack) {
  RunningProgram r([](HeadlessPlatform& os) {
    // Ctrl+K is held by another program, so registering the hot key fails during construction.
    os.hotKeys.heldModifiers = kCtrl;
    os.hotKeys.heldKey = 'K';
  });
  TForm1& m = r.main();
  const std::u16string said(kHotKeyTakenText, kHotKeyTakenText + std::strlen(kHotKeyTakenText));
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, said) << "over the layout's status text";
  ASSERT_EQ(r.os.tray.balloons.size(), 1u);
  // The same message goes out once as a tray balloon, with a prefix.
  EXPECT_EQ(r.os.tray.balloons[0], "Quvex 1.0: " + std::string(kHotKeyTakenText));
  r.PastSplash();
  m.BUFormButton1.LeftClick();
  m.ElTrayIcon1.LeftClick();
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(r.os.tray.balloons.size(), 1u) << "told once";

  // A program whose hot key is free shows no balloon and no taken message.
  RunningProgram free;
  EXPECT_TRUE(free.os.tray.balloons.empty());
  EXPECT_NE(free.main().TntStatusBar1.panels[0].text, said);
}

TEST(Presence, FontsForOtherProgramsFromTheFormatMenu) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  // Searches every main-menu title for an item by name and clicks the first match; it reaches FAIL
  // only when no item has that name.
  const auto click = [&](const std::string& name) {
    for (const auto& title : m.TntMainMenu1.titles) {
      for (const auto& item : title->Items()) {
        if (item->Name() == name) return item->Click();
      }
    }
    FAIL() << name << " is not in the menu";
  };
  click("InstallFonts1");
  EXPECT_EQ(r.os.fonts.installs, 1);
  ASSERT_EQ(r.os.shell.infos.size(), 1u);
  EXPECT_EQ(r.os.shell.infos[0].title, "Quvex 1.0");
  // rfind at position 0 returns 0 only when the message starts with the given text.
  EXPECT_EQ(r.os.shell.infos[0].message.rfind("Installed 14 Quvex fonts for your user account.", 0),
            0u);
  // With one file that could not be removed, the result comes as an error box rather than an info
  // box.
  r.os.fonts.removeReport = {14, 3, 11, 0, 1, "QuvexMain-Bold.ttf: Access is denied.", 0, {}};
  click("RemoveFonts1");
  EXPECT_EQ(r.os.fonts.removals, 1);
  ASSERT_EQ(r.os.shell.errors.size(), 1u);
  EXPECT_EQ(r.os.shell.errors[0].message,
            "Removed 3 of 14 Quvex fonts; 1 could not be removed: QuvexMain-Bold.ttf: Access is "
            "denied.");
}

TEST(Presence, WhatInstallingAndRemovingTheFontsSays) {
  const struct {
    FontSetupReport report;
    bool install;
    const char* starts;
    bool error;
  } cases[] = {
      {{0, 0, 0, 0, 0, {}, 0, {}}, true, "No Quvex fonts were found beside the program", true},
      {{14, 14, 0, 0, 0, {}, 0, {}},
       true,
       "Installed 14 Quvex fonts for your user account. Other",
       false},
      {{14, 2, 12, 0, 0, {}, 0, {}},
       true,
       "Installed 2 Quvex fonts for your user account (12 were",
       false},
      {{14, 0, 14, 0, 0, {}, 0, {}},
       true,
       "The Quvex fonts are already installed for your user",
       false},
      {{14, 0, 0, 14, 0, {}, 0, {}},
       true,
       "The Quvex fonts are already installed for all users",
       false},
      {{14, 13, 0, 0, 1, "x.ttf: Access is denied.", 0, {}},
       true,
       "Installed 13 of 14 Quvex fonts; 1 could not be installed: x.ttf: Access",
       true},
      {{14, 14, 0, 0, 0, {}, 0, {}},
       false,
       "Removed 14 Quvex fonts from your user account.",
       false},
      {{14, 0, 14, 0, 0, {}, 0, {}},
       false,
       "No Quvex fonts are installed for your user account",
       false},
      {{14, 0, 0, 14, 0, {}, 0, {}},
       false,
       "No Quvex fonts are installed for your user account; "
       "nothing was removed. 14 Quvex fonts are installed for all",
       false},
      // A file of the same name that is the user's own stays, and is named.
      {{14, 13, 0, 0, 0, {}, 1, "C:\\Fonts\\QuvexBase-Bold.ttf"},
       true,
       "Installed 13 Quvex fonts for your user account. Other programs can use them now; a "
       "program that was already open may need to be restarted to list them. 1 file of the same "
       "name that Quvex did not put there was left as it is (C:\\Fonts\\QuvexBase-Bold.ttf).",
       false},
      {{14, 0, 0, 0, 0, {}, 14, "C:\\Fonts\\QuvexBase-Bold.ttf"},
       true,
       "No Quvex font was installed. 14 files of the same names that Quvex did not put there "
       "were left as they are",
       true},
      {{14, 13, 0, 0, 0, {}, 1, "C:\\Fonts\\QuvexBase-Bold.ttf"},
       false,
       "Removed 13 Quvex fonts from your user account. 1 file of the same name that Quvex did "
       "not put there was left as it is",
       false},
  };
  // Only the start of each message is checked, through rfind at 0, together with whether it is an
  // error.
  for (const auto& c : cases) {
    const FontSetupMessage m = DescribeFontSetup(c.report, c.install);
    EXPECT_EQ(m.text.rfind(c.starts, 0), 0u) << m.text;
    EXPECT_EQ(m.error, c.error) << m.text;
  }
}

TEST(Presence, MissingFontsAreSaidAtStart) {
  RunningProgram r([](HeadlessPlatform& os) {
    os.system.fontsPresent = false;
    os.fonts.shipped = 0;  // the portable copy without its fonts
  });
  const std::string said =
      "Quvex cannot find its fonts (Quvex Main, Quvex Base, Quvex Display, Quvex Keys, Quvex "
      "Sample, Quvex Board, Quvex Bitmap), so the text shows as Latin letters and boxes. Put the "
      "Quvex*.ttf files of the download beside quvex.exe, in C:\\Quvex\\, and start Quvex again.";
  // With the fonts missing there is exactly one error box; the status shows the same text, and
  // both Install Fonts and Remove Fonts are disabled.
  ASSERT_EQ(r.os.shell.errors.size(), 1u);
  EXPECT_EQ(r.os.shell.errors[0].message, said);
  EXPECT_EQ(r.main().TntStatusBar1.panels[0].text, std::u16string(said.begin(), said.end()));
  EXPECT_FALSE(r.main().InstallFonts1->enabled) << "nothing to install";
  EXPECT_FALSE(r.main().RemoveFonts1->enabled);

  // The box waits for its OK while the start-up timers run (the splash
  // comes and goes).
  RunningProgram waiting([](HeadlessPlatform& os) {
    os.system.fontsPresent = false;
    os.fonts.shipped = 0;
    // whileShown runs while the error box is open; advancing 5000 ms there takes the whole splash
    // sequence through, and the status still holds the message afterwards.
    os.shell.whileShown = [&os] { os.timers.Advance(5000); };
  });
  EXPECT_EQ(waiting.os.shell.errors.size(), 1u);
  EXPECT_EQ(waiting.main().TntStatusBar1.panels[0].text, std::u16string(said.begin(), said.end()));

  RunningProgram fine;
  EXPECT_TRUE(fine.os.shell.errors.empty());
  EXPECT_TRUE(fine.main().InstallFonts1->enabled);

  // A folder with accented and Arabic letters reads as it is named.
  RunningProgram odd([](HeadlessPlatform& os) {
    os.system.fontsPresent = false;
    os.fonts.shipped = 0;
    // The folder is given as UTF-8 bytes, and the status must show it as the UTF-16 text compared
    // below.
    os.fonts.folder = "C:\\Users\\Z\xC3\xAAr\xC3\xAEn\\\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C\\";
  });
  const std::u16string status = odd.main().TntStatusBar1.panels[0].text;
  EXPECT_NE(status.find(u"beside quvex.exe, in "
                        u"C:\\Users\\Z\u00EAr\u00EEn\\\u06A9\u0648\u0631\u062F\u06CC\\, and"),
            std::u16string::npos);
}

TEST(Presence, ExitConfirmation) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  TForm9& confirm = *r.p().Form9;

  m.FileExit1.Execute();
  EXPECT_FALSE(m.Visible());
  EXPECT_TRUE(confirm.Visible());
  // While the confirmation asks, it is the only visible form.
  EXPECT_EQ(VisibleForms(r.p()), std::vector<std::string>{"Form9"});
  r.Press(vk::Escape);  // Esc answers No
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.windowState, ui::WindowState::Normal);
  EXPECT_FALSE(confirm.Visible());

  m.FileExit1.Execute();
  confirm.CloseBox();  // hides it; the main window stays away
  EXPECT_FALSE(confirm.Visible());
  EXPECT_FALSE(m.Visible());
  m.ElTrayIcon1.LeftClick();
  EXPECT_TRUE(m.Visible());

  m.BUFormButton1.LeftClick();            // exit from the tray popup while hidden
  m.TntPopupMenu1.items.back()->Click();  // Exit, the last
  EXPECT_TRUE(confirm.Visible());
  confirm.CancelBtn.Click();
  EXPECT_TRUE(m.Visible());

  m.FileExit1.Execute();
  confirm.OKBtn.Click();
  // OK ends the application, removes the tray icon and unregisters every hot key.
  EXPECT_TRUE(r.p().app.Terminated());
  EXPECT_FALSE(r.os.tray.present);
  EXPECT_TRUE(r.os.hotKeys.registered.empty());
}

TEST(SplashAboutAward, Flows) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  TAboutBox& about = *r.p().AboutBox;
  // All four parts of the version are printed as given, in dotted form.
  r.os.system.version = FileVersion{1, 2, 3, 65535};
  m.PressKey(vk::F1, kCtrl, 0);
  EXPECT_TRUE(about.Visible());
  EXPECT_FALSE(m.enabled);
  EXPECT_EQ(about.Label3.caption, "Program Version: 1.2.3.65535");
  // Every form, hidden or shown, has the skin applied.
  for (ui::Form* f : r.p().app.Forms()) EXPECT_TRUE(f->skinned) << f->Name();

  about.Button1.Click();  // More...: the splash on top, until clicked
  EXPECT_TRUE(r.p().Form6->Visible());
  EXPECT_TRUE(r.p().Form6->InFront());
  // Five seconds do not hide a splash opened from About; only a click does, and the About box
  // stays open behind it.
  r.os.timers.Advance(5000);
  EXPECT_TRUE(r.p().Form6->Visible());
  r.p().Form6->Image1.Click();
  EXPECT_TRUE(about.Visible());
  EXPECT_FALSE(m.enabled);
  about.OKButton.Click();
  EXPECT_TRUE(m.enabled);
  EXPECT_TRUE(m.InFront());

  // Without a version, the label says it is not available.
  r.os.system.version.reset();
  m.HelpAbout1.Execute();
  EXPECT_EQ(about.Label3.caption, "Program Version: not available");
  about.OKButton.Click();

  m.Award1.Execute();
  TForm7& award = *r.p().Form7;
  EXPECT_TRUE(award.Visible());
  EXPECT_FALSE(m.enabled);
  // The URL label opens its url through the shell and marks itself visited; the award window stays
  // up, and the main window stays disabled, until its image is clicked.
  award.RzURLLabel3.Click();
  EXPECT_EQ(r.os.shell.opened, std::vector<std::string>{award.RzURLLabel3.url});
  EXPECT_TRUE(award.RzURLLabel3.visited);
  EXPECT_TRUE(award.Visible());
  EXPECT_FALSE(m.enabled);
  award.Image1.Click();
  EXPECT_FALSE(award.Visible());
  EXPECT_TRUE(m.enabled);
}

TEST(Helpers, HintsAndErrorText) {
  EXPECT_EQ(ui::SplitHint("Cut|Cuts the selection").tooltip, "Cut");
  EXPECT_EQ(ui::SplitHint("Cut|Cuts the selection").status, "Cuts the selection");
  EXPECT_EQ(ui::SplitHint("Font Size").status, "Font Size");
  // SplitHint splits at the first '|' only; the rest, including any further '|', becomes the
  // status.
  EXPECT_EQ(ui::SplitHint("a|b|c").status, "b|c");
  // 'Bad' gains a period, while text ending in '.' or '!' and empty text come back unchanged.
  EXPECT_EQ(ui::Application::ErrorBoxText("Bad"), "Bad.");
  EXPECT_EQ(ui::Application::ErrorBoxText("Bad."), "Bad.");
  EXPECT_EQ(ui::Application::ErrorBoxText("Bad!"), "Bad!");
  EXPECT_EQ(ui::Application::ErrorBoxText(""), "");

  RunningProgram r;
  r.PastSplash();
  // Hovering sends the long part of the hint to panel 0.
  r.main().CB1.Hover();  // the long hint goes to panel 0
  EXPECT_EQ(r.main().TntStatusBar1.panels[0].text, u"Changes the font of then selection");
}

TEST(Editing, EveryWayTheEditorIsEmptiedTurnsItsCommandsOff) {
  const struct {
    const char* way;
    bool unicodeEnter;
    VirtualKey key;
    ShiftState shift;
    std::uint8_t ch;
  } cases[] = {
      {"Enter", false, vk::Return, kNoShift, 13},
      {"Enter copying Unicode text", true, vk::Return, kNoShift, 13},
      {"Esc", false, vk::Escape, kNoShift, 27},
      {"Cut", false, 'X', kCtrl, 0},
  };
  for (const auto& c : cases) {
    RunningProgram r;
    r.PastSplash();
    TForm1& m = r.main();
    if (c.unicodeEnter) m.EnterCopiesUnicodeText1->Click();
    ASSERT_EQ(m.EnterCopiesUnicodeText1->checked, c.unicodeEnter);
    r.Type("ff");
    ASSERT_TRUE(m.EditCopy1.enabled) << c.way;
    r.Press(c.key, c.shift, c.ch);
    // Enter hides the window, so the hot key brings it back before the state is read.
    if (!m.Visible()) r.p().app.HotKeyPressed(kHotKeyId);
    EXPECT_EQ(m.Text(), "") << c.way;
    EXPECT_FALSE(m.EditCopy1.enabled) << c.way;
    EXPECT_FALSE(m.EditCopyUnicode1.enabled) << c.way;
    EXPECT_FALSE(m.EditSelectAll1.enabled) << c.way;
  }
}

}  // namespace
}  // namespace quvex
