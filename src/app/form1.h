// The main window: toolbars, the three stacked layout editors, the status bar,
// menus and commands, tray icon, hot key and caption-bar button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "textentry/shaping_editor.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

inline constexpr unsigned AboutCommandId = 666;
inline constexpr int kHotKeyId = 1;
inline constexpr const char* kSettingsKey = "Software\\ORVIMATIC\\Quvex";
inline constexpr const char* kLayoutValue = "Layout";
inline constexpr const char* kMakerLine = "ORVIMATIC Corp.";
inline constexpr const char* kMakerWebAddress = "https://orvimatic.example/quvex";

// The companion font families the program ships, in alphabetical order.
const std::vector<std::string>& ShippedFontFamilies();

// The notification-area icon.
struct TrayIconComponent {
  bool active = false;
  std::string tooltip;
  ui::PopupMenu* popup = nullptr;
  std::function<void()> OnClick;
};

// One system-wide hot key (toolkit shortcut code 16459: Ctrl+K).
struct HotKeyHolder {
  int shortCut = 0x4000 | 0x4B;
  std::function<void()> OnKeyDown;
};

// The extra button in the title bar.
struct CaptionButton {
  bool visible = true;
  int rightOffset = 24;
  int pictureWidth = 17;
  int pictureHeight = 19;
  ui::PopupMenu* popup = nullptr;
  std::function<void()> OnClick;
};

struct FlatHint {
  Font font;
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
  ui::UnicodeEdit Unicode1;

  // Non-visual parts.
  ui::Timer Timer1;
  ui::Timer Timer2;
  ui::SkinEngine suiSkinEngine1;
  TrayIconComponent ElTrayIcon1;
  HotKeyHolder AHMHotKeyHolder1;
  CaptionButton BUFormButton1;
  FlatHint FlatHint1;
  int imageListCount = 30;  // ImageList1: 16 x 16 pictures

  // Commands.
  ui::Action FileExit1{"FileExit1"}, EditCut1{"EditCut1"}, EditCopy1{"EditCopy1"},
      EditPaste1{"EditPaste1"}, EditUndo1{"EditUndo1"}, EditSelectAll1{"EditSelectAll1"},
      EditCopyUnicode1{"EditCopyUnicode1"}, InsertDate2{"InsertDate2"},
      FormatFont1{"FormatFont1"}, HelpKLayout1{"HelpKLayout1"}, HelpAbout1{"HelpAbout1"},
      Award1{"Award1"}, Show1{"Show1"};
  ui::ActionList ActionList1;
  ui::MainMenu TntMainMenu1;
  ui::PopupMenu TntPopupMenu1;
  // Menu items the program reaches by name.
  ui::MenuItem* StandardRojhelatLayout1 = nullptr;
  ui::MenuItem* AliKLayout1 = nullptr;
  ui::MenuItem* KurdishLatiniBadiniLayout1 = nullptr;
  ui::MenuItem* Paste2 = nullptr;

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
  void EditUndo1Execute();
  void EditSelectAll1Execute();
  void EditCopyUnicode1Execute();
  void Convert();
  void CB1Change();
  void CB2Change();
  void RadioGroup1Click();
  void InsertDate2Execute();
  void FormatFont1Execute();
  void HelpKLayout1Execute();
  void HelpAbout1Execute();
  void Award1Execute();
  void Show1Execute();
  void ElTrayIcon1Click();
  void AHMHotKeyHolder1GlobalKeys0KeyDown();
  void BUFormButton1Click();
  void FileExit1Execute();
  void SysCommand(unsigned command) override;
  void CloseBox() override {}  // the main window has no close command

  // User input on the non-visual parts, as the platform reports it.
  void TrayLeftClick();
  void TrayRightClick();
  void HotKeyPressed(int id);
  void CaptionButtonLeftClick();
  void CaptionButtonRightClick();

  // The editor of the active layout.
  ByteEdit& ShownEditor();
  // Ends the program (tray icon and hot key go away).
  void Shutdown();

 private:
  void BuildCommands();
  void BuildMenus();
  void BuildToolBars();
  void RestoreLayout();
  void WriteLayout(std::uint32_t value);
  void CheckLayout(ui::MenuItem* item);
  // The steps every layout choice takes; the Standard editor copies nothing.
  void ChooseLayout(ui::MenuItem* item, ui::GlyphEditorControl& editor,
                    std::u16string_view panelText, std::uint32_t value);
  void ShowCheckedEditor();
  void CopyKurd1Font(ui::Control& editor);

  Program& program_;
  struct OpenKey {
    RegRoot root;
    RegKey key;
  };
  std::vector<OpenKey> settingsKeys_;  // SettingsRegistry: kept open for the run
};

}  // namespace quvex
