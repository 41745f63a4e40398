/*
 * Drives a ByteEdit the way keystrokes would: each step is a key-down through PressKey, then,
 * where the key types a character, that character through TypeChar with the same shift state.
 */
#include "textentry/key_script.h"

#include <cstdint>

namespace quvex {

bool PressNamedKey(ByteEdit& edit, std::string_view name) {
  struct NamedKey {
    std::string_view name;
    VirtualKey key;
    ShiftState shift;
    int ch;  // -1: the key types no character
  };
  static constexpr NamedKey kKeys[] = {
      {"shift+space", vk::Space, kShift, ' '}, {"backspace", vk::Back, kNoShift, 8},
      {"delete", vk::Delete, kNoShift, -1},    {"home", vk::Home, kNoShift, -1},
      {"end", vk::End, kNoShift, -1},          {"left", vk::Left, kNoShift, -1},
      {"right", vk::Right, kNoShift, -1},      {"enter", vk::Return, kNoShift, 13},
      {"esc", vk::Escape, kNoShift, 27},       {"tab", vk::Tab, kNoShift, 9},
      {"shift+left", vk::Left, kShift, -1},    {"shift+right", vk::Right, kShift, -1},
      {"shift+home", vk::Home, kShift, -1},    {"shift+end", vk::End, kShift, -1},
  };
  for (const NamedKey& k : kKeys) {
    if (k.name != name) continue;
    edit.PressKey(k.key, k.shift);
    // Only entries with a character code also get TypeChar; Delete, Home, End and the arrow keys
    // stop at the key-down.
    if (k.ch >= 0) edit.TypeChar(static_cast<std::uint8_t>(k.ch), k.shift);
    return true;
  }
  return false;
}

void TypeText(ByteEdit& edit, std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    KeyStroke stroke{};
    ShiftState shift = kNoShift;
    // A byte UsKeyFor finds no key for is still typed, unshifted and without a key-down.
    if (UsKeyFor(ch, stroke)) {
      shift = stroke.shift ? kShift : kNoShift;
      edit.PressKey(stroke.key, shift);
    }
    edit.TypeChar(ch, shift);
  }
}

}  // namespace quvex
