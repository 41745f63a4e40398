// Keys of the whole system and input sent in their place: what typing into
// other programs hears and says.
#pragma once

#include <cstddef>
#include <string>

#include "base/keys.h"

namespace quvex {

// The modifiers held when a key came.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool win = false;
  bool capsLock = false;  // toggled on

  bool operator==(const Modifiers&) const = default;
};

// A key as the system's low-level keyboard hook hears it.
struct SystemKey {
  VirtualKey key = 0;
  bool up = false;
  bool injected = false;  // sent by a program (Quvex's own input among them), not typed
  Modifiers modifiers;

  bool operator==(const SystemKey&) const = default;
};

// The input that types a key into the program with the focus.
struct TypedInput {
  std::size_t backspaces = 0;  // Backspace so many times
  std::u16string text;         // then these characters
  // Or a key passed on as it came: it came while keys taken before it were
  // still to be typed, and must reach the program after them.
  VirtualKey replay = 0;
  bool replayUp = false;

  bool Empty() const { return backspaces == 0 && text.empty() && replay == 0; }
  bool operator==(const TypedInput&) const = default;
};

}  // namespace quvex
