// The keyboard as the backend reads it, and the keys it sends.
#pragma once

#include <cstdint>

#include "base/keys.h"
#include "win32/win32.h"

namespace quvex::win32 {

// The modifiers held with the key message being handled (the state the
// message queue had when the key went down, not the keyboard's state now).
inline ShiftState CurrentShift() {
  return {.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
          .alt = (GetKeyState(VK_MENU) & 0x8000) != 0,
          .ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0};
}

// Whether a key is held now.
inline bool Down(int key) {
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// Input Quvex sends carries this mark, so that its own keyboard hook tells
// it from what the user types.
inline constexpr ULONG_PTR kQuvexInput = 0x51565831;  // "QVX1"

// The keys whose scan code comes with the extended prefix: the arrows and
// the six above them, the right Ctrl and Alt, the Windows keys ... without
// it they read as their number-pad twins.
constexpr bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

// A key going down or up, as SendInput takes it: its real scan code (some
// programs ignore keys without one) and the extended flag, both as the
// keyboard gives them unless given.
inline INPUT KeyInput(WORD vk, bool up, bool extended, std::uint16_t scan = 0) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan != 0 ? scan : static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  in.ki.dwExtraInfo = kQuvexInput;
  return in;
}
inline INPUT KeyInput(WORD vk, bool up) {
  return KeyInput(vk, up, IsExtendedKey(vk));
}

}  // namespace quvex::win32
