#include "win32/keyboard_hook.h"

#include <string>
#include <vector>

#include "win32/gdi.h"
#include "win32/keys.h"

namespace quvex::win32 {
namespace {

// A key taken and what was decided of it, packed into the WPARAM of the
// message that carries it.
constexpr WPARAM kUp = 1u << 8;
constexpr WPARAM kInjected = 1u << 9;
constexpr WPARAM kShift = 1u << 10;
constexpr WPARAM kCtrl = 1u << 11;
constexpr WPARAM kAlt = 1u << 12;
constexpr WPARAM kWin = 1u << 13;
constexpr WPARAM kCaps = 1u << 14;
constexpr WPARAM kExtended = 1u << 15;
constexpr int kDecisionShift = 16;  // 3 bits
constexpr int kScanShift = 19;      // 12 bits

WPARAM Pack(const SystemKey& k, KeyDecision decision) {
  const Modifiers& m = k.modifiers;
  return (k.key & 0xFF) | (k.up ? kUp : 0) | (k.injected ? kInjected : 0) | (m.shift ? kShift : 0) |
         (m.ctrl ? kCtrl : 0) | (m.alt ? kAlt : 0) | (m.win ? kWin : 0) | (m.capsLock ? kCaps : 0) |
         (k.extended ? kExtended : 0) | (static_cast<WPARAM>(decision) << kDecisionShift) |
         (static_cast<WPARAM>(k.scan & 0xFFF) << kScanShift);
}

SystemKey Unpack(WPARAM p) {
  SystemKey k{static_cast<VirtualKey>(p & 0xFF), (p & kUp) != 0, (p & kInjected) != 0,
              Modifiers{.shift = (p & kShift) != 0,
                        .ctrl = (p & kCtrl) != 0,
                        .alt = (p & kAlt) != 0,
                        .win = (p & kWin) != 0,
                        .capsLock = (p & kCaps) != 0}};
  k.extended = (p & kExtended) != 0;
  k.scan = static_cast<std::uint16_t>((p >> kScanShift) & 0xFFF);
  return k;
}

KeyDecision DecisionOf(WPARAM p) {
  return static_cast<KeyDecision>((p >> kDecisionShift) & 7);
}

// The integrity level of a process's token, or -1 when it cannot be read.
long IntegrityOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return -1;
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  long level = -1;
  if (size > 0 && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const DWORD count = *GetSidSubAuthorityCount(label->Label.Sid);
    level = static_cast<long>(*GetSidSubAuthority(label->Label.Sid, count - 1));
  }
  CloseHandle(token);
  return level;
}

INPUT CharInput(wchar_t c, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = c;
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  in.ki.dwExtraInfo = kQuvexInput;
  return in;
}

// The hook names the side of a modifier; a key sent without one (VK_SHIFT)
// counts as the left.
std::size_t SidedKey(VirtualKey key) {
  switch (key) {
    case VK_SHIFT:
      return VK_LSHIFT;
    case VK_CONTROL:
      return VK_LCONTROL;
    case VK_MENU:
      return VK_LMENU;
    default:
      return key;
  }
}

bool IsOwnWindow(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == GetCurrentProcessId();
}

}  // namespace

Win32Keyboard* Win32Keyboard::installed_ = nullptr;

bool Win32Keyboard::Install(Listener listener) {
  Unhook();
  listener_ = std::move(listener);
  installed_ = this;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  keyboard_.Reset(SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, instance, 0));
  mouse_.Reset(SetWindowsHookExW(WH_MOUSE_LL, MouseProc, instance, 0));
  // The focus moving to another window ends a run; these come on this
  // thread, between its messages.
  foregroundHook_.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                        FocusProc, 0, 0,
                                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  focusHook_.Reset(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusProc, 0, 0,
                                   WINEVENT_OUTOFCONTEXT));
  capsLock_ = (GetKeyState(VK_CAPITAL) & 1) != 0;
  held_.reset();
  for (const int k :
       {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN}) {
    held_[static_cast<std::size_t>(k)] = (GetAsyncKeyState(k) & 0x8000) != 0;
  }
  foreground_ = GetForegroundWindow();
  lastEvent_ = GetTickCount();
  focusedWindow_ = nullptr;
  if (!keyboard_) {
    Unhook();
    return false;
  }
  return true;
}

void Win32Keyboard::Uninstall() {
  // The listener stays: keys taken are still in the queue, to be delivered.
  unhookPending_ = true;
  UnhookIfIdle();
}

void Win32Keyboard::UnhookIfIdle() {
  if (unhookPending_ && posted_ == 0 && unsent_ == 0) Unhook();
}

void Win32Keyboard::Unhook() {
  unhookPending_ = false;
  keyboard_.Reset();
  mouse_.Reset();
  foregroundHook_.Reset();
  focusHook_.Reset();
  if (installed_ == this) installed_ = nullptr;
}

bool Win32Keyboard::Alive() {
  // The hooks hear every key and mouse event; input the system had after
  // the last one they heard means Windows dropped them.
  LASTINPUTINFO last{sizeof last, 0};
  if (!keyboard_ || !GetLastInputInfo(&last)) return true;
  return static_cast<LONG>(last.dwTime - lastEvent_) < 1000;
}

LRESULT CALLBACK Win32Keyboard::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  Win32Keyboard* self = installed_;
  if (code == HC_ACTION && self != nullptr &&
      self->Key(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp), wp) != KeyDecision::Pass) {
    return 1;  // taken: the program with the focus never sees it, or later
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

KeyDecision Win32Keyboard::Key(const KBDLLHOOKSTRUCT& k, WPARAM message) {
  lastEvent_ = GetTickCount();
  // Quvex's own input (typed text, keys passed on late) passes at once: it
  // is half the keys the hook hears while the user types.
  if ((k.flags & LLKHF_INJECTED) != 0 && k.dwExtraInfo == kQuvexInput) return KeyDecision::Pass;
  SystemKey key;
  key.key = static_cast<VirtualKey>(k.vkCode & 0xFF);
  key.up = message == WM_KEYUP || message == WM_SYSKEYUP;
  key.injected = (k.flags & LLKHF_INJECTED) != 0;
  key.scan = static_cast<std::uint16_t>(k.scanCode & 0xFFF);
  key.extended = (k.flags & LLKHF_EXTENDED) != 0;
  // The modifiers as the user holds them before this key; Quvex's own input
  // (keys passed on late, typed text) changes nothing the user holds.
  const auto held = [&](int left, int right) {
    return held_[static_cast<std::size_t>(left)] || held_[static_cast<std::size_t>(right)];
  };
  key.modifiers = {.shift = held(VK_LSHIFT, VK_RSHIFT),
                   .ctrl = held(VK_LCONTROL, VK_RCONTROL),
                   .alt = held(VK_LMENU, VK_RMENU),
                   .win = held(VK_LWIN, VK_RWIN),
                   .capsLock = capsLock_};
  if (key.key == VK_CAPITAL && !key.up && !key.injected) capsLock_ = !capsLock_;
  held_[SidedKey(key.key)] = !key.up;
  // The focus may have moved with no event for it (to a window of Quvex's
  // own, which its event leaves out): the key goes where the focus is now.
  // (A key-up goes where its key-down went.)
  if (!key.up) {
    if (HWND now = GetForegroundWindow(); now != foreground_) ForegroundChanged(now);
  }
  KeyDecision decision = KeyDecision::Pass;
  // Decided at once; the typing itself waits for the program's thread.
  try {
    if (listener_.decide) decision = listener_.decide(key);
  } catch (...) {
    decision = KeyDecision::Pass;
  }
  if (decision != KeyDecision::Pass && decision != KeyDecision::Swallow) {
    if (PostMessageW(window_, WM_QUVEX_KEY, Pack(key, decision),
                     reinterpret_cast<LPARAM>(foreground_))) {
      ++posted_;
    }
  }
  return decision;
}

void Win32Keyboard::ForegroundChanged(HWND window) {
  foreground_ = window;
  try {
    if (listener_.focusChanged) listener_.focusChanged();
  } catch (...) {
    // What decides keys stays as it was.
  }
  PostMessageW(window_, WM_QUVEX_FOCUS, 0, 0);
}

LRESULT CALLBACK Win32Keyboard::MouseProc(int code, WPARAM wp, LPARAM lp) {
  if (Win32Keyboard* self = installed_; code == HC_ACTION && self != nullptr) {
    self->lastEvent_ = GetTickCount();
    if (wp == WM_LBUTTONDOWN || wp == WM_RBUTTONDOWN || wp == WM_MBUTTONDOWN) {
      // A click may put the caret anywhere: the run ends, in its turn.
      PostMessageW(self->window_, WM_QUVEX_FOCUS, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void CALLBACK Win32Keyboard::FocusProc(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (Win32Keyboard* self = installed_) self->ForegroundChanged(GetForegroundWindow());
}

void Win32Keyboard::Deliver(WPARAM packed, LPARAM window) {
  if (posted_ > 0) --posted_;
  if (!listener_.taken) return;
  const KeyDecision decision = DecisionOf(packed);
  KeyFocus focus = KeyFocus::Same;  // only what Quvex types asks where it goes
  if (HWND now = decision == KeyDecision::Type ? GetForegroundWindow() : nullptr;
      now != nullptr && now != reinterpret_cast<HWND>(window)) {
    focus = IsOwnWindow(now) ? KeyFocus::Own : KeyFocus::Moved;
  }
  listener_.taken(Unpack(packed), decision, focus);
  UnhookIfIdle();
}

void Win32Keyboard::FocusMoved() {
  focusedWindow_ = nullptr;  // ask again
  if (listener_.focusMoved) listener_.focusMoved();
}

FocusedProgram Win32Keyboard::Focused() {
  HWND window = GetForegroundWindow();
  if (window == focusedWindow_ && window != nullptr) return focused_;
  focusedWindow_ = window;
  focused_ = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) {
    focused_.own = true;
    return focused_;
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) {
    // A process Quvex may not even look at runs with more rights than it.
    focused_.refuses = pid != 0 && GetLastError() == ERROR_ACCESS_DENIED;
    return focused_;
  }
  std::wstring path(MAX_PATH, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
    path.resize(size);
    focused_.file = Utf8(path.substr(path.find_last_of(L"\\/") + 1));
  }
  // Windows refuses input sent to a program of a higher integrity level.
  const long theirs = IntegrityOf(process);
  const long ours = IntegrityOf(GetCurrentProcess());
  focused_.refuses = ours >= 0 && (theirs < 0 || theirs > ours);
  CloseHandle(process);
  return focused_;
}

bool Win32Keyboard::Send(const TypedInput& input) {
  std::vector<INPUT> events;
  // Keys passed on late go as they came: their scan code, and the extended
  // flag that tells an arrow from its number-pad twin.
  for (const SystemKey& k : input.replay) {
    events.push_back(KeyInput(static_cast<WORD>(k.key), k.up, k.extended, k.scan));
  }
  for (std::size_t i = 0; i < input.backspaces; ++i) {
    events.push_back(KeyInput(VK_BACK, false));
    events.push_back(KeyInput(VK_BACK, true));
  }
  for (const char16_t c : input.text) {
    events.push_back(CharInput(static_cast<wchar_t>(c), false));
    events.push_back(CharInput(static_cast<wchar_t>(c), true));
  }
  if (events.empty()) return true;
  {
    const std::lock_guard lock(sendLock_);
    toSend_.push_back(std::move(events));
    ++unsent_;
  }
  sendWake_.notify_one();
  return true;
}

Win32Keyboard::Win32Keyboard(HWND window) : window_(window), sender_([this] { SendLoop(); }) {}

Win32Keyboard::~Win32Keyboard() {
  Unhook();
  {
    const std::lock_guard lock(sendLock_);
    stopping_ = true;
  }
  sendWake_.notify_one();
  sender_.join();
}

void Win32Keyboard::SendLoop() {
  for (;;) {
    std::vector<INPUT> events;
    {
      std::unique_lock lock(sendLock_);
      sendWake_.wait(lock, [&] { return stopping_ || !toSend_.empty(); });
      if (toSend_.empty()) return;  // stopping, and all sent
      events = std::move(toSend_.front());
      toSend_.pop_front();
    }
    const UINT sent =
        SendInput(static_cast<UINT>(events.size()), events.data(), static_cast<int>(sizeof(INPUT)));
    if (sent != events.size()) PostMessageW(window_, WM_QUVEX_REFUSED, 0, 0);
    if (--unsent_ == 0 && unhookPending_) PostMessageW(window_, WM_QUVEX_SENT, 0, 0);
  }
}

void Win32Keyboard::Refused() {
  if (listener_.refused) listener_.refused();
}

}  // namespace quvex::win32
