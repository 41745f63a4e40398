// What each glyph byte shows, as Unicode characters: the letter table, the
// signs and, for bytes without a meaning, their Windows-1256 character.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/cp1256.h"
#include "bidi/bidi.h"
#include "textentry/glyph_encoding.h"

namespace quvex {

// What one glyph byte shows, left to right: a ligature shows two letters
// (ALEF left of LAM). A paired sign shows the shape the font draws: glyph
// 0x28 shows "(" and is written ")" in right-to-left text, which mirrors it.
struct GlyphChars {
  std::array<char16_t, 2> shown{};
  std::uint8_t length = 0;
};

namespace glyph_chars_detail {

constexpr GlyphChars Shown(std::u16string_view logical) {
  GlyphChars g;
  g.length = static_cast<std::uint8_t>(logical.size());
  for (std::size_t i = 0; i < logical.size(); ++i) g.shown[i] = logical[logical.size() - 1 - i];
  return g;
}

constexpr std::array<GlyphChars, 256> MakeShownTable() {
  std::array<GlyphChars, 256> table{};
  // Bytes without a meaning pass through as Windows-1256 characters.
  for (std::size_t b = 0; b < 256; ++b) table[b] = {{kCp1256[b], 0}, 1};
  for (const LetterForms& f : kLetterForms) {
    for (const Form form : {Form::Isolated, Form::Final, Form::Medial, Form::Initial}) {
      table[f.FormGlyph(form)] = Shown(f.Text(form));
    }
  }
  for (const FixedTextGlyph& f : kFixedTextGlyphs) {
    table[f.code] = Shown(FormsOf(f.letter).Text(f.form));
  }
  for (const SignGlyph& s : kNonLetterGlyphs) {
    // The table writes paired signs as right-to-left text mirrors them.
    const char16_t c = s.unicode[0];
    const auto mirrored = static_cast<char16_t>(MirrorOf(c));
    table[s.code] = {{mirrored, 0}, 1};
  }
  return table;
}

}  // namespace glyph_chars_detail

inline constexpr std::array<GlyphChars, 256> kShownTable = glyph_chars_detail::MakeShownTable();

// The bidirectional class of what each glyph shows (a ligature shows two
// letters of one class).
inline constexpr std::array<Bidi, 256> kGlyphClasses = [] {
  std::array<Bidi, 256> t{};
  for (std::size_t g = 0; g < t.size(); ++g) t[g] = BidiClassFromRanges(kShownTable[g].shown[0]);
  return t;
}();

constexpr Bidi GlyphClass(Glyph g) {
  return kGlyphClasses[g];
}

}  // namespace quvex
