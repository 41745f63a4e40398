/*
 * Fills kJoinTable at compile time with JoinLetter's answer for every letter after every glyph
 * code, so Joiner::AddLetter makes one lookup per letter.
 */
#include "textentry/joining.h"

#include <array>
#include <cstdint>

namespace quvex {
namespace joining_detail {

constexpr std::array<std::array<JoinEntry, 256>, kLetterCount> MakeJoinTable() {
  std::array<std::array<JoinEntry, 256>, kLetterCount> t{};
  for (std::size_t l = 0; l < kLetterCount; ++l) {
    for (std::size_t g = 0; g < 256; ++g) {
      const LetterJoin j = JoinLetter(static_cast<Letter>(l), static_cast<Glyph>(g), false);
      // takesPrevious is folded into `previous` as -2, since JoinLetter otherwise gives only -1 or
      // a glyph code.
      t[l][g] = {j.glyph, static_cast<std::int16_t>(j.takesPrevious ? -2 : j.previous)};
    }
  }
  return t;
}

constinit const std::array<std::array<JoinEntry, 256>, kLetterCount> kJoinTable = MakeJoinTable();

}  // namespace joining_detail
}  // namespace quvex
