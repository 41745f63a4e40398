/*
 * Builds and runs the main window. The constructor lays out the toolbars, the font boxes, three
 * stacked editors and the status bar, wires every handler, registers the tray icon and the hot
 * key, starts both timers and then runs FormCreate. Only one editor is visible at a time, and the
 * ticked layout menu item decides which. The Ali K and Latin editors copy their text into Kurd1 on
 * each change, so conversion, Enter and the font boxes can work from Kurd1. The chosen layout is
 * read from and written to the settings keys opened at start-up, and Shutdown undoes what the end
 * of the constructor registered.
 */
#include "app/form1.h"

#include <algorithm>
#include <charconv>

#include "app/other_forms.h"
#include "app/program.h"
#include "calendar/calendar_window.h"
#include "calendar/date_rows.h"
#include "fontdlg/font_dialog.h"
#include "keyboard/keyboard_window.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

// Builds the toolkit font for the window, the size box and the hints; the charset parameter lets
// CB1 and the hint font ask for Arabic script while keeping the same face and size.
Font Tahoma11(FontCharset charset = FontCharset::Default) {
  Font f;
  f.name = "Tahoma";
  f.size = 8;  // 11 pixels at 96 dpi
  f.charset = charset;
  return f;
}

// Widens each char to one char16_t unchanged, so only ASCII text comes through as the same
// characters; hints and clock text pass through here on their way to the status bar.
std::u16string Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// A whole number as the size box takes it: optional blanks, an optional sign,
// decimal digits, or $, 0x or x with hexadecimal digits; 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // IsNumber decides which texts are accepted; the steps below only pick out the sign, the base
  // and the digits.
  if (!IsNumber(std::u16string(text.begin(), text.end()))) return std::nullopt;
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  } else if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
    text.remove_prefix(1);
    base = 16;
  }
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The value is negated in 64 bits and cut to 32, so it wraps rather than saturating: " -0x10"
  // reads 16 in base 16 and gives 0xFFFFFFF0, that is -16, and "4294967297" gives 1.
  const auto bits = static_cast<std::uint32_t>(negative ? 0 - value : value);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

// Built once on the first call and shared afterwards; CB1 takes a copy of it as its item list.
const std::vector<std::string>& ShippedFontFamilies() {
  static const std::vector<std::string> families = {
      "Quvex Base", "Quvex Bitmap", "Quvex Board", "Quvex Display",
      "Quvex Keys", "Quvex Main",   "Quvex Sample",
  };
  return families;
}

// Each control is created with this form as owner and its name; both timers are enabled only at
// the end of the body, after their OnTimer handlers are set.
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
      Unicode1(this, "Unicode1"),
      Timer1(program.app, 1000, false),
      Timer2(program.app, 1000, false),
      suiSkinEngine1(program.app),
      program_(program) {
  clientWidth = 580;
  clientHeight = 221;
  border = ui::FormBorder::Single;
  borderIcons = {.systemMenu = false, .minimize = true, .maximize = false};
  alwaysOnTop = true;
  screenCentred = true;
  showHint = true;
  SetFont(Tahoma11());
  FlatHint1.font = Tahoma11(FontCharset::Arabic);
  // Seven entries, including a blank separator; FormCreate later drops Close and the first entry
  // and appends About.
  systemMenu = {{"&Restore", ui::SC_RESTORE_CMD}, {"&Move", ui::SC_MOVE_CMD},
                {"&Size", ui::SC_SIZE_CMD},       {"Mi&nimize", ui::SC_MINIMIZE_CMD},
                {"Ma&ximize", ui::SC_MAXIMIZE_CMD}, {"", 0},
                {"&Close\tAlt+F4", ui::SC_CLOSE_CMD}};

  // Order matters here: menu items and toolbar buttons point at the actions, and BuildToolBars
  // copies each action's image index and hint, so BuildCommands must fill the actions first.
  BuildCommands();
  BuildMenus();
  BuildToolBars();

  // The two combo boxes and the radio group sit inside ToolBar2, whose three separator buttons
  // leave room for them.
  CB1.container = CB2.container = RadioGroup1.container = &ToolBar2;
  CB1.bounds = {8, 6, 147, 21};
  CB1.cursor = ui::Cursor::HandPoint;
  CB1.color = ui::clWhite;
  CB1.SetFont(Tahoma11(FontCharset::Arabic));
  CB1.sorted = true;
  // CB1 is marked sorted and the copy is sorted again, so the list is alphabetical whatever order
  // the shared list has.
  CB1.items = ShippedFontFamilies();
  std::sort(CB1.items.begin(), CB1.items.end());
  CB1.SetText("Quvex Main");
  CB1.hint = "Font|Changes the font of then selection";
  CB1.showHint = true;
  CB1.OnChange = [this](ui::Control&) { CB1Change(); };

  CB2.bounds = {163, 6, 61, 21};
  CB2.cursor = ui::Cursor::HandPoint;
  CB2.color = ui::clWhite;
  CB2.SetFont(Tahoma11());
  // The sizes offered in the list; CB2Change still accepts any typed number and caps it at 70, the
  // last entry.
  CB2.items = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "70"};
  CB2.SetText("22");
  CB2.hint = "Font Size";
  CB2.showHint = true;
  CB2.OnChange = [this](ui::Control&) { CB2Change(); };

  RadioGroup1.bounds = {232, 2, 185, 29};
  RadioGroup1.cursor = ui::Cursor::HandPoint;
  RadioGroup1.color = ui::clMenu;
  RadioGroup1.columns = 3;
  RadioGroup1.items = {"Regular", "Bold", "Italic"};
  RadioGroup1.SetItemIndex(0);
  RadioGroup1.hint = "Style font|Make the style font.";
  RadioGroup1.showHint = true;
  RadioGroup1.OnClick = [this](ui::Control&) { RadioGroup1Click(); };

  // All three editors get the same place and a height of 0 here; FormCreate gives them their
  // working size. Tab order follows the list: Kurd1 is 0, AliKKurdish1 is 1, LatinKurdish1 is 2.
  int tab = 0;
  for (ui::Control* editor : {static_cast<ui::Control*>(&Kurd1), static_cast<ui::Control*>(&AliKKurdish1),
                              static_cast<ui::Control*>(&LatinKurdish1)}) {
    editor->bounds = {2, 65, 576, 0};
    editor->showHint = true;
    editor->tabOrder = tab++;
    editor->color = ui::clWhite;
  }
  // Only Kurd1 starts visible, which matches the Standard item that BuildMenus ticks;
  // RestoreLayout may change this.
  AliKKurdish1.visible = false;
  LatinKurdish1.visible = false;
  for (ByteEdit* e : {static_cast<ByteEdit*>(&Kurd1.edit), static_cast<ByteEdit*>(&AliKKurdish1.edit),
                      static_cast<ByteEdit*>(&LatinKurdish1.edit)}) {
    e->MutableFont().charset = FontCharset::Ansi;
    e->SetClipboard(&program.app.Services().clipboard);
    // All three inner edits share one key handler, which receives the edit that saw the key as
    // sender.
    e->OnKeyDown = [this](ByteEdit& sender, VirtualKey& key, ShiftState shift) {
      Kurd1KeyDown(sender, key, shift);
    };
  }
  // The Ali K and Latin change handlers mirror their text into Kurd1; Kurd1's own handler only
  // updates which copy commands are enabled.
  Kurd1.edit.OnChange = [this](ByteEdit&) { Kurd1Change(); };
  AliKKurdish1.edit.OnChange = [this](ByteEdit&) { AliKKurdish1Change(); };
  LatinKurdish1.edit.OnChange = [this](ByteEdit&) { LatinKurdish1Change(); };
  focused = &Kurd1;

  TntStatusBar1.bounds = {0, 200, 580, 21};
  TntStatusBar1.panels = {{u"", 510}, {u"", 50}};
  TntStatusBar1.sizeGrip = false;
  TntStatusBar1.autoHint = true;
  TntStatusBar1.showHint = true;
  TntStatusBar1.SetFont(GetFont());
  // Every long hint the application reports goes to the first status panel, unless autoHint has
  // been turned off.
  program.app.OnHint = [this](const std::string& longHint) {
    if (TntStatusBar1.autoHint) TntStatusBar1.panels[0].text = Wide(longHint);
  };
  Unicode1.visible = false;

  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };

  ElTrayIcon1.tooltip = ProductTitle();
  ElTrayIcon1.popup = &TntPopupMenu1;
  ElTrayIcon1.OnClick = [this] { ElTrayIcon1Click(); };
  AHMHotKeyHolder1.OnKeyDown = [this] { AHMHotKeyHolder1GlobalKeys0KeyDown(); };
  BUFormButton1.popup = &TntPopupMenu1;
  BUFormButton1.OnClick = [this] { BUFormButton1Click(); };

  // Loading the design: the tray icon and the hot key come up, the timers
  // start counting; then the creation handler runs.
  Platform& os = program.app.Services();
  // The tray icon, the Ctrl+K hot key under kHotKeyId and both timers come up only after every
  // handler is set, so an early click, key or tick finds its handler; Shutdown removes these same
  // items.
  ElTrayIcon1.active = true;
  os.tray.Add(ElTrayIcon1.tooltip);
  os.hotKeys.Register(kHotKeyId, kModControl, 'K');
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
  // FormCreate runs last, through the application's Guard, once every control and handler above is
  // in place.
  program.app.Guard([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Fills thirteen actions from one table: caption, shortcut, image index (-1 for none), hint with
// its short and long parts split at the bar, and the member handler that the action's OnExecute
// calls.
void TForm1::BuildCommands() {
  struct Def {
    ui::Action& action;
    const char* caption;
    ui::ShortCut shortcut;
    int image;
    const char* hint;
    void (TForm1::*handler)();
  };
  const Def defs[] = {
      {FileExit1, "E&xit", {}, -1, "Exit|Exit application.", &TForm1::FileExit1Execute},
      {EditCut1, "Cu&t", ui::Ctrl('X'), 6, "Cut|Cuts the selection and puts it on the Clipboard.",
       &TForm1::EditCut1Execute},
      {EditCopy1, "&Copy", ui::Ctrl('C'), 7,
       "Copy|Copies the selection and puts it on the Clipboard.", &TForm1::EditCopy1Execute},
      {EditPaste1, "&Paste", ui::Ctrl('V'), 8, "", &TForm1::EditPaste1Execute},
      {EditUndo1, "&Undo", ui::Ctrl('Z'), 9, "Undo|Reverses the last action.",
       &TForm1::EditUndo1Execute},
      {EditSelectAll1, "Select &All", ui::Ctrl('A'), -1, "|Select the entire document.",
       &TForm1::EditSelectAll1Execute},
      {EditCopyUnicode1, "Copy as UNICODE format", {vk::Insert, kCtrl}, 29,
       "Copy as UNICODE format|Copies the selection and puts it on the Clipboard as UNICODE "
       "format.Copy|Copies the selection and puts it on the Clipboard.",
       &TForm1::EditCopyUnicode1Execute},
      {InsertDate2, "Date...", {}, 10, "Date|Insert Kurdish/Hijri Shamsi or Gregorian Date.",
       &TForm1::InsertDate2Execute},
      {FormatFont1, "&Font...", ui::Ctrl('F'), 16, "|Changes the font of then selection.",
       &TForm1::FormatFont1Execute},
      {HelpKLayout1, "&Keyboard layout...", {}, 26, "Keyboard layout|Show Keyboard layout",
       &TForm1::HelpKLayout1Execute},
      {HelpAbout1, "&About...", {}, 27,
       "About|Displays program information, version number, and copyright.",
       &TForm1::HelpAbout1Execute},
      {Award1, "Award", {}, -1, "", &TForm1::Award1Execute},
      {Show1, "&Show", {}, -1, "", &TForm1::Show1Execute},
  };
  for (const Def& d : defs) {
    d.action.caption = d.caption;
    d.action.shortcut = d.shortcut;
    d.action.imageIndex = d.image;
    d.action.hint = d.hint;
    // The member pointer is copied out of the table because defs is a local array that ends with
    // this function; the lambda keeps only this and the pointer.
    auto handler = d.handler;
    d.action.OnExecute = [this, handler](ui::Action&) { (this->*handler)(); };
    // ActionList1 stores only pointers; the actions are members of the form and live as long as it
    // does.
    ActionList1.actions.push_back(&d.action);
  }
  // HelpKLayout1 is the only action given a category.
  HelpKLayout1.category = "Help";
  actionLists.push_back(&ActionList1);
}

void TForm1::BuildMenus() {
  using ui::MenuItem;
  // item binds a menu entry to an action, so its caption, shortcut, image, hint and command come
  // from that action; title makes a top-level entry with its own text and hint.
  const auto item = [](const char* name, ui::Action* action) {
    auto m = std::make_unique<MenuItem>(name);
    m->action = action;
    return m;
  };
  const auto title = [](const char* name, const char* text, const char* hintText) {
    auto m = std::make_unique<MenuItem>(name);
    m->caption = text;
    m->hint = hintText;
    return m;
  };
  menu = &TntMainMenu1;

  MenuItem& file = TntMainMenu1.Add(title("N10", "&File", "Close|Close current file."));
  file.Add(item("Exit1", &FileExit1));

  MenuItem& edit = TntMainMenu1.Add(title("Edit1", "&Edit", ""));
  edit.Add(item("Undo1", &EditUndo1));
  edit.Add(MenuItem::Separator());
  edit.Add(item("Cut1", &EditCut1));
  edit.Add(item("Copy1", &EditCopy1));
  // Paste is built by hand instead of being bound to EditPaste1: it keeps its own caption, image,
  // Ctrl+V shortcut and hint, and its click calls EditPaste1Execute directly. Paste2 keeps a
  // pointer to it.
  auto paste = std::make_unique<MenuItem>("Paste2");
  paste->caption = "&Paste";
  paste->imageIndex = 8;
  paste->shortcut = ui::Ctrl('V');
  paste->hint = "Paste|Inserts Clipboard contents.";
  paste->OnClick = [this](MenuItem&) { EditPaste1Execute(); };
  Paste2 = &edit.Add(std::move(paste));
  edit.Add(item("SelectAll1", &EditSelectAll1));
  edit.Add(MenuItem::Separator());
  edit.Add(item("CopyasUNICODEformat1", &EditCopyUnicode1));

  TntMainMenu1.Add(title("Insert1", "&Insert", "")).Add(item("Date1", &InsertDate2));
  TntMainMenu1.Add(title("Format1", "&Format", "")).Add(item("Font1", &FormatFont1));

  MenuItem& keyboard = TntMainMenu1.Add(title("Tools1", "&Keyboard", ""));
  const struct {
    const char* name;
    const char* caption;
    VirtualKey key;
    void (TForm1::*handler)();
    MenuItem** slot;
  } layouts[] = {
      {"StandardRojhelatLayout1", "&Standard (Rojhelat) Layout", vk::F1 + 1,
       &TForm1::StandardRojhelatLayout1Click, &StandardRojhelatLayout1},
      {"AliKLayout1", "&Ali K Layout", vk::F1 + 2, &TForm1::AliKLayout1Click, &AliKLayout1},
      {"KurdishLatiniBadiniLayout1", "&Kurdish Latini (Badini) Layout", vk::F1 + 3,
       &TForm1::KurdishLatiniBadiniLayout1Click, &KurdishLatiniBadiniLayout1},
  };
  // Each layout item stores its own address in the matching member pointer, which CheckLayout,
  // ShowCheckedEditor and ShownEditor read; the shortcuts are the keys after F1, in order.
  for (const auto& l : layouts) {
    auto m = std::make_unique<MenuItem>(l.name);
    m->caption = l.caption;
    m->shortcut = ui::Key(l.key);
    auto handler = l.handler;
    m->OnClick = [this, handler](MenuItem&) { (this->*handler)(); };
    *l.slot = &keyboard.Add(std::move(m));
  }
  // Standard is ticked by default; RestoreLayout may tick another item from the saved setting.
  StandardRojhelatLayout1->checked = true;

  MenuItem& help = TntMainMenu1.Add(
      title("Help1", "&Help", "Date|Insert Kurdish/Hijri Shamsi or Gregorian Date."));
  MenuItem& klayout = help.Add(item("Keyboardlayout1", &HelpKLayout1));
  // Keyboard layout gets F1 and About gets Ctrl+F1 on the menu item itself, on top of what the
  // action gave.
  klayout.shortcut = ui::Key(vk::F1);
  help.Add(item("Award2", &Award1));
  help.Add(MenuItem::Separator());
  MenuItem& about = help.Add(item("About1", &HelpAbout1));
  about.shortcut = {vk::F1, kCtrl};

  // The popup that the tray icon and the caption button share: Show, then Exit.
  TntPopupMenu1.Add(item("Show2", &Show1));
  TntPopupMenu1.Add(MenuItem::Separator());
  TntPopupMenu1.Add(item("Exit2", &FileExit1));
}

// ToolBar1 carries the edit and date commands, and paste is again a hand-built button that calls
// EditPaste1Execute; ToolBar2 holds only separators, under the controls the constructor placed on
// it.
void TForm1::BuildToolBars() {
  ToolBar1.bounds = {0, 0, 580, 26};
  ToolBar1.usesImageList = true;
  ToolBar1.showTooltips = true;
  const auto button = [](const char* name, ui::Action* action) {
    ui::ToolButton b;
    b.name = name;
    b.action = action;
    b.imageIndex = action->imageIndex;
    b.hint = action->hint;
    return b;
  };
  const auto separator = [](const char* name) {
    ui::ToolButton b;
    b.name = name;
    b.separator = true;
    b.width = 8;
    return b;
  };
  ui::ToolButton paste;
  paste.name = "ToolButton6";
  paste.caption = "&Paste";
  paste.imageIndex = 8;
  paste.hint = "Paste|Inserts Clipboard contents.";
  paste.OnClick = [this] { EditPaste1Execute(); };
  ToolBar1.buttons = {separator("ToolButton1"), button("ToolButton2", &EditCut1),
                      button("ToolButton3", &EditCopy1), button("ToolButton4", &EditCopyUnicode1),
                      paste, button("ToolButton7", &EditUndo1), separator("ToolButton8"),
                      button("ToolButton9", &InsertDate2)};

  ToolBar2.bounds = {0, 26, 580, 38};
  ToolBar2.buttonHeight = 29;
  ToolBar2.showTooltips = true;
  ToolBar2.buttons = {separator("ToolButton10"), separator("ToolButton11"),
                      separator("ToolButton12")};
}

// --- Start-up ---

void TForm1::FormCreate() {
  // The skin comes on first; HelpKLayout1Execute turns it off, and the keyboard window's close
  // button turns it back on.
  suiSkinEngine1.skin = "built-in";
  suiSkinEngine1.SetActive(true);
  skinned = true;
  // Reads the saved layout and shows its editor before the fonts and bounds are set below; the
  // hidden editors still get those fonts and bounds.
  RestoreLayout();

  // Kurd1 starts at size 56; Timer1's first tick drops it to 22.
  Font f = Kurd1.GetFont();
  f.name = "Quvex Main";
  f.size = 56;
  f.bold = f.italic = false;
  Kurd1.SetFont(f);
  Kurd1Change();
  Kurd1.SetBounds({Kurd1.bounds.left, Kurd1.bounds.top, 576, 136});

  // The other two editors copy Kurd1's font and its final bounds, so whichever layout is shown
  // sits in the same place at the same size.
  for (ui::Control* other : {static_cast<ui::Control*>(&AliKKurdish1),
                             static_cast<ui::Control*>(&LatinKurdish1)}) {
    other->SetFont(Kurd1.GetFont());
    other->bounds = {Kurd1.bounds.left, Kurd1.bounds.top, Kurd1.bounds.width,
                     Kurd1.bounds.height};
    other->SetFont(Kurd1.GetFont());
  }
  Kurd1.edit.Clear();
  AliKKurdish1.edit.Clear();
  LatinKurdish1.edit.Clear();

  // The system menu: Close goes, the first entry goes, About comes.
  std::erase_if(systemMenu, [](const ui::SystemMenuEntry& e) { return e.command == ui::SC_CLOSE_CMD; });
  if (!systemMenu.empty()) systemMenu.erase(systemMenu.begin());
  systemMenu.push_back({"", 0});
  // SysCommand handles this id.
  systemMenu.push_back({"&About...", AboutCommandId});
}

// StartupTickCount counts ticks. On the first tick the font shrinks to 22, Form6 shows with its
// own timer running, and this window is disabled; on the second tick Timer1 stops.
void TForm1::Timer1Timer() {
  ++StartupTickCount;
  if (StartupTickCount == 1) {
    Font f = Kurd1.GetFont();
    f.size = 22;
    Kurd1.SetFont(f);
    program_.Form6->SetVisible(true);
    program_.Form6->Timer1.SetEnabled(true);
    enabled = false;
  } else {
    Timer1.SetEnabled(false);
  }
}

void TForm1::Timer2Timer() {
  Platform& os = program_.app.Services();
  // On each tick the long time text, passed through ClockText, goes to the second panel, and the
  // status bar hint is rebuilt from the calendar state and Form4's calendar date.
  TntStatusBar1.panels[1].text = Wide(ClockText(os.clock.LongTimeText(os.clock.Now())));
  TntStatusBar1.hint = DateHint(program_.calendarState, program_.Form4->Calendar1.date);
}

// --- Layouts and their persistence ---

void TForm1::RestoreLayout() {
  // Per user first (a standard user cannot write under HKLM), then per machine.
  Platform& os = program_.app.Services();
  // Both roots are tried. A key that will not open is skipped, and each key that does open stays
  // in settingsKeys_ for the rest of the run so that WriteLayout can reuse it.
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
    RegKey key;
    if (os.settings.OpenKey(root, kSettingsKey, true, key) != RegStatus::Ok) continue;
    settingsKeys_.push_back({root, key});
  }
  // The first kept key with a readable value decides, so a per-user setting wins over the machine
  // one. Only the low byte counts, so 0x101 selects Ali K. An unknown byte leaves the ticks as
  // they were but still shows the matching editor. With no readable value, nothing changes.
  for (const OpenKey& k : settingsKeys_) {
    std::uint32_t value = 0;
    if (os.settings.ReadDword(k.key, kLayoutValue, value) != RegStatus::Ok) continue;
    switch (value & 0xFF) {
      case 0:
        CheckLayout(StandardRojhelatLayout1);
        TntStatusBar1.panels[0].text = u"Standard Rojhelat Layout";
        break;
      case 1:
        CheckLayout(AliKLayout1);
        TntStatusBar1.panels[0].text = u"Ali K Layout";
        break;
      case 2:
        CheckLayout(KurdishLatiniBadiniLayout1);
        TntStatusBar1.panels[0].text = u"Kurdish Latini (Badini) Layout";
        break;
      default:
        break;
    }
    ShowCheckedEditor();
    return;
  }
}

// Writes the value to every key opened at start-up; if none opened, nothing is saved.
void TForm1::WriteLayout(std::uint32_t value) {
  for (const OpenKey& k : settingsKeys_) {
    program_.app.Services().settings.WriteDword(k.key, kLayoutValue, value);  // failures stay silent
  }
}

// Ticks the given item and clears the other two; an item that is none of the three clears all
// three.
void TForm1::CheckLayout(ui::MenuItem* item) {
  for (ui::MenuItem* m : {StandardRojhelatLayout1, AliKLayout1, KurdishLatiniBadiniLayout1}) {
    m->checked = m == item;
  }
}

// Visibility follows the ticks, so CheckLayout has to run before this.
void TForm1::ShowCheckedEditor() {
  Kurd1.visible = StandardRojhelatLayout1->checked;
  AliKKurdish1.visible = AliKLayout1->checked;
  LatinKurdish1.visible = KurdishLatiniBadiniLayout1->checked;
}

void TForm1::CopyKurd1Font(ui::Control& editor) { editor.SetFont(Kurd1.GetFont()); }

// A chosen Ali K or Latin editor first takes Kurd1's text and font. Then visibility follows the
// new tick, the keyboard window refreshes, the status text changes, focus moves only while this
// window is visible, and the choice is saved as 0, 1 or 2.
void TForm1::ChooseLayout(ui::MenuItem* item, ui::GlyphEditorControl& editor,
                          std::u16string_view panelText, std::uint32_t value) {
  CheckLayout(item);
  if (&editor != &Kurd1) {  // Kurd1 already holds the text and the font
    editor.Edit().SetText(Kurd1.edit.Text());
    CopyKurd1Font(editor);
  }
  ShowCheckedEditor();
  program_.Form8->FormShow(nullptr);
  TntStatusBar1.panels[0].text = panelText;
  if (Visible()) editor.SetFocus();
  WriteLayout(value);
}

void TForm1::StandardRojhelatLayout1Click() {
  ChooseLayout(StandardRojhelatLayout1, Kurd1, u"Standard Rojhelat Layout", 0);
}

void TForm1::AliKLayout1Click() { ChooseLayout(AliKLayout1, AliKKurdish1, u"Ali K Layout", 1); }

void TForm1::KurdishLatiniBadiniLayout1Click() {
  ChooseLayout(KurdishLatiniBadiniLayout1, LatinKurdish1, u"Kurdish Latini (Badini) Layout", 2);
}

// Select-all and both copy commands are enabled only while Kurd1 holds text; the other editors
// reach this through their change handlers after mirroring into Kurd1.
void TForm1::Kurd1Change() {
  const bool hasText = !Kurd1.edit.Text().empty();
  EditSelectAll1.enabled = hasText;
  EditCopy1.enabled = hasText;
  EditCopyUnicode1.enabled = hasText;
}

// Mirrors the Ali K text into Kurd1 so that conversion and Enter, which read Kurd1, see what was
// typed here.
void TForm1::AliKKurdish1Change() {
  Kurd1.edit.SetText(AliKKurdish1.edit.Text());
  CopyKurd1Font(AliKKurdish1);
  Kurd1Change();
}

void TForm1::LatinKurdish1Change() {
  Kurd1.edit.SetText(LatinKurdish1.edit.Text());
  CopyKurd1Font(LatinKurdish1);
  Kurd1Change();
}

// --- Editing ---

ByteEdit& TForm1::ShownEditor() {
  // Ali K is checked first, then Latin; Kurd1 answers when neither is ticked.
  if (AliKLayout1->checked) return AliKKurdish1.edit;
  if (KurdishLatiniBadiniLayout1->checked) return LatinKurdish1.edit;
  return Kurd1.edit;
}

// Cut and copy act on the whole text, not just the selection, because everything is selected
// first.
void TForm1::EditCut1Execute() {
  ByteEdit& e = ShownEditor();
  e.SelectAll();
  e.CutToClipboard();
}

void TForm1::EditCopy1Execute() {
  ByteEdit& e = ShownEditor();
  e.SelectAll();
  e.CopyToClipboard();
}

void TForm1::EditPaste1Execute() { ShownEditor().PasteFromClipboard(); }

void TForm1::EditUndo1Execute() { ShownEditor().Undo(); }

void TForm1::EditSelectAll1Execute() { ShownEditor().SelectAll(); }

// Enter cuts all of Kurd1, which holds the mirrored text whichever editor saw the key, to the
// clipboard, then minimises and hides the window and clears the other two editors. Escape clears
// all three. In both cases the character the key would have typed is suppressed.
void TForm1::Kurd1KeyDown(ByteEdit& sender, VirtualKey& key, ShiftState /*shift*/) {
  if (key == vk::Return) {
    Kurd1.edit.SelectAll();
    Kurd1.edit.CutToClipboard();
    windowState = ui::WindowState::Minimized;
    Hide();
    AliKKurdish1.edit.Clear();
    LatinKurdish1.edit.Clear();
    sender.SuppressNextChar();  // no stray non-joiner from the Enter character
  } else if (key == vk::Escape) {
    Kurd1.edit.Clear();
    AliKKurdish1.edit.Clear();
    LatinKurdish1.edit.Clear();
    // Called directly so that the copy commands are disabled right after the clear.
    Kurd1Change();
    sender.SuppressNextChar();
  }
}

void TForm1::EditCopyUnicode1Execute() { Convert(); }

void TForm1::Convert() {
  // Converts Kurd1's text into the hidden Unicode1 control and copies it to the clipboard from
  // there.
  Unicode1.text = ConvertToUnicode(Kurd1.edit.Text());
  Unicode1.SelectAll();
  Unicode1.CopyToClipboard(program_.app.Services().clipboard);
}

// --- Formatting ---

void TForm1::CB1Change() {
  // The family goes to Kurd1 and the Ali K editor here; CB2Change then copies Kurd1's font to both
  // other editors, which is how LatinKurdish1 gets the family too.
  Font f = Kurd1.GetFont();
  f.name = CB1.Text();
  Kurd1.SetFont(f);
  Font a = AliKKurdish1.GetFont();
  a.name = CB1.Text();
  AliKKurdish1.SetFont(a);
  CB2Change();
}

void TForm1::CB2Change() {
  const std::optional<std::int32_t> number = ParseInteger(CB2.Text());
  // Text that does not parse raises a UserError that names the text, and no font changes.
  if (!number) throw ui::UserError("'" + CB2.Text() + "' is not a valid integer value");
  // Only the low byte is kept, then capped at 70: "22" gives 22, "300" gives 44, and "-1" gives
  // 255, which becomes 70 and resets the box text to "70".
  const int size = static_cast<int>(static_cast<std::uint32_t>(*number) & 0xFF);
  Font f = Kurd1.GetFont();
  if (size > 70) {
    f.size = 70;
    CB2.SetText("70");
  } else {
    f.size = size;
  }
  Kurd1.SetFont(f);
  CopyKurd1Font(AliKKurdish1);
  CopyKurd1Font(LatinKurdish1);
}

void TForm1::RadioGroup1Click() {
  // The style goes to Kurd1 first and is then copied to the other two editors, as with the size.
  Font f = Kurd1.GetFont();
  ApplyStyleChoice(f, RadioGroup1.ItemIndex());
  Kurd1.SetFont(f);
  CopyKurd1Font(AliKKurdish1);
  CopyKurd1Font(LatinKurdish1);
}

// --- Other windows ---

void TForm1::InsertDate2Execute() {
  // The main window minimises and hides before the date window opens and Button3Click runs on it.
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.Form4->Show();
  program_.Form4->Button3Click();
}

void TForm1::FormatFont1Execute() { program_.Form2->Open(); }

void TForm1::HelpKLayout1Execute() {
  // The skin is off while the keyboard window is open; its close button turns the skin back on.
  suiSkinEngine1.SetActive(false);
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.Form8->Show();
}

void TForm1::HelpAbout1Execute() {
  // Skinning is extended to every window and the main window is disabled before the box is shown;
  // Award1Execute does the same for Form7.
  suiSkinEngine1.SetSkinAllWindows(true);
  enabled = false;
  program_.AboutBox->Show();
}

void TForm1::Award1Execute() {
  suiSkinEngine1.SetSkinAllWindows(true);
  enabled = false;
  program_.Form7->Show();
}

// --- Presence and exit ---

void TForm1::Show1Execute() {
  // Brings back a hidden or minimised window; the tray click and the hot key both end up here.
  SetVisible(true);
  windowState = ui::WindowState::Normal;
  Show();
}

void TForm1::ElTrayIcon1Click() { Show1Execute(); }

void TForm1::AHMHotKeyHolder1GlobalKeys0KeyDown() { Show1Execute(); }

// The caption-bar button only hides the window; the tray icon or Ctrl+K brings it back.
void TForm1::BUFormButton1Click() { Hide(); }

void TForm1::FileExit1Execute() {
  // Exit does not end the program here: it hides this window and shows Form9.
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.Form9->Show();
}

void TForm1::SysCommand(unsigned command) {
  // The base form handles every command first; only the About entry added in FormCreate gets extra
  // work, the shell's About box with the maker line and the web address separated by a carriage
  // return.
  ui::Form::SysCommand(command);
  if (command == AboutCommandId) {
    program_.app.Services().shell.ShowShellAbout(
        "", std::string(kMakerLine) + "\r" + kMakerWebAddress);
  }
}

void TForm1::TrayLeftClick() {
  // Platform input reaches a handler only while the icon is active and a handler is set, and it
  // always goes through Guard.
  if (ElTrayIcon1.active && ElTrayIcon1.OnClick) program_.app.Guard(ElTrayIcon1.OnClick);
}

void TForm1::TrayRightClick() {
  // A right click only counts a popup request on the shared menu.
  if (ElTrayIcon1.active && ElTrayIcon1.popup) ++ElTrayIcon1.popup->popups;
}

void TForm1::HotKeyPressed(int id) {
  // Hot keys with any other id are ignored.
  if (id == kHotKeyId && AHMHotKeyHolder1.OnKeyDown) program_.app.Guard(AHMHotKeyHolder1.OnKeyDown);
}

void TForm1::CaptionButtonLeftClick() {
  if (BUFormButton1.visible && BUFormButton1.OnClick) program_.app.Guard(BUFormButton1.OnClick);
}

void TForm1::CaptionButtonRightClick() {
  if (BUFormButton1.visible && BUFormButton1.popup) ++BUFormButton1.popup->popups;
}

void TForm1::Shutdown() {
  // Undoes the end of the constructor; the timers stop first, so no tick runs while the tray icon
  // and the hot key are being removed.
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  ElTrayIcon1.active = false;
  program_.app.Services().tray.Remove();
  program_.app.Services().hotKeys.Unregister(kHotKeyId);
}

}  // namespace quvex
