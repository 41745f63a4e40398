// The main window's command tables: its commands, menus and toolbars.
#include "app/languages.h"
#include "app/main_window.h"

namespace quvex {

// Fills each command from the table: caption, shortcut, image index, hint and handler. It must run
// before BuildMenus and BuildToolBars. Those point items and buttons at these actions, and
// BuildToolBars copies imageIndex and hint from them when it builds, so running it first would
// give empty buttons. The hints put a short text before '|' and a longer one after it.
void TForm1::BuildCommands() {
  // Def holds a reference to the window's own Action member, so writing through it sets that field
  // directly rather than a copy.
  struct Def {
    ui::Action& action;
    const char* caption;
    ui::ShortCut shortcut;
    // The entries with -1 are the commands that get no toolbar button.
    int image;
    const char* hint;
    void (TForm1::*handler)();
  };
  // An empty shortcut {} gives the command no key. ActionList1 takes the commands in this order.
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
      {EditCopyUnicode1,
       "Copy as UNICODE format",
       {vk::Insert, kCtrl},
       29,
       "Copy as UNICODE format|Copies the selection and puts it on the Clipboard as UNICODE "
       "format.Copy|Copies the selection and puts it on the Clipboard.",
       &TForm1::EditCopyUnicode1Execute},
      {InsertDate2,
       "Date...",
       {},
       10,
       "Date|Insert Kurdish/Hijri Shamsi or Gregorian Date.",
       &TForm1::InsertDate2Execute},
      {FormatFont1, "&Font...", ui::Ctrl('F'), 16, "|Changes the font of then selection.",
       &TForm1::FormatFont1Execute},
      {HelpKLayout1,
       "&Keyboard layout...",
       {},
       26,
       "Keyboard layout|Show Keyboard layout",
       &TForm1::HelpKLayout1Execute},
      {HelpAbout1,
       "&About...",
       {},
       27,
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
    // The member pointer is copied out before the lambda captures it. The lambda then holds a
    // value rather than a reference into defs, a local array that is gone once BuildCommands
    // returns.
    auto handler = d.handler;
    d.action.OnExecute = [this, handler](ui::Action&) { (this->*handler)(); };
    // The list keeps pointers to members of this window, so they stay valid as long as the window
    // does.
    ActionList1.actions.push_back(&d.action);
  }
  actionLists.push_back(&ActionList1);
}

// Builds the menu bar and the notification area's popup. Add takes ownership of each unique_ptr
// and returns the item, and the window keeps those addresses in its named pointers so later code
// can read and set their checked flags.
void TForm1::BuildMenus() {
  using ui::MenuItem;
  // An item tied to an action; only the action is set here, no caption of its own.
  const auto item = [](const char* name, ui::Action* action) {
    auto m = std::make_unique<MenuItem>(name);
    m->action = action;
    return m;
  };
  // An item with its own caption and hint and no action. It is used for menu heads and, through
  // runs, for items with their own handler.
  const auto title = [](const char* name, const char* text, const char* hintText) {
    auto m = std::make_unique<MenuItem>(name);
    m->caption = text;
    m->hint = hintText;
    return m;
  };
  // An item that runs one of the window's handlers.
  const auto runs = [this](std::unique_ptr<MenuItem> m, void (TForm1::*handler)()) {
    m->OnClick = [this, handler](MenuItem&) { (this->*handler)(); };
    return m;
  };
  menu = &TntMainMenu1;

  MenuItem& file = TntMainMenu1.Add(title("N10", "&File", "Close|Close current file."));
  ConvertLegacyDocument1 = &file.Add(
      runs(title("ConvertLegacyDocument1", "&Convert Legacy Document...",
                 "Convert legacy document|Converts a Word document or a text file typed for the "
                 "Ali-K, Ali-Web, Dylan or Zarnegar fonts into Unicode."),
           &TForm1::ConvertLegacyDocument1Click));
  file.Add(MenuItem::Separator());
  file.Add(item("Exit1", &FileExit1));

  MenuItem& edit = TntMainMenu1.Add(title("Edit1", "&Edit", ""));
  edit.Add(item("Undo1", &EditUndo1));
  edit.Add(MenuItem::Separator());
  edit.Add(item("Cut1", &EditCut1));
  edit.Add(item("Copy1", &EditCopy1));
  // Paste is built by hand rather than from EditPaste1, whose hint is empty. It carries its own
  // caption, image 8, Ctrl+V and hint, and calls the handler directly.
  auto paste = std::make_unique<MenuItem>("Paste2");
  paste->caption = "&Paste";
  paste->imageIndex = 8;
  paste->shortcut = ui::Ctrl('V');
  paste->hint = "Paste|Inserts Clipboard contents.";
  paste->OnClick = [this](MenuItem&) { EditPaste1Execute(); };
  Paste2 = &edit.Add(std::move(paste));
  // Text typed for a legacy font that Paste does not know for sure.
  PasteLegacy1 = &edit.Add(title("PasteLegacy1", "Paste &Legacy Text as",
                                 "Paste legacy text|Pastes text typed for a legacy font as the "
                                 "Kurdish letters it stands for."));
  // One submenu entry per legacy family, in kLegacyFamilies order. Each is named from FamilyId and
  // shows FamilyName.
  for (const LegacyFamily family : kLegacyFamilies) {
    auto as = std::make_unique<MenuItem>("PasteLegacy" + std::string(FamilyId(family)));
    as->caption = std::string(FamilyName(family));
    // The family is captured by value, so each entry pastes as its own family. The optional always
    // has a value here, so these entries never take the detection path.
    as->OnClick = [this, family](MenuItem&) { PasteLegacyText(family); };
    PasteLegacy1->Add(std::move(as));
  }
  edit.Add(item("SelectAll1", &EditSelectAll1));
  edit.Add(MenuItem::Separator());
  edit.Add(item("CopyasUNICODEformat1", &EditCopyUnicode1));
  // What Enter does with the text.
  edit.Add(MenuItem::Separator());
  PasteIntoPreviousProgram1 = &edit.Add(
      runs(title("PasteIntoPreviousProgram1", "Paste into Previous Program on &Enter",
                 "Paste on Enter|Enter pastes the text into the program you came from, and the "
                 "clipboard keeps what it held."),
           &TForm1::PasteIntoPreviousProgram1Click));
  EnterCopiesGlyphText1 = &edit.Add(
      runs(title("EnterCopiesGlyphText1", "Enter Copies &Glyph Text",
                 "Glyph text|Enter copies the text for programs that show it in a Quvex font."),
           &TForm1::EnterCopiesGlyphText1Click));
  EnterCopiesUnicodeText1 = &edit.Add(
      runs(title("EnterCopiesUnicodeText1", "Enter Copies Unico&de Text",
                 "Unicode text|Enter copies the text as Unicode, for programs that shape Arabic "
                 "script."),
           &TForm1::EnterCopiesUnicodeText1Click));
  // The glyph and Unicode items form one radio pair, with glyph text checked as the starting
  // state.
  EnterCopiesGlyphText1->radioItem = EnterCopiesUnicodeText1->radioItem = true;
  EnterCopiesGlyphText1->checked = true;
  // Digits() reads this item's checked flag, so nothing may call Digits() before BuildMenus has
  // set the pointer.
  KurdishDigits1 =
      &edit.Add(runs(title("KurdishDigits1", "&Kurdish Digits in Unicode",
                           "Kurdish digits|The Unicode text writes its digits as Sorani text does "
                           "(Arabic-Indic digits)."),
                     &TForm1::KurdishDigits1Click));
  // The status bar's numbers, for readers of Kurdish digits.
  KurdishDigitsOnScreen1 = &edit.Add(
      runs(title("KurdishDigitsOnScreen1", "Kurdish Digits on &Screen",
                 "Kurdish digits on screen|The clock and the dates in the status bar show Kurdish "
                 "digits (٠–٩)."),
           &TForm1::KurdishDigitsOnScreen1Click));

  TntMainMenu1.Add(title("Insert1", "&Insert", "")).Add(item("Date1", &InsertDate2));
  MenuItem& format = TntMainMenu1.Add(title("Format1", "&Format", ""));
  format.Add(item("Font1", &FormatFont1));
  format.Add(MenuItem::Separator());
  InstallFonts1 = &format.Add(
      runs(title("InstallFonts1", "&Install Fonts for Other Programs",
                 "Install fonts|Installs the Quvex fonts for your user account, so that "
                 "other programs show the text you paste."),
           &TForm1::InstallFonts1Click));
  RemoveFonts1 = &format.Add(
      runs(title("RemoveFonts1", "&Remove Fonts from Other Programs",
                 "Remove fonts|Removes the Quvex fonts installed for your user account."),
           &TForm1::RemoveFonts1Click));

  MenuItem& keyboard = TntMainMenu1.Add(title("Tools1", "&Keyboard", ""));
  // Each row holds the address of a member pointer in slot, so the loop fills
  // StandardRojhelatLayout1, AliKLayout1 and KurdishLatiniBadiniLayout1. The keys are F1 + 1, + 2
  // and + 3, because F1 itself goes to the keyboard-layout help below.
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
  for (const auto& l : layouts) {
    auto m = runs(title(l.name, l.caption, ""), l.handler);
    // These items have no action, so each key is set on the item itself.
    m->shortcut = ui::Key(l.key);
    *l.slot = &keyboard.Add(std::move(m));
  }
  // Checked to match the constructor, which shows only the Standard editor, and directTyping_,
  // which starts on StandardRojhelat.
  StandardRojhelatLayout1->checked = true;
  keyboard.Add(MenuItem::Separator());
  // Ctrl+Shift+K is a hot key of the whole system, so the item only names it.
  TypeIntoOtherPrograms1 = &keyboard.Add(
      runs(title("TypeIntoOtherPrograms1", "&Type into Other Programs\tCtrl+Shift+K",
                 "Type into other programs|Types the layout's Kurdish straight into the program "
                 "you type in (Ctrl+Shift+K)."),
           &TForm1::TypeIntoOtherPrograms1Click));

  MenuItem& help = TntMainMenu1.Add(
      title("Help1", "&Help", "Date|Insert Kurdish/Hijri Shamsi or Gregorian Date."));
  MenuItem& klayout = help.Add(item("Keyboardlayout1", &HelpKLayout1));
  // F1 is set on the item; the HelpKLayout1 action itself has no shortcut.
  klayout.shortcut = ui::Key(vk::F1);
  help.Add(item("Award2", &Award1));
  help.Add(MenuItem::Separator());
  // LanguageMenu runs twice, here and for the popup, and each run appends to languageItems_. That
  // vector therefore holds two entries per language, one for each submenu.
  help.Add(LanguageMenu("Language1"));
  help.Add(MenuItem::Separator());
  MenuItem& about = help.Add(item("About1", &HelpAbout1));
  // Ctrl+F1, beside the plain F1 of the layout help.
  about.shortcut = {vk::F1, kCtrl};

  // The popup's typing and paste items run the same handlers as their twins in the menu bar. Each
  // twin has its own checked flag.
  TntPopupMenu1.Add(item("Show2", &Show1));
  TypeIntoOtherPrograms2 =
      &TntPopupMenu1.Add(runs(title("TypeIntoOtherPrograms2", "&Type into Other Programs", ""),
                              &TForm1::TypeIntoOtherPrograms1Click));
  PasteIntoPreviousProgram2 = &TntPopupMenu1.Add(
      runs(title("PasteIntoPreviousProgram2", "Paste into Previous Program on &Enter", ""),
           &TForm1::PasteIntoPreviousProgram1Click));
  TntPopupMenu1.Add(LanguageMenu("Language2"));
  TntPopupMenu1.Add(MenuItem::Separator());
  // Exit2 shares the FileExit1 action with the File menu's Exit.
  TntPopupMenu1.Add(item("Exit2", &FileExit1));
}

// Builds one radio item per InterfaceLanguages() entry, named from the submenu name, '_' and the
// language code. The first language starts checked. The click lambda and languageItems_ keep each
// language's address, and the check compares addresses with front(), so this relies on
// InterfaceLanguages() handing out the same lasting objects on every call.
std::unique_ptr<ui::MenuItem> TForm1::LanguageMenu(const std::string& name) {
  // Each language by its own name, so that a user who reads only that one
  // finds it.
  auto languages = std::make_unique<ui::MenuItem>(name);
  languages->caption = "&Language";
  languages->hint = "Language|Shows Quvex in English, Sorani or Kurmanji.";
  for (const ui::Language& language : InterfaceLanguages()) {
    auto m = std::make_unique<ui::MenuItem>(name + "_" + std::string(language.code));
    m->caption = std::string(language.name);
    m->radioItem = true;
    m->checked = &language == &InterfaceLanguages().front();
    m->OnClick = [this, &language](ui::MenuItem&) { ChooseLanguage(language, true); };
    // Pairs the language with the item just added, whose address stays fixed because the item
    // lives in its own heap allocation.
    languageItems_.push_back({&language, &languages->Add(std::move(m))});
  }
  return languages;
}

// Lays ToolBar1 over the top 26 pixels and ToolBar2 from 26 down to 64, where the editors begin.
// Each button copies imageIndex and hint from its action at this moment.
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
  // Built by hand for the same reason as the Paste menu item: EditPaste1 has no hint to copy.
  ui::ToolButton paste;
  paste.name = "ToolButton6";
  paste.caption = "&Paste";
  paste.imageIndex = 8;
  paste.hint = "Paste|Inserts Clipboard contents.";
  paste.OnClick = [this] { EditPaste1Execute(); };
  ToolBar1.buttons = {separator("ToolButton1"),
                      button("ToolButton2", &EditCut1),
                      button("ToolButton3", &EditCopy1),
                      button("ToolButton4", &EditCopyUnicode1),
                      paste,
                      button("ToolButton7", &EditUndo1),
                      separator("ToolButton8"),
                      button("ToolButton9", &InsertDate2)};

  ToolBar2.bounds = {0, 26, 580, 38};
  ToolBar2.buttonHeight = 29;
  ToolBar2.showTooltips = true;
  // ToolBar2's only buttons are three separators. The constructor sets ToolBar2 as the container
  // of CB1, CB2 and RadioGroup1.
  ToolBar2.buttons = {separator("ToolButton10"), separator("ToolButton11"),
                      separator("ToolButton12")};
}

}  // namespace quvex
