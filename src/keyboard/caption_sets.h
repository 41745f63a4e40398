// Key captions of the on-screen keyboards: the glyph each key of a US keyboard
// types on one Kurdish layout, on the normal and the shifted layer.
#pragma once

#include <array>
#include <string_view>

#include "textentry/layouts.h"

namespace quvex {

struct CaptionSet {
  // Keys rows 2 to 5: number row, top letter row, home row, bottom row.
  std::array<Glyph, 13> numberRow, numberRowShifted;
  std::array<Glyph, 13> topRow, topRowShifted;
  std::array<Glyph, 11> homeRow, homeRowShifted;
  std::array<Glyph, 10> bottomRow, bottomRowShifted;
};

// The characters of the US keys at each caption position, normal and shifted.
inline constexpr std::string_view kUsKeyRows[4][2] = {
    {"`1234567890-=", "~!@#$%^&*()_+"},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|"},
    {"asdfghjkl;'", "ASDFGHJKL:\""},
    {"zxcvbnm,./", "ZXCVBNM<>?"},
};

namespace caption_detail {
template <std::size_t N>
constexpr std::array<Glyph, N> Row(const Layout& layout, std::string_view keys) {
  std::array<Glyph, N> row{};
  for (std::size_t i = 0; i < N; ++i) row[i] = layout.TypedAlone(keys[i]);
  return row;
}
}  // namespace caption_detail

// Each key shows the glyph it types into an empty editor of the layout; a key
// the layout does not use stays blank (0x20).
constexpr CaptionSet CaptionsOf(const Layout& layout) {
  using caption_detail::Row;
  return {
      .numberRow = Row<13>(layout, kUsKeyRows[0][0]),
      .numberRowShifted = Row<13>(layout, kUsKeyRows[0][1]),
      .topRow = Row<13>(layout, kUsKeyRows[1][0]),
      .topRowShifted = Row<13>(layout, kUsKeyRows[1][1]),
      .homeRow = Row<11>(layout, kUsKeyRows[2][0]),
      .homeRowShifted = Row<11>(layout, kUsKeyRows[2][1]),
      .bottomRow = Row<10>(layout, kUsKeyRows[3][0]),
      .bottomRowShifted = Row<10>(layout, kUsKeyRows[3][1]),
  };
}

inline constexpr CaptionSet kStandardCaptions = CaptionsOf(kStandardLayout);  // TKeyboard
inline constexpr CaptionSet kAliKCaptions = CaptionsOf(kAliKLayout);          // TAliKKeyboard
inline constexpr CaptionSet kLatinCaptions = CaptionsOf(kLatinLayout);        // TUniCodeKeyboard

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
