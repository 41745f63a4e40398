// The Win32 backend: native windows for the forms of the widget model, the
// message loop, and the menus and messages that belong to the program as a
// whole (tray icon, hot keys, a second start).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/application.h"
#include "ui/commands.h"
#include "win32/gdi.h"
#include "win32/win32.h"

namespace quvex::win32 {

class FormPeer;

inline constexpr const char* kMainWindowClass = "QuvexMainWindow";
inline constexpr const char* kFormClass = "QuvexForm";
inline constexpr const char* kShowMessageName = "Quvex.ShowMainWindow";
// Posted to the main window by the installer and uninstaller: the program
// ends as File > Exit ends it, without asking.
inline constexpr const char* kExitMessageName = "Quvex.Exit";

class Backend {
 public:
  Backend(HINSTANCE instance, ui::Application& app, HICON icon);
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  ~Backend();

  // Creates the native windows of every form.
  void CreateWindows();
  // Model to screen: only what changed is touched.
  void Sync();
  // Runs the message loop until the program ends.
  int Run();
  HWND MainWindow() const;

  // Messages of the program as a whole, as the service window receives them.
  void HotKeyPressed(int id);
  void TrayNotify(LPARAM event);
  void Reopen();
  UINT ExitMessage() const { return exitMessage_; }

  // Shared with the forms and their controls.
  HINSTANCE Instance() const { return instance_; }
  HICON Icon() const { return icon_; }
  // The toolbar and menu pictures drawn for the dpi (16, 24 or 32 pixels).
  HIMAGELIST Images(int dpi);
  ui::Application& App() const { return app_; }
  void Guard(const std::function<void()>& handler) const { app_.Guard(handler); }
  // The form's background: the skin's colour while the skin is on.
  HBRUSH Background(const ui::Form& form) const;
  // A menu of the model as a native menu, built once; item ids are unique.
  HMENU MenuOf(const std::vector<std::unique_ptr<ui::MenuItem>>& items, bool popup);
  HMENU PopupOf(ui::PopupMenu& menu);
  ui::MenuItem* MenuItemOf(UINT id) const;
  // Opens a popup menu at a screen point, owned by a window.
  void TrackPopup(ui::PopupMenu& menu, HWND owner, POINT at);
  // The form a window of the program belongs to, or null.
  FormPeer* FormOf(HWND hwnd) const;

 private:
  void SyncMenus();
  void RegisterClasses();

  HINSTANCE instance_;
  ui::Application& app_;
  HICON icon_;
  GdiObject<HBRUSH> skinBrush_;
  std::map<int, HIMAGELIST> images_;  // by picture size
  std::vector<std::unique_ptr<FormPeer>> forms_;
  ATOM formClass_ = 0;
  ATOM mainClass_ = 0;
  struct NativeItem {
    HMENU root;
    ui::MenuItem* item;
    std::pair<bool, bool> shown;  // checked, enabled as last set
  };
  std::map<UINT, NativeItem> menuItems_;
  std::map<const void*, HMENU> menus_;
  HMENU building_ = nullptr;  // the root menu while one is built
  HWND focus_ = nullptr;      // the native focus as last seen
  UINT showMessage_ = 0;
  UINT exitMessage_ = 0;
};

}  // namespace quvex::win32
