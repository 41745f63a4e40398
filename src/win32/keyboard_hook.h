// Typing into other programs on Windows: the low-level keyboard and mouse
// hooks, the focus events, and SendInput.
#pragma once

#include "platform/platform.h"
#include "win32/win32.h"

namespace quvex::win32 {

// The message that brings a key the hook took to the program's thread, and
// the one that says the focus moved (a click).
inline constexpr UINT WM_QUVEX_KEY = WM_APP + 2;
inline constexpr UINT WM_QUVEX_FOCUS = WM_APP + 3;

class Win32Keyboard final : public KeyboardHook {
 public:
  // `window` receives the posted keys and passes them to Deliver.
  explicit Win32Keyboard(HWND window) : window_(window) {}
  Win32Keyboard(const Win32Keyboard&) = delete;
  Win32Keyboard& operator=(const Win32Keyboard&) = delete;
  ~Win32Keyboard() override { Uninstall(); }

  bool Install(Listener listener) override;
  void Uninstall() override;
  bool Alive() override;
  FocusedProgram Focused() override;
  bool Send(const TypedInput& input) override;

  // The posted messages, on the program's thread.
  void Deliver(WPARAM packed);
  void FocusMoved();

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK FocusProc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                 LONG child, DWORD thread, DWORD time);
  bool Key(const KBDLLHOOKSTRUCT& k, WPARAM message);

  // A low-level hook has no data of its own: the one keyboard installed.
  static Win32Keyboard* installed_;

  HWND window_;
  Listener listener_;
  HHOOK keyboard_ = nullptr;
  HHOOK mouse_ = nullptr;
  HWINEVENTHOOK foreground_ = nullptr;
  HWINEVENTHOOK focus_ = nullptr;
  DWORD lastEvent_ = 0;  // when a hook last heard input (GetTickCount)
  bool capsLock_ = false;
  // What Focused() found for the last window asked about.
  HWND focusedWindow_ = nullptr;
  FocusedProgram focused_;
};

}  // namespace quvex::win32
