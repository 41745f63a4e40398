// The main window: toolbars, the three stacked layout editors, the status bar,
// menus and commands, tray icon, hot key and caption-bar button.
//
// Its handlers live in one file per concern: main_window_design.cpp (the
// window's design and start-up), main_window_commands.cpp (commands, menus
// and toolbars), main_window_layout.cpp (layout choice and its persistence),
// main_window_editing.cpp (editing and formatting) and
// main_window_presence.cpp (the other windows, tray, hot key and exit).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "direct/direct_typing.h"
#include "legacy/legacy_text.h"
#include "platform/platform.h"
#include "textentry/shaping_editor.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/editor_control.h"
#include "ui/form.h"
#include "ui/shell_components.h"
#include "ui/translation.h"
#include "unicode/convert.h"

namespace quvex {

class Program;

inline constexpr unsigned AboutCommandId = 666;
inline constexpr int kHotKeyId = 1;
inline constexpr int kToggleHotKeyId = 2;  // Ctrl+Shift+K: typing into other programs
inline constexpr const char* kSettingsKey = "Software\\ORVIMATIC\\Quvex";
inline constexpr const char* kLayoutValue = "Layout";
// REG_DWORD 1 while Quvex types into other programs.
inline constexpr const char* kDirectValue = "TypeIntoOtherPrograms";
// REG_SZ: programs Quvex never types into ("winword.exe; cmd.exe").
inline constexpr const char* kExcludeValue = "DirectModeExclude";
// REG_DWORD options of what Enter does and how the Unicode text is written.
inline constexpr const char* kPasteBackValue = "PasteIntoPreviousProgram";
inline constexpr const char* kEnterUnicodeValue = "EnterCopiesUnicode";
inline constexpr const char* kKurdishDigitsValue = "KurdishDigits";
inline constexpr const char* kScreenDigitsValue = "KurdishDigitsOnScreen";
inline constexpr const char* kPasteTipValue = "PasteTipShown";
// REG_SZ: more window classes that paste with Shift+Insert.
inline constexpr const char* kShiftInsertValue = "PasteWithShiftInsert";
// REG_SZ: the interface's language ("en", "ckb", "ku"); English when missing.
inline constexpr const char* kLanguageValue = "Language";
// REG_DWORD: the calendar's month-name sets (an index in their lists).
inline constexpr const char* kSolarMonthSetValue = "SolarMonthNames";
inline constexpr const char* kGregorianMonthSetValue = "GregorianMonthNames";
// The window classes of consoles and terminals, which paste with Shift+Insert.
inline constexpr std::array<const char*, 5> kShiftInsertClasses{
    "ConsoleWindowClass",             // the Windows console
    "CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    "mintty",                         // Git Bash, Cygwin, MSYS2
    "PuTTY",
    "VirtualConsoleClass",  // ConEmu, Cmder
};
inline constexpr const char* kMakerLine = "ORVIMATIC Corp.";
inline constexpr const char* kMakerWebAddress = "https://orvimatic.example/quvex";

// What the user is told when Ctrl+K cannot be had.
inline constexpr const char* kHotKeyTakenText =
    "Ctrl+K is in use by another program. Bring Quvex back with its icon in the notification area.";
inline constexpr const char* kToggleKeyTakenText =
    "Ctrl+Shift+K is in use by another program. Turn typing into other programs on and off in "
    "the Keyboard menu or with the icon in the notification area.";
inline constexpr const char* kRefusedText =
    "Quvex cannot type into programs that run as administrator.";
inline constexpr const char* kClipboardBusyText =
    "Another program is using the clipboard, so the text was not copied. Try again in a moment.";
inline constexpr const char* kEnterClipboardBusyText =
    "Another program is using the clipboard, so the text stays here. Press Enter again in a "
    "moment.";
inline constexpr const char* kPasteGoneText =
    "The program you came from is no longer there; the text is on the clipboard.";
inline constexpr const char* kPasteNoFocusText =
    "The program you came from did not take the keyboard; the text is on the clipboard.";
inline constexpr const char* kPasteTipText =
    "The text is on the clipboard. Edit > Paste into Previous Program on Enter pastes it for "
    "you.";

// "Standard", "Ali K", "Latin": the layout in a few words.
std::string ShortLayoutName(LayoutKind layout);
// The status bar's word on the layout: "Ali K Layout".
std::u16string PanelText(LayoutKind layout);
// The text with its digits 0-9 as Kurdish (Arabic-Indic) digits.
std::string WithKurdishDigits(std::string_view text);
// Program file names from a list apart by semicolons, commas or spaces, in
// lower case.
std::vector<std::string> ParseProgramList(std::string_view list);

// What installing or removing the fonts for other programs did, in words;
// `error` when something failed.
struct FontSetupMessage {
  std::string text;
  bool error = false;
};
FontSetupMessage DescribeFontSetup(const FontSetupReport& r, bool install,
                                   const ui::Translation& tr = ui::Translation(ui::kEnglish));

// The companion font families the program ships, in alphabetical order.
const std::vector<std::string>& ShippedFontFamilies();

// What the font dialog shows and hands back: the preview's font and the
// entries chosen in its lists.
struct FontChoice {
  Font font;
  int familyIndex = -1;
  std::string family;
  int sizeIndex = -1;
  std::string size;
  int styleIndex = 0;
};

class TForm1 : public ui::Form {
 public:
  explicit TForm1(Program& program);
  ~TForm1() override;

  // Controls, top to bottom.
  ui::ToolBar ToolBar1;
  ui::ToolBar ToolBar2;
  ui::ComboBox CB1;
  ui::ComboBox CB2;
  ui::RadioGroup RadioGroup1;
  ui::EditorControl<TKurd> Kurd1;
  ui::EditorControl<TAliKKurdish> AliKKurdish1;
  ui::EditorControl<TLatinKurdish> LatinKurdish1;
  ui::StatusBar TntStatusBar1;

  // Non-visual parts.
  ui::Timer Timer1;
  ui::Timer Timer2;
  ui::SkinEngine suiSkinEngine1;
  ui::TrayIconComponent ElTrayIcon1;
  ui::HotKey AHMHotKeyHolder1;
  ui::HotKey AHMHotKeyHolder2;  // Ctrl+Shift+K
  ui::CaptionButton BUFormButton1;
  ui::Timer DirectWatch;  // whether the keyboard hook still hears

  // Commands.
  ui::Action FileExit1{"FileExit1"}, EditCut1{"EditCut1"}, EditCopy1{"EditCopy1"},
      EditPaste1{"EditPaste1"}, EditUndo1{"EditUndo1"}, EditSelectAll1{"EditSelectAll1"},
      EditCopyUnicode1{"EditCopyUnicode1"}, InsertDate2{"InsertDate2"}, FormatFont1{"FormatFont1"},
      HelpKLayout1{"HelpKLayout1"}, HelpAbout1{"HelpAbout1"}, Award1{"Award1"}, Show1{"Show1"};
  ui::ActionList ActionList1;
  ui::MainMenu TntMainMenu1;
  ui::PopupMenu TntPopupMenu1;
  // Menu items the program reaches by name.
  ui::MenuItem* StandardRojhelatLayout1 = nullptr;
  ui::MenuItem* AliKLayout1 = nullptr;
  ui::MenuItem* KurdishLatiniBadiniLayout1 = nullptr;
  ui::MenuItem* Paste2 = nullptr;
  ui::MenuItem* PasteLegacy1 = nullptr;               // Paste Legacy Text as, a family each
  ui::MenuItem* ConvertLegacyDocument1 = nullptr;     // in the File menu
  ui::MenuItem* TypeIntoOtherPrograms1 = nullptr;     // in the Keyboard menu
  ui::MenuItem* TypeIntoOtherPrograms2 = nullptr;     // in the notification area's menu
  ui::MenuItem* PasteIntoPreviousProgram1 = nullptr;  // in the Edit menu
  ui::MenuItem* PasteIntoPreviousProgram2 = nullptr;  // in the notification area's menu
  ui::MenuItem* EnterCopiesGlyphText1 = nullptr;
  ui::MenuItem* EnterCopiesUnicodeText1 = nullptr;
  ui::MenuItem* KurdishDigits1 = nullptr;
  ui::MenuItem* KurdishDigitsOnScreen1 = nullptr;
  ui::MenuItem* InstallFonts1 = nullptr;
  ui::MenuItem* RemoveFonts1 = nullptr;
  // REG_DWORD settings beside the layout, per user first; a failure to
  // write stays silent, one to read gives nothing.
  void WriteSetting(const char* name, std::uint32_t value);
  std::optional<std::uint32_t> ReadSetting(const char* name);
  // The interface in another language, at once; `keep` writes the choice.
  void ChooseLanguage(const ui::Language& language, bool keep);
  struct LanguageItem {
    const ui::Language* language;
    ui::MenuItem* item;
  };
  std::vector<LanguageItem> languageItems_;

  std::uint8_t StartupTickCount = 0;

  // Handlers.
  void FormCreate();
  void Timer1Timer();
  void Timer2Timer();
  void StandardRojhelatLayout1Click();
  void AliKLayout1Click();
  void KurdishLatiniBadiniLayout1Click();
  void Kurd1Change();
  void AliKKurdish1Change();
  void LatinKurdish1Change();
  void Kurd1KeyDown(ByteEdit& sender, VirtualKey& key, ShiftState shift);
  void EditCut1Execute();
  void EditCopy1Execute();
  void EditPaste1Execute();
  // Paste of text typed for a legacy font: of the family given, or of the
  // one found with a clear margin (text of no family is pasted as it is).
  void PasteLegacyText(std::optional<LegacyFamily> family);
  void ConvertLegacyDocument1Click();
  void EditUndo1Execute();
  void EditSelectAll1Execute();
  void EditCopyUnicode1Execute();
  void Convert();
  void CB1Change();
  void CB2Change();
  void RadioGroup1Click();
  void InsertDate2Execute();
  void FormatFont1Execute();
  void InstallFonts1Click();
  void RemoveFonts1Click();
  void SayFontSetup(const FontSetupReport& report, bool install);
  // Says at start when the companion fonts cannot be found, and offers the
  // font commands only with fonts beside the program.
  void CheckFonts();
  void HelpKLayout1Execute();
  void HelpAbout1Execute();
  void Award1Execute();
  void Show1Execute();
  void ElTrayIcon1Click();
  void AHMHotKeyHolder1GlobalKeys0KeyDown();
  void BUFormButton1Click();
  void FileExit1Execute();
  void TypeIntoOtherPrograms1Click();
  void PasteIntoPreviousProgram1Click();
  void EnterCopiesGlyphText1Click();
  void EnterCopiesUnicodeText1Click();
  void KurdishDigits1Click();
  void KurdishDigitsOnScreen1Click();
  void AHMHotKeyHolder2GlobalKeys0KeyDown();
  void DirectWatchTimer();
  // Says once, at start, that another program holds the hot key.
  void HotKeyTaken();
  void ToggleKeyTaken();
  void SysCommand(unsigned command) override;
  void CloseBox() override {}  // the main window has no close command

  // What the other windows ask of the main window.
  // Back from a window that stood in its place: normal, shown, in front.
  void ReturnToMain(ui::Form& from);
  // Back from the splash, the About box or the award window.
  void EnableAgain();
  // The text in front of the typed text.
  void InsertInFront(const GlyphString& text);
  LayoutKind ActiveLayout() const;
  ui::GlyphEditorControl& EditorOf(LayoutKind layout);
  const ui::GlyphEditorControl& EditorOf(LayoutKind layout) const {
    return const_cast<TForm1*>(this)->EditorOf(layout);
  }
  // The editor on screen, which holds the text.
  ByteEdit& ShownEditor() { return EditorOf(ActiveLayout()).Edit(); }
  const GlyphString& Text() const { return EditorOf(ActiveLayout()).Edit().Text(); }
  FontChoice CurrentFontChoice() const;
  void ApplyFontChoice(const FontChoice& choice);
  const std::vector<std::string>& FontFamilies() const { return CB1.items; }
  const std::vector<std::string>& FontSizes() const { return CB2.items; }
  void SetSkinActive(bool active) { suiSkinEngine1.SetActive(active); }
  // Ends the program (tray icon and hot key go away).
  void Shutdown();
  // Typing into other programs.
  const DirectTyping& Direct() const { return directTyping_; }
  // How the Unicode text writes its digits.
  DigitStyle Digits() const {
    return KurdishDigits1->checked ? DigitStyle::Kurdish : DigitStyle::Latin;
  }

 private:
  void BuildCommands();
  void BuildMenus();
  void BuildToolBars();
  void RestoreLayout();
  std::vector<std::string> ReadProgramList(const char* name);
  void SetTypingIntoOtherPrograms(bool on, bool keep = true);
  void ShowDirectState();
  KeyboardHook::Listener DirectListener();
  void FocusChanged();
  void Refused();
  void SayRefused();
  // Enter: the text to the clipboard, the window away, and pasted into the
  // program the user came from when that is asked for.
  void SendText();
  void RestoreOptions();
  void CheckLayout(LayoutKind layout);
  ui::MenuItem* LayoutItem(LayoutKind layout) const;
  // The Language submenu of the Help menu and of the notification area's.
  std::unique_ptr<ui::MenuItem> LanguageMenu(const std::string& name);
  void RestoreLanguage();
  void WriteStringSetting(const char* name, std::string_view value);
  // The steps every layout choice takes; the Standard editor copies nothing.
  void ChooseLayout(LayoutKind layout);
  void ShowCheckedEditor();
  void CopyKurd1Font(ui::Control& editor);
  void ClearEditors();

  Program& program_;
  struct OpenKey {
    RegRoot root;
    RegKey key;
  };
  std::vector<OpenKey> settingsKeys_;  // the settings keys, opened at start and kept for the run
  DirectTyping directTyping_{LayoutKind::StandardRojhelat, false};
  std::vector<std::string> excluded_;  // programs typing into other programs leaves alone
  bool refusedSaid_ = false;
  std::optional<bool> restoreDirect_;  // the mode as the last run left it
  bool pasteTipSaid_ = false;          // where the paste option is, said once
};

}  // namespace quvex
