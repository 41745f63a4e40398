#include "textentry/joining.h"

#include <array>
#include <cstdint>

namespace quvex {
namespace {

// JoinLetter for every letter after every glyph.
struct JoinEntry {
  std::uint8_t glyph;
  std::int16_t previous;  // -1 kept, -2 taken into a ligature, or its new code
};

constexpr std::array<std::array<JoinEntry, 256>, kLetterCount> MakeJoinTable() {
  std::array<std::array<JoinEntry, 256>, kLetterCount> t{};
  for (std::size_t l = 0; l < kLetterCount; ++l) {
    for (std::size_t g = 0; g < 256; ++g) {
      const LetterJoin j = JoinLetter(static_cast<Letter>(l), static_cast<Glyph>(g), false);
      t[l][g] = {j.glyph, static_cast<std::int16_t>(j.takesPrevious ? -2 : j.previous)};
    }
  }
  return t;
}

constexpr auto kJoinTable = MakeJoinTable();

}  // namespace

Joiner::Joined Joiner::AddLetter(Letter letter) {
  const bool split = splitAe_ && letter == Letter::Ae;
  if (split) letter = Letter::Heh;
  Joined out;
  if (noJoin_) {
    const LetterForms& forms = FormsOf(letter);
    out.glyph = kJoinsForward.Contains(previous_) ? forms.final : forms.isolated;
  } else {
    const JoinEntry& j = kJoinTable[static_cast<std::size_t>(letter)][previous_];
    out.glyph = j.glyph;
    out.previous = j.previous;
  }
  previous_ = out.glyph;
  noJoin_ = false;
  if (split) {
    out.nonJoiner = true;
    AddSign(kNonJoiner);
  }
  return out;
}

}  // namespace quvex
