// The Win32 backend: native windows for the forms of the widget model, the
// message loop, and the menus and messages that belong to the program as a
// whole (tray icon, hot keys, a second start).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
  // After the windows were made again for another language: the main
  // window is a new one.
  std::function<void()> OnRebuilt;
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
  // Menus the program draws itself (a Kurdish interface whose system menu
  // font lacks the letters): false for any other item.
  bool MeasureMenuItem(MEASUREITEMSTRUCT& item, int dpi) const;
  bool DrawMenuItem(const DRAWITEMSTRUCT& item, int dpi);
  // WM_MENUCHAR: the item of a drawn menu with that letter.
  LRESULT MenuChar(wchar_t ch, HMENU menu) const;
  // The form a window of the program belongs to, or null.
  FormPeer* FormOf(HWND hwnd) const;

 private:
  void SyncMenus();
  void RegisterClasses();
  void Rebuild();
  struct DrawnMenuItem {
    std::wstring text;      // with its '&'
    std::wstring shortcut;  // "Ctrl+V"
    int image = -1;
    bool bar = false;  // a title of the menu bar
  };
  bool MenusNeedDrawing() const;
  UINT Drawn() const;
  // What AppendMenu takes as the item's text: the text itself, or the data of
  // an item the program draws.
  LPCWSTR DrawnText(std::wstring text, std::wstring shortcut, int image, bool bar, LPCWSTR plain);
  const DrawnMenuItem* DrawnItemOf(ULONG_PTR data) const;
  HFONT MenuFont(int dpi) const;

  HINSTANCE instance_;
  ui::Application& app_;
  HICON icon_;
  GdiObject<HBRUSH> skinBrush_;
  std::map<std::pair<int, bool>, HIMAGELIST> images_;  // by picture size, mirrored or not
  std::vector<std::unique_ptr<FormPeer>> forms_;
  ATOM formClass_ = 0;
  ATOM mainClass_ = 0;
  struct NativeItem {
    HMENU root;
    ui::MenuItem* item;
    std::pair<bool, bool> shown;  // checked, enabled as last set
  };
  std::map<UINT, NativeItem> menuItems_;
  std::optional<std::uint64_t> menusSeen_;  // the commands' mark when the menus last followed it
  std::map<const void*, HMENU> menus_;
  std::vector<HMENU> rootMenus_;
  bool drawnMenus_ = false;
  std::vector<std::unique_ptr<DrawnMenuItem>> drawn_;
  unsigned languageEpoch_ = 0;
  HMENU building_ = nullptr;  // the root menu while one is built
  HWND focus_ = nullptr;      // the native focus as last seen
  UINT showMessage_ = 0;
  UINT exitMessage_ = 0;
};

}  // namespace quvex::win32
