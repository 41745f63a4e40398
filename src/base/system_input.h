// Keys of the whole system and input sent in their place: what typing into
// other programs hears and says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  bool injected = false;   // sent by a program (Quvex's own input among them), not typed
  Modifiers modifiers;     // as the user holds them when the key comes
  std::uint16_t scan = 0;  // the keyboard's scan code
  bool extended = false;   // an extended key: the arrows, Home, Delete ... right Ctrl and Alt

  bool operator==(const SystemKey&) const = default;
};

// What becomes of a key as it happens.
enum class KeyDecision : std::uint8_t {
  Pass,     // it reaches the program with the focus now
  Type,     // taken: Quvex types it in its turn
  Replay,   // taken: passed on in its turn, after the keys taken before it
  Toggle,   // the chord that switches typing into other programs: in its turn
  Swallow,  // the key-up of a key Quvex typed: nobody sees it
};

// Where the focus is when a key's turn comes, beside where it was when the
// key came.
enum class KeyFocus : std::uint8_t {
  Same,   // the same window
  Own,    // one of Quvex's own windows now
  Moved,  // another program's window
};

// The input that types a key into the program with the focus.
struct TypedInput {
  std::size_t backspaces = 0;  // Backspace so many times
  std::u16string text;         // then these characters
  // Or keys passed on as they came, after the keys taken before them.
  std::vector<SystemKey> replay;
  // Or the toggle chord's turn: typing into other programs switches.
  bool toggle = false;

  bool Empty() const { return backspaces == 0 && text.empty() && replay.empty() && !toggle; }
  bool operator==(const TypedInput&) const = default;
};

}  // namespace quvex
