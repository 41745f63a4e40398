// Key captions of the on-screen keyboards: the glyph each key of a US keyboard
// types on one Kurdish layout, on the normal and the shifted layer.
#pragma once

#include <array>
#include <string_view>

#include "textentry/glyph_encoding.h"

namespace quvex {

struct CaptionSet {
  // Keys rows 2 to 5: number row, top letter row, home row, bottom row.
  std::array<Glyph, 13> numberRow, numberRowShifted;
  std::array<Glyph, 13> topRow, topRowShifted;
  std::array<Glyph, 11> homeRow, homeRowShifted;
  std::array<Glyph, 10> bottomRow, bottomRowShifted;
};

extern const CaptionSet kStandardCaptions;  // TKeyboard
extern const CaptionSet kAliKCaptions;      // TAliKKeyboard
extern const CaptionSet kLatinCaptions;     // TUniCodeKeyboard

// Shared by all three keyboards.
inline constexpr std::array<std::string_view, 13> kFunctionRow{
    "Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

inline constexpr std::array<std::string_view, 2> kCalculatorRow1{"/", "*"};
inline constexpr std::array<std::string_view, 3> kCalculatorRow2{"7", "8", "9"};
inline constexpr std::array<std::string_view, 3> kCalculatorRow3{"4", "5", "6"};
inline constexpr std::array<std::string_view, 4> kCalculatorRow4{"1", "2", "3", "-"};
inline constexpr std::array<std::string_view, 2> kCalculatorRow5{"0", "."};

inline constexpr std::array<std::string_view, 3> kNumericRow1{"7", "8", "9"};
inline constexpr std::array<std::string_view, 3> kNumericRow2{"4", "5", "6"};
inline constexpr std::array<std::string_view, 3> kNumericRow3{"1", "2", "3"};
inline constexpr std::array<std::string_view, 2> kNumericRow4{"0", "."};

}  // namespace quvex
