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
      : name_(name), alefKey_(static_cast<unsigned char>(alefKey)), count_(N),
        defaultText_(defaultText) {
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

  std::string_view Name() const { return name_; }
  std::uint8_t AlefKey() const { return alefKey_; }
  std::size_t LetterCount() const { return count_; }
  const LetterKey& LetterAt(std::size_t i) const { return letters_[i]; }
  const LetterForms& FormsAt(std::uint8_t i) const { return FormsOf(letters_[i].letter); }
  std::string_view DefaultText() const { return defaultText_; }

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
  std::size_t count_;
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

// The three layouts of the program.
const Layout& StandardLayout();
const Layout& AliKLayout();
const Layout& LatinLayout();

enum class LayoutKind : std::uint8_t { StandardRojhelat = 0, AliK = 1, KurdishLatiniBadini = 2 };
const Layout& LayoutOf(LayoutKind kind);

}  // namespace quvex
