// Typing into other programs on Windows: the low-level keyboard and mouse
// hooks, the focus events, and SendInput.
#pragma once

#include <atomic>
#include <bitset>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "win32/handles.h"
#include "win32/win32.h"

namespace quvex::win32 {

// The message that brings a key the hook took to the program's thread, and
// the one that says the focus moved (a click): posted, so that they keep
// their order.
inline constexpr UINT WM_QUVEX_KEY = WM_APP + 2;
inline constexpr UINT WM_QUVEX_FOCUS = WM_APP + 3;
// Input the sender thread sent was refused.
inline constexpr UINT WM_QUVEX_REFUSED = WM_APP + 4;
// The sender thread sent all it had while the hooks wait to be removed.
inline constexpr UINT WM_QUVEX_SENT = WM_APP + 5;

class Win32Keyboard final : public KeyboardHook {
 public:
  // `window` receives the posted keys and passes them to Deliver.
  explicit Win32Keyboard(HWND window);
  Win32Keyboard(const Win32Keyboard&) = delete;
  Win32Keyboard& operator=(const Win32Keyboard&) = delete;
  ~Win32Keyboard() override;

  bool Install(Listener listener) override;
  void Uninstall() override;
  bool Alive() override;
  FocusedProgram Focused() override;
  // Queued for the sender thread: SendInput waits until every low-level
  // hook (Quvex's own too) has heard each event, and Quvex's thread must be
  // free to hear the user's next key meanwhile.
  bool Send(const TypedInput& input) override;
  std::size_t Unsent() const override { return unsent_; }

  // The posted messages, on the program's thread: a key taken (with the
  // window that had the focus when it came), and a click or a move of the
  // focus.
  void Deliver(WPARAM packed, LPARAM window);
  void FocusMoved();
  void Refused();
  // Removes the hooks once an uninstall waits for nothing more.
  void UnhookIfIdle();

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK FocusProc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                 LONG child, DWORD thread, DWORD time);
  KeyDecision Key(const KBDLLHOOKSTRUCT& k, WPARAM message);
  // The focus went to another window: what decides keys follows at once, and
  // the run ends in its turn among the keys taken.
  void ForegroundChanged(HWND window);

  // The hooks off at once.
  void Unhook();

  // A low-level hook has no data of its own: the one keyboard installed.
  static Win32Keyboard* installed_;

  HWND window_;
  Listener listener_;
  HookHandle keyboard_;
  HookHandle mouse_;
  WinEventHandle foregroundHook_;
  WinEventHandle focusHook_;
  DWORD lastEvent_ = 0;  // when a hook last heard input (GetTickCount)
  bool capsLock_ = false;
  // The keys held as the hook heard them: keys it takes for later never
  // reach the system's key state in time for the keys after them.
  std::bitset<256> held_;
  HWND foreground_ = nullptr;  // the window the keys go to, as the hook last saw it
  // What Focused() found for the last window asked about.
  HWND focusedWindow_ = nullptr;
  FocusedProgram focused_;
  // The sender thread and the input it has still to send, in order.
  void SendLoop();
  std::mutex sendLock_;
  std::condition_variable sendWake_;
  std::deque<std::vector<INPUT>> toSend_;
  std::atomic<std::size_t> unsent_{0};
  // Keys posted and not delivered yet.
  std::size_t posted_ = 0;
  // Uninstalled while keys taken were still to be typed: the hooks stay, so
  // that keys after them keep waiting their turn instead of overtaking them.
  std::atomic<bool> unhookPending_{false};
  bool stopping_ = false;
  std::thread sender_;
};

}  // namespace quvex::win32
