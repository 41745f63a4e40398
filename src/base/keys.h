// Virtual-key codes and shift states as the platform reports key-downs.
#pragma once

#include <cstdint>

namespace quvex {

using VirtualKey = std::uint16_t;

namespace vk {
inline constexpr VirtualKey Back = 0x08;
inline constexpr VirtualKey Tab = 0x09;
inline constexpr VirtualKey Return = 0x0D;
inline constexpr VirtualKey Shift = 0x10;
inline constexpr VirtualKey Control = 0x11;
inline constexpr VirtualKey Menu = 0x12;  // Alt
inline constexpr VirtualKey Capital = 0x14;
inline constexpr VirtualKey Escape = 0x1B;
inline constexpr VirtualKey Space = 0x20;
inline constexpr VirtualKey End = 0x23;
inline constexpr VirtualKey Home = 0x24;
inline constexpr VirtualKey Left = 0x25;
inline constexpr VirtualKey Up = 0x26;
inline constexpr VirtualKey Right = 0x27;
inline constexpr VirtualKey Down = 0x28;
inline constexpr VirtualKey Insert = 0x2D;
inline constexpr VirtualKey Delete = 0x2E;
inline constexpr VirtualKey LWin = 0x5B;
inline constexpr VirtualKey RWin = 0x5C;
inline constexpr VirtualKey Numpad0 = 0x60;
inline constexpr VirtualKey F1 = 0x70;
inline constexpr VirtualKey LShift = 0xA0;
inline constexpr VirtualKey RShift = 0xA1;
inline constexpr VirtualKey LControl = 0xA2;
inline constexpr VirtualKey RControl = 0xA3;
inline constexpr VirtualKey LMenu = 0xA4;
inline constexpr VirtualKey RMenu = 0xA5;
}  // namespace vk

// Modifier keys held during a key-down.
struct ShiftState {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;

  bool operator==(const ShiftState&) const = default;
  bool OnlyShift() const { return shift && !alt && !ctrl; }
};

inline constexpr ShiftState kNoShift{};
inline constexpr ShiftState kShift{.shift = true};
inline constexpr ShiftState kCtrl{.ctrl = true};

// The key of a US keyboard that types a character, if there is one.
struct KeyStroke {
  VirtualKey key;
  bool shift;
};

constexpr bool UsKeyFor(unsigned char ch, KeyStroke& out) {
  if (ch >= 'a' && ch <= 'z') {
    out = {static_cast<VirtualKey>(ch - 'a' + 'A'), false};
    return true;
  }
  if (ch >= 'A' && ch <= 'Z') {
    out = {ch, true};
    return true;
  }
  if (ch >= '0' && ch <= '9') {
    out = {ch, false};
    return true;
  }
  if (ch == ' ') {
    out = {vk::Space, false};
    return true;
  }
  // Punctuation: the OEM key and whether Shift is needed.
  constexpr struct {
    char normal, shifted;
    VirtualKey key;
  } kOem[] = {
      {'`', '~', 0xC0}, {'-', '_', 0xBD},  {'=', '+', 0xBB}, {'[', '{', 0xDB},
      {']', '}', 0xDD}, {'\\', '|', 0xDC}, {';', ':', 0xBA}, {'\'', '"', 0xDE},
      {',', '<', 0xBC}, {'.', '>', 0xBE},  {'/', '?', 0xBF},
  };
  for (const auto& k : kOem) {
    if (ch == static_cast<unsigned char>(k.normal)) {
      out = {k.key, false};
      return true;
    }
    if (ch == static_cast<unsigned char>(k.shifted)) {
      out = {k.key, true};
      return true;
    }
  }
  constexpr char kShiftedDigits[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d) {
    if (ch == static_cast<unsigned char>(kShiftedDigits[d])) {
      out = {static_cast<VirtualKey>('0' + d), true};
      return true;
    }
  }
  return false;
}

// The character a key types on a US keyboard, with Shift (and Caps Lock,
// which turns letters only), or 0 for a key that types none. The layouts lie
// on the keys as a US keyboard names them.
constexpr unsigned char UsCharFor(VirtualKey key, bool shift, bool capsLock = false) {
  if (key >= 'A' && key <= 'Z') {
    return static_cast<unsigned char>(shift != capsLock ? key : key - 'A' + 'a');
  }
  if (key >= '0' && key <= '9') {
    constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    return static_cast<unsigned char>(shift ? kShiftedDigits[key - '0'] : key);
  }
  if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) {
    return static_cast<unsigned char>('0' + (key - vk::Numpad0));
  }
  switch (key) {
    case vk::Space:
      return ' ';
    case 0x6A:  // the number pad's operators
      return '*';
    case 0x6B:
      return '+';
    case 0x6D:
      return '-';
    case 0x6E:
      return '.';
    case 0x6F:
      return '/';
    default:
      break;
  }
  for (unsigned c = 0x20; c < 0x7F; ++c) {
    KeyStroke stroke{};
    if (c >= 'A' && c <= 'Z') continue;
    if (UsKeyFor(static_cast<unsigned char>(c), stroke) && stroke.key == key &&
        stroke.shift == shift) {
      return static_cast<unsigned char>(c);
    }
  }
  return 0;
}

}  // namespace quvex
