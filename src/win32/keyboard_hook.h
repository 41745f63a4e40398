// Typing into other programs on Windows: the low-level keyboard and mouse
// hooks, the focus events, and SendInput.
#pragma once

#include <bitset>

#include "platform/platform.h"
#include "win32/win32.h"

namespace quvex::win32 {

// The message that brings a key the hook took to the program's thread, and
// the one that says the focus moved (a click): posted, so that they keep
// their order.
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

  // The posted messages, on the program's thread: a key taken (with the
  // window that had the focus when it came), and a click or a move of the
  // focus.
  void Deliver(WPARAM packed, LPARAM window);
  void FocusMoved();

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK FocusProc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                 LONG child, DWORD thread, DWORD time);
  KeyDecision Key(const KBDLLHOOKSTRUCT& k, WPARAM message);
  // The focus went to another window: what decides keys follows at once, and
  // the run ends in its turn among the keys taken.
  void ForegroundChanged(HWND window);

  // A low-level hook has no data of its own: the one keyboard installed.
  static Win32Keyboard* installed_;

  HWND window_;
  Listener listener_;
  HHOOK keyboard_ = nullptr;
  HHOOK mouse_ = nullptr;
  HWINEVENTHOOK foregroundHook_ = nullptr;
  HWINEVENTHOOK focusHook_ = nullptr;
  DWORD lastEvent_ = 0;  // when a hook last heard input (GetTickCount)
  bool capsLock_ = false;
  // The keys held as the hook heard them: keys it takes for later never
  // reach the system's key state in time for the keys after them.
  std::bitset<256> held_;
  HWND foreground_ = nullptr;  // the window the keys go to, as the hook last saw it
  // What Focused() found for the last window asked about.
  HWND focusedWindow_ = nullptr;
  FocusedProgram focused_;
};

}  // namespace quvex::win32
