// The keyboard as the backend reads it.
#pragma once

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

}  // namespace quvex::win32
