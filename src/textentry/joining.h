// How a letter joins the glyph before it: the one rule the layout editors
// type by and the Unicode import shapes by.
#pragma once

#include <array>
#include <cstdint>

#include "textentry/glyph_encoding.h"
#include "textentry/layout.h"

namespace quvex {

namespace joining_detail {

inline constexpr std::uint8_t kNoLetter = 0xFF;

// The letter row whose given form a glyph is, for every glyph code.
struct FormIndex {
  std::array<std::uint8_t, 256> isolated{}, final{}, medial{}, initial{};
};

constexpr FormIndex MakeFormIndex() {
  FormIndex x;
  x.isolated.fill(kNoLetter);
  x.final.fill(kNoLetter);
  x.medial.fill(kNoLetter);
  x.initial.fill(kNoLetter);
  for (std::size_t i = 0; i < kLetterForms.size(); ++i) {
    const LetterForms& f = kLetterForms[i];
    const auto row = static_cast<std::uint8_t>(i);
    x.isolated[f.isolated] = row;
    x.final[f.final] = row;
    x.medial[f.medial] = row;
    x.initial[f.initial] = row;
  }
  return x;
}

inline constexpr FormIndex kFormIndex = MakeFormIndex();

}  // namespace joining_detail

// What typing a letter after `previous` (the glyph right of the caret, the
// space at the start of a text) does.
struct LetterJoin {
  Glyph glyph;                 // the letter's glyph
  int previous = -1;           // the previous glyph's new code, or -1 to keep it
  bool takesPrevious = false;  // a ligature: the previous glyph is part of it and goes
};

// After the non-joiner mark (`noJoin`) the previous glyph stays as it is.
constexpr LetterJoin JoinLetter(Letter letter, Glyph previous, bool noJoin) {
  using joining_detail::kFormIndex;
  using joining_detail::kNoLetter;
  // LAM or LAM WITH SMALL V followed by ALEF is one glyph, in the form the
  // LAM had.
  if (letter == Letter::Alef) {
    if (previous == 0xCF) return {0xAF, -1, true};
    if (previous == 0xAE) return {0xB0, -1, true};
    if (previous == 0xD4) return {0xD6, -1, true};
    if (previous == 0xD5) return {0xD7, -1, true};
  }
  const LetterForms& typed = FormsOf(letter);
  Glyph joinsWith = previous;
  int rewritten = -1;
  if (!noJoin) {
    // A final form gains its join forward (medial); an isolated one too
    // (initial).
    if (const std::uint8_t row = kFormIndex.final[previous]; row != kNoLetter) {
      rewritten = kLetterForms[row].medial;
    } else if (const std::uint8_t iso = kFormIndex.isolated[previous]; iso != kNoLetter) {
      rewritten = kLetterForms[iso].initial;
    }
    if (rewritten >= 0) joinsWith = static_cast<Glyph>(rewritten);
  }
  return {kJoinsForward.Contains(joinsWith) ? typed.final : typed.isolated, rewritten, false};
}

namespace joining_detail {

// JoinLetter for every letter after every glyph (joining.cpp).
struct JoinEntry {
  std::uint8_t glyph;
  std::int16_t previous;  // -1 kept, -2 taken into a ligature, or its new code
};
extern const std::array<std::array<JoinEntry, 256>, kLetterCount> kJoinTable;

}  // namespace joining_detail

// The same step in reading order, for text that comes as a whole (the
// import, Paste): each letter joined to the glyph before it as typing joins
// it.
class Joiner {
 public:
  // AE is written as the layout types it; `before` is the glyph the text
  // follows.
  explicit Joiner(LayoutKind layout, Glyph before = kSpace)
      : splitAe_(layout == LayoutKind::StandardRojhelat), previous_(before) {}

  struct Joined {
    Glyph glyph;        // the letter's glyph
    int previous = -1;  // the glyph before it: -1 kept, -2 gone into a ligature, or its new code
    bool nonJoiner = false;  // AE on the Standard layout: a HEH, then the non-joiner mark
  };
  // Inline: the import calls it for every letter.
  Joined AddLetter(Letter letter) {
    const bool split = splitAe_ && letter == Letter::Ae;
    if (split) letter = Letter::Heh;
    Joined out;
    if (noJoin_) {
      const LetterForms& forms = FormsOf(letter);
      out.glyph = kJoinsForward.Contains(previous_) ? forms.final : forms.isolated;
    } else {
      const joining_detail::JoinEntry& j =
          joining_detail::kJoinTable[static_cast<std::size_t>(letter)][previous_];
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
  // A glyph that is no letter. Nothing joins the non-joiner mark, nor a
  // HAMZA written on its own.
  void AddSign(Glyph g) {
    previous_ = g;
    noJoin_ = g == kNonJoiner || g == FormsOf(Letter::Hamza).isolated;
  }

 private:
  bool splitAe_;
  Glyph previous_;
  bool noJoin_ = false;
};

// A space typed after a glyph that joins forward: the glyph without that
// join (medial to final, initial to isolated), or -1 when it has none.
constexpr int Unjoined(Glyph previous) {
  using joining_detail::kFormIndex;
  using joining_detail::kNoLetter;
  if (kMedial.Contains(previous)) {
    const std::uint8_t row = kFormIndex.medial[previous];
    return row == kNoLetter ? -1 : kLetterForms[row].final;
  }
  if (kInitial.Contains(previous)) {
    const std::uint8_t row = kFormIndex.initial[previous];
    return row == kNoLetter ? -1 : kLetterForms[row].isolated;
  }
  return -1;
}

// A letter glyph with its join to the letter before it set or cleared, its
// join forward kept; -1 for a glyph that is no letter.
constexpr int WithJoinBack(Glyph g, bool joined) {
  using joining_detail::kFormIndex;
  using joining_detail::kNoLetter;
  std::uint8_t row = kFormIndex.isolated[g];
  if (row == kNoLetter) row = kFormIndex.final[g];
  if (row == kNoLetter) row = kFormIndex.medial[g];
  if (row == kNoLetter) row = kFormIndex.initial[g];
  if (row == kNoLetter) return -1;
  const LetterForms& f = kLetterForms[row];
  if (kJoinsForward.Contains(g)) return joined ? f.medial : f.initial;
  return joined ? f.final : f.isolated;
}

// The same for the join forward, which only dual-joining letters have; the
// join back is kept.
constexpr int WithJoinForward(Glyph g, bool joined) {
  using joining_detail::kFormIndex;
  using joining_detail::kNoLetter;
  std::uint8_t row = kFormIndex.isolated[g];
  bool back = false;
  if (row == kNoLetter) row = kFormIndex.initial[g];
  if (row == kNoLetter) {
    row = kFormIndex.final[g];
    back = true;
  }
  if (row == kNoLetter) {
    row = kFormIndex.medial[g];
    back = true;
  }
  if (row == kNoLetter) return -1;
  const LetterForms& f = kLetterForms[row];
  if (f.medial == f.final && f.initial == f.isolated) return g;  // joins only back
  // HAMZA's final and medial share a code that joins both ways.
  if (g == f.medial) back = true;
  return back ? (joined ? f.medial : f.final) : (joined ? f.initial : f.isolated);
}

}  // namespace quvex
