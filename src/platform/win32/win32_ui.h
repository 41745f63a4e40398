// The native face of the model: one window per form, one child window per
// control, kept in step with the model after every message; user input goes
// back to the model as calls on it.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/win32/win32_services.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex::win32 {

inline constexpr const char* kMainWindowClass = "QuvexMainWindow";
inline constexpr const char* kShowMessageName = "Quvex.ShowMainWindow";

class Backend {
 public:
  Backend(HINSTANCE instance, Program& program, Win32Tray& tray, HICON icon);
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Creates the native windows of every form.
  void CreateWindows();
  // Model to screen: only what changed is touched.
  void Sync();
  // Runs the message loop until the program ends.
  int Run();

  HWND MainWindow() const;
  LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT KeyboardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  struct ControlPeer {
    ui::Control* control = nullptr;
    HWND hwnd = nullptr;
    std::vector<HWND> radios;  // a radio group's buttons
    std::string text;          // what was last put on screen
    std::vector<std::string> items;
    int index = -2;
    bool visible = true;
    bool enabled = true;
    Font font;
    bool fontSet = false;
    Rect bounds{-1, -1, -1, -1};
  };
  struct FormPeer {
    ui::Form* form = nullptr;
    HWND hwnd = nullptr;
    std::vector<ControlPeer> controls;
    std::vector<std::pair<TKeyboard*, HWND>> keyboards;
    std::vector<std::string> keyboardLook;
    std::string caption;  // what the title bar shows
    bool visible = false;
    bool enabled = true;
    ui::WindowState state = ui::WindowState::Normal;
    ui::Control* lastFocus = nullptr;
  };

  void CreateForm(ui::Form& form, bool main);
  void CreateControl(FormPeer& peer, ui::Control& control);
  void CreateMainExtras(FormPeer& peer);
  HMENU BuildMenu(const std::vector<std::unique_ptr<ui::MenuItem>>& items, bool popup);
  void SyncForm(FormPeer& peer);
  void SyncControl(FormPeer& peer, ControlPeer& c);
  void SyncMenus();
  void SyncSystemMenu();
  Rect ScreenBounds(const ui::Control& c) const;
  FormPeer* PeerOf(HWND hwnd);
  ControlPeer* ControlOf(HWND hwnd);
  void Guard(const std::function<void()>& f) { program_.app.Guard(f); }
  void OnCommand(FormPeer& peer, WPARAM wp, LPARAM lp);
  void ShowTrayMenu();
  void PaintEditor(HWND hwnd, ui::GlyphEditorControl& editor);
  void DrawButton(const DRAWITEMSTRUCT& di, const ui::Button& button);
  std::size_t EditorHit(HWND hwnd, ui::GlyphEditorControl& editor, int x);
  void PaintKeyboard(HWND hwnd, TKeyboard& kb);
  void PaintPicture(HWND hwnd, const std::string& picture);
  void HoverHint(HWND hwnd);
  // The extra button in the main window's title bar, in window coordinates.
  RECT CaptionButtonRect(HWND hwnd) const;
  void PaintCaptionButton(HWND hwnd, bool pressed);
  bool OnCaptionButton(HWND hwnd, LPARAM screenPoint) const;

  HINSTANCE instance_;
  Program& program_;
  Win32Tray& tray_;
  HICON icon_;
  HBRUSH skinBrush_;
  std::vector<std::unique_ptr<FormPeer>> forms_;
  std::map<HWND, FormPeer*> formByHwnd_;
  std::map<HWND, std::pair<FormPeer*, std::size_t>> controlByHwnd_;
  std::map<UINT, ui::MenuItem*> menuItems_;
  std::map<UINT, ui::ToolButton*> toolButtons_;
  HMENU mainMenu_ = nullptr;
  HMENU trayMenu_ = nullptr;
  HWND toolbar_ = nullptr;
  void* images_ = nullptr;  // HIMAGELIST of the 16 x 16 pictures
  HWND statusBar_ = nullptr;
  HWND statusTip_ = nullptr;
  std::string statusTipText_;
  std::vector<std::u16string> panelTexts_;
  std::vector<std::pair<UINT, bool>> menuState_;
  std::vector<ui::SystemMenuEntry> systemMenu_;
  HWND hovered_ = nullptr;
  UINT showMessage_ = 0;
  UINT taskbarCreated_ = 0;
  std::size_t editorAnchor_ = 0;
  bool captionPressed_ = false;
};

}  // namespace quvex::win32
