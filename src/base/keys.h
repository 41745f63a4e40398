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
inline constexpr VirtualKey F1 = 0x70;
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

}  // namespace quvex
