// The main window's design and its start-up.
#include <algorithm>

#include "app/calendar_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "base/font_families.h"
#include "base/utf8.h"
#include "calendar/date_rows.h"

namespace quvex {
namespace {

// 8-point Tahoma in the charset given. Arabic is passed for the tooltips and the font list, and
// the default everywhere else.
Font Tahoma11(FontCharset charset = FontCharset::Default) {
  Font f;
  f.name = "Tahoma";
  f.size = 8;  // 11 pixels at 96 dpi
  f.charset = charset;
  return f;
}

}  // namespace

// Built once on first call from kFontFamilies and sorted. The static lives for the whole run, so
// the returned reference stays valid.
const std::vector<std::string>& ShippedFontFamilies() {
  static const std::vector<std::string> families = [] {
    std::vector<std::string> names;
    names.reserve(kFontFamilies.size());
    for (const FontFamily& f : kFontFamilies) names.emplace_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
  }();
  return families;
}

// Members are built in declaration order, with program_ last. The timers, including DirectWatch,
// start with 1000 and disabled; the code below enables only Timer1 and Timer2. Commands, menus and
// toolbars are built before any control is set up, and FormCreate runs only after every handler is
// wired and the hot keys have been tried.
TForm1::TForm1(Program& program)
    : ui::Form(program.app, "Form1", ProductTitle()),
      ToolBar1(this, "ToolBar1"),
      ToolBar2(this, "ToolBar2"),
      CB1(this, "CB1"),
      CB2(this, "CB2"),
      RadioGroup1(this, "RadioGroup1"),
      Kurd1(this, "Kurd1"),
      AliKKurdish1(this, "AliKKurdish1"),
      LatinKurdish1(this, "LatinKurdish1"),
      TntStatusBar1(this, "TntStatusBar1"),
      Timer1(program.app, 1000, false),
      Timer2(program.app, 1000, false),
      suiSkinEngine1(program.app),
      ElTrayIcon1(program.app),
      AHMHotKeyHolder1(program.app, kHotKeyId),
      AHMHotKeyHolder2(program.app, kToggleHotKeyId),
      BUFormButton1(program.app),
      DirectWatch(program.app, 1000, false),
      program_(program) {
  // 580 by 221 holds the toolbars (0 to 64), the editors from 65, and the status bar at 200 with
  // its 21 pixels.
  clientWidth = 580;
  clientHeight = 221;
  border = ui::FormBorder::Single;
  borderIcons = {.systemMenu = false, .minimize = true, .maximize = false};
  alwaysOnTop = true;
  screenCentred = true;
  showHint = true;
  tabNavigation = false;  // the editors take every key, Tab included
  SetFont(Tahoma11());
  hintFont = Tahoma11(FontCharset::Arabic);  // the tooltips' font
  // An entry with empty text and command 0 separates groups. FormCreate later reshapes this list.
  systemMenu = {{"&Restore", ui::syscmd::Restore},    {"&Move", ui::syscmd::Move},
                {"&Size", ui::syscmd::Size},          {"Mi&nimize", ui::syscmd::Minimize},
                {"Ma&ximize", ui::syscmd::Maximize},  {"", 0},
                {"&Close\tAlt+F4", ui::syscmd::Close}};

  BuildCommands();
  BuildMenus();
  BuildToolBars();

  CB1.container = CB2.container = RadioGroup1.container = &ToolBar2;
  CB1.bounds = {8, 6, 147, 21};
  CB1.cursor = ui::Cursor::HandPoint;
  CB1.color = ui::clWhite;
  CB1.SetFont(Tahoma11(FontCharset::Arabic));
  CB1.items = ShippedFontFamilies();  // a sorted list
  std::sort(CB1.items.Edit().begin(), CB1.items.Edit().end());
  // Quvex Main is the family FormCreate gives Kurd1.
  CB1.SetText("Quvex Main");
  CB1.hint = "Font|Changes the font of then selection";
  CB1.showHint = true;
  CB1.OnChange = [this](ui::Control&) { CB1Change(); };

  CB2.bounds = {163, 6, 61, 21};
  CB2.cursor = ui::Cursor::HandPoint;
  CB2.color = ui::clWhite;
  CB2.SetFont(Tahoma11());
  CB2.items = {"8",  "9",  "10", "11", "12", "14", "16", "18",
               "20", "22", "24", "26", "28", "36", "48", "70"};
  // 22 matches the size Timer1's first tick gives Kurd1.
  CB2.SetText("22");
  CB2.hint = "Font Size";
  CB2.showHint = true;
  CB2.OnChange = [this](ui::Control&) { CB2Change(); };

  RadioGroup1.bounds = {232, 2, 185, 29};
  RadioGroup1.cursor = ui::Cursor::HandPoint;
  RadioGroup1.color = ui::clMenu;
  RadioGroup1.columns = 3;
  RadioGroup1.items = {"Regular", "Bold", "Italic"};
  // Index 0, Regular, matches FontChoice's default styleIndex of 0.
  RadioGroup1.SetItemIndex(0);
  RadioGroup1.hint = "Style font|Make the style font.";
  RadioGroup1.showHint = true;
  RadioGroup1.OnClick = [this](ui::Control&) { RadioGroup1Click(); };

  // The three editors get tab orders 0, 1 and 2 in kLayoutKinds order. They start with height 0
  // until FormCreate sizes them, only Standard is visible, and all three send their keys to
  // Kurd1KeyDown.
  int tab = 0;
  for (const LayoutKind layout : kLayoutKinds) {
    ui::GlyphEditorControl& editor = EditorOf(layout);
    editor.bounds = {2, 65, 576, 0};
    editor.showHint = true;
    editor.tabOrder = tab++;
    editor.color = ui::clWhite;
    editor.visible = layout == LayoutKind::StandardRojhelat;
    ByteEdit& e = editor.Edit();
    e.MutableFont().charset = FontCharset::Ansi;
    e.SetClipboard(&program.app.Services().clipboard);
    e.OnKeyDown = [this](ByteEdit& sender, VirtualKey& key, ShiftState shift) {
      Kurd1KeyDown(sender, key, shift);
    };
  }
  Kurd1.edit.OnChange = [this](ByteEdit&) { Kurd1Change(); };
  AliKKurdish1.edit.OnChange = [this](ByteEdit&) { AliKKurdish1Change(); };
  LatinKurdish1.edit.OnChange = [this](ByteEdit&) { LatinKurdish1Change(); };
  // Focus starts on Kurd1, the one visible editor.
  focused = &Kurd1;

  TntStatusBar1.bounds = {0, 200, 580, 21};
  // Panel 0, 510 wide, takes hints and the layout text; panel 1, 50 wide, takes the clock from
  // Timer2.
  TntStatusBar1.panels = {{u"", 510}, {u"", 50}};
  TntStatusBar1.sizeGrip = false;
  TntStatusBar1.autoHint = true;
  TntStatusBar1.showHint = true;
  TntStatusBar1.SetFont(GetFont());
  // Hints reach panel 0 only while autoHint is on. They share that panel with the layout text and
  // the hot-key message, so each overwrites the others.
  program.app.OnHint = [this](const std::string& longHint) {
    if (TntStatusBar1.autoHint) TntStatusBar1.panels.Edit()[0].text = ToUtf16(longHint);
  };

  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };

  ElTrayIcon1.tooltip = ProductTitle();
  ElTrayIcon1.popup = &TntPopupMenu1;
  ElTrayIcon1.OnClick = [this] { ElTrayIcon1Click(); };
  AHMHotKeyHolder1.modifiers = kCtrl;
  AHMHotKeyHolder1.key = 'K';
  AHMHotKeyHolder1.OnKeyDown = [this] { AHMHotKeyHolder1GlobalKeys0KeyDown(); };
  AHMHotKeyHolder2.modifiers = {.shift = true, .ctrl = true};
  AHMHotKeyHolder2.key = 'K';
  AHMHotKeyHolder2.OnKeyDown = [this] { AHMHotKeyHolder2GlobalKeys0KeyDown(); };
  DirectWatch.OnTimer = [this] { DirectWatchTimer(); };
  // Texts the window composed itself follow a new language.
  program.app.OnLanguageChange = [this] {
    TntStatusBar1.panels.Edit()[0].text = PanelText(ActiveLayout());
    ShowDirectState();
  };
  BUFormButton1.popup = &TntPopupMenu1;
  BUFormButton1.OnClick = [this] { BUFormButton1Click(); };
  captionButton = &BUFormButton1;

  // Loading the design: the tray icon and the hot key come up, the timers
  // start counting; then the creation handler runs.
  Platform& os = program.app.Services();
  // Register reports false when the key combination cannot be had; the two results are kept for
  // the messages below.
  ElTrayIcon1.active = true;
  os.tray.Add(ElTrayIcon1.tooltip);
  const bool hotKey =
      os.hotKeys.Register(AHMHotKeyHolder1.Id(), AHMHotKeyHolder1.modifiers, AHMHotKeyHolder1.key);
  const bool toggleKey =
      os.hotKeys.Register(AHMHotKeyHolder2.Id(), AHMHotKeyHolder2.modifiers, AHMHotKeyHolder2.key);
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
  program.app.Guard([this] { FormCreate(); });
  // Typing into other programs as the last run left it.
  if (restoreDirect_.value_or(false)) {
    program.app.Guard([this] { SetTypingIntoOtherPrograms(true, false); });
  }
  // Said after the creation handler, which writes the layout's status text.
  if (!toggleKey) ToggleKeyTaken();
  if (!hotKey) HotKeyTaken();
}

TForm1::~TForm1() = default;

// The status bar shows the English constant, while the tray notification shows it passed through
// app.Text.
void TForm1::HotKeyTaken() {
  TntStatusBar1.panels.Edit()[0].text = ToUtf16(kHotKeyTakenText);
  program_.app.Services().tray.Notify(ProductTitle(), program_.app.Text(kHotKeyTakenText));
}

// Turns the skin on and restores the layout, options and language. It then sizes Kurd1 and copies
// its font and bounds to the other two editors so a layout switch keeps the same look. Finally it
// empties all three editors and reshapes the system menu.
void TForm1::FormCreate() {
  suiSkinEngine1.SetActive(true);
  skinned = true;
  RestoreLayout();
  RestoreOptions();
  RestoreLanguage();

  Font f = Kurd1.GetFont();
  f.name = "Quvex Main";
  // 56 holds only until Timer1's first tick sets 22.
  f.size = 56;
  f.bold = f.italic = false;
  Kurd1.SetFont(f);
  Kurd1Change();
  // Keeps the left and top from the constructor (2, 65) and makes the editor 576 by 136.
  Kurd1.SetBounds({Kurd1.bounds->left, Kurd1.bounds->top, 576, 136});

  for (ui::Control* other :
       {static_cast<ui::Control*>(&AliKKurdish1), static_cast<ui::Control*>(&LatinKurdish1)}) {
    other->SetFont(Kurd1.GetFont());
    other->bounds = Kurd1.bounds;
    other->SetFont(Kurd1.GetFont());
  }
  // All three are cleared after Kurd1Change, so each editor starts empty.
  Kurd1.edit.Clear();
  AliKKurdish1.edit.Clear();
  LatinKurdish1.edit.Clear();

  // The system menu: Close goes, the first entry goes, About comes.
  std::erase_if(systemMenu,
                [](const ui::SystemMenuEntry& e) { return e.command == ui::syscmd::Close; });
  // With Close gone, the first entry is the constructor's Restore. The empty check keeps erase off
  // an empty list.
  if (!systemMenu.empty()) systemMenu.erase(systemMenu.begin());
  systemMenu.push_back({"", 0});
  // AboutCommandId is what SysCommand receives when this entry is chosen.
  systemMenu.push_back({"&About...", AboutCommandId});
}

// Maps each ASCII digit to U+0660 plus its value and copies every other byte unchanged, so
// multibyte UTF-8 passes through whole. Example: "12:05" becomes U+0661 U+0662 ':' U+0660 U+0665.
// Each such digit takes two UTF-8 bytes, so the output never exceeds twice the input and the
// reserve is enough.
std::string WithKurdishDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      AppendUtf8(out, U'\u0660' + static_cast<char32_t>(c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

// The first tick shrinks Kurd1 to 22, shows the splash and disables the window until EnableAgain;
// the second tick stops the timer. The 8-bit counter therefore never nears its wrap.
void TForm1::Timer1Timer() {
  ++StartupTickCount;
  if (StartupTickCount == 1) {
    Font f = Kurd1.GetFont();
    f.size = 22;
    Kurd1.SetFont(f);
    program_.Splash().ShowAtStartup();
    enabled = false;
  } else {
    Timer1.SetEnabled(false);
  }
}

// On each tick, writes the time into panel 1 and rebuilds the date text, which becomes the status
// bar's hint. The labels pass through app.Text. Both texts take Kurdish digits when that menu item
// is checked.
void TForm1::Timer2Timer() {
  Platform& os = program_.app.Services();
  const bool kurdish = KurdishDigitsOnScreen1->checked;
  const std::string clock = ClockText(os.clock.LongTimeText(os.clock.Now()));
  TntStatusBar1.panels.Edit()[1].text = ToUtf16(kurdish ? WithKurdishDigits(clock) : clock);
  const ui::Application& app = program_.app;
  const DateHintLabels english;
  const std::string kurdishLabel = app.Text(english.kurdish);
  const std::string hijri = app.Text(english.hijri);
  const std::string gregorian = app.Text(english.gregorian);
  // The month names of the sets the user chose in the calendar.
  const TForm4& calendar = program_.Calendar();
  const CalendarState& state = program_.calendarState;
  DateHintNames names;
  // A solar month name is supplied only for a set other than Standard; otherwise names.solar stays
  // empty.
  if (calendar.SolarSet() != SolarMonthSet::Standard) {
    names.solar = ToUtf8(ConvertToUnicode(SolarMonthNames(calendar.SolarSet())[state.SolarMonth]));
  }
  // A Gregorian name is supplied only when the chosen set has a table, indexed by the shown date's
  // month.
  if (const NameTable13* months = GregorianMonthNames(calendar.GregorianSet())) {
    names.gregorian =
        ToUtf8(ConvertToUnicode((*months)[static_cast<std::size_t>(calendar.ShownDate().month)]));
  }
  const std::string dates =
      DateHint(state, calendar.ShownDate(), {kurdishLabel, hijri, gregorian}, names);
  TntStatusBar1.hint = kurdish ? WithKurdishDigits(dates) : dates;
}

}  // namespace quvex
