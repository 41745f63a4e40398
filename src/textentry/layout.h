// The data of one keyboard layout, and first-match lookups over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textentry/glyph_encoding.h"

namespace quvex {

struct LetterKey {
  char key;
  Letter letter;
};

struct KeyGlyph {
  char key;
  Glyph glyph;
};

inline constexpr std::size_t kMaxLetterKeys = 48;

class Layout {
 public:
  template <std::size_t N, std::size_t B, std::size_t P>
  constexpr Layout(std::string_view name, char alefKey, const std::array<LetterKey, N>& letters,
                   const std::array<KeyGlyph, B>& brackets,
                   const std::array<KeyGlyph, P>& punctuation, std::string_view defaultText)
      : name_(name), alefKey_(static_cast<unsigned char>(alefKey)), defaultText_(defaultText) {
    static_assert(N <= kMaxLetterKeys);
    byKey_.fill(kNone);
    byIsolated_.fill(kNone);
    byFinal_.fill(kNone);
    byMedial_.fill(kNone);
    byInitial_.fill(kNone);
    bracket_.fill(-1);
    punctuation_.fill(-1);
    for (std::size_t i = N; i-- > 0;) {  // backwards, so the first entry wins
      const LetterForms& f = FormsOf(letters[i].letter);
      const auto idx = static_cast<std::uint8_t>(i);
      letters_[i] = letters[i];
      byKey_[static_cast<unsigned char>(letters[i].key)] = idx;
      byIsolated_[f.isolated] = idx;
      byFinal_[f.final] = idx;
      byMedial_[f.medial] = idx;
      byInitial_[f.initial] = idx;
    }
    for (std::size_t i = B; i-- > 0;) bracket_[Index(brackets[i].key)] = brackets[i].glyph;
    for (std::size_t i = P; i-- > 0;) {
      punctuation_[Index(punctuation[i].key)] = punctuation[i].glyph;
    }
  }

  static constexpr std::uint8_t kNone = 0xFF;

  constexpr std::string_view Name() const { return name_; }
  constexpr std::uint8_t AlefKey() const { return alefKey_; }
  constexpr const LetterForms& FormsAt(std::uint8_t i) const { return FormsOf(letters_[i].letter); }
  constexpr std::string_view DefaultText() const { return defaultText_; }

  // The glyph a character types into an empty editor of the layout: a
  // letter's isolated form, a bracket, a sign or a digit; the space for a
  // character the layout does not know (it types the non-joiner mark).
  constexpr Glyph TypedAlone(char ch) const {
    const auto c = static_cast<std::uint8_t>(ch);
    if (const std::uint8_t k = LetterKeyIndex(c); k != kNone) return FormsAt(k).isolated;
    if (const int b = BracketGlyph(c); b >= 0) return static_cast<Glyph>(b);
    if (const int p = PunctuationGlyph(c); p >= 0) return static_cast<Glyph>(p);
    if (ch >= '0' && ch <= '9') return c;
    return kSpace;
  }

  // Position of the character in the layout's key string, or kNone.
  constexpr std::uint8_t LetterKeyIndex(std::uint8_t ch) const { return byKey_[ch]; }
  // The letter of the layout whose form is the glyph, or kNone.
  constexpr std::uint8_t LetterByIsolated(Glyph g) const { return byIsolated_[g]; }
  constexpr std::uint8_t LetterByFinal(Glyph g) const { return byFinal_[g]; }
  constexpr std::uint8_t LetterByMedial(Glyph g) const { return byMedial_[g]; }
  constexpr std::uint8_t LetterByInitial(Glyph g) const { return byInitial_[g]; }
  // Glyph of a bracket or punctuation key, or -1.
  constexpr int BracketGlyph(std::uint8_t ch) const { return bracket_[ch]; }
  constexpr int PunctuationGlyph(std::uint8_t ch) const { return punctuation_[ch]; }

 private:
  static constexpr std::size_t Index(char c) { return static_cast<unsigned char>(c); }

  std::string_view name_;
  std::uint8_t alefKey_;
  std::string_view defaultText_;
  std::array<LetterKey, kMaxLetterKeys> letters_{};
  std::array<std::uint8_t, 256> byKey_{};
  std::array<std::uint8_t, 256> byIsolated_{};
  std::array<std::uint8_t, 256> byFinal_{};
  std::array<std::uint8_t, 256> byMedial_{};
  std::array<std::uint8_t, 256> byInitial_{};
  std::array<std::int16_t, 256> bracket_{};
  std::array<std::int16_t, 256> punctuation_{};
};

enum class LayoutKind : std::uint8_t { StandardRojhelat = 0, AliK = 1, KurdishLatiniBadini = 2 };

}  // namespace quvex
