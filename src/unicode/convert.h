// Glyph text to Unicode Kurdish in logical order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "textentry/glyph_encoding.h"
#include "unicode/cp1256.h"

namespace quvex {

// What one glyph byte writes, in visual order: a letter of two characters
// (the ligatures) stands reversed.
struct ExportText {
  std::array<char16_t, 2> text{};
  std::uint8_t length = 0;
};

namespace export_detail {

constexpr ExportText Visual(std::u16string_view logical) {
  ExportText t;
  t.length = static_cast<std::uint8_t>(logical.size());
  for (std::size_t i = 0; i < logical.size(); ++i) t.text[i] = logical[logical.size() - 1 - i];
  return t;
}

constexpr std::array<ExportText, 256> MakeExportTable() {
  std::array<ExportText, 256> table{};
  // Bytes without a meaning pass through as Windows-1256 characters.
  for (std::size_t b = 0; b < 256; ++b) table[b] = {{kCp1256[b], 0}, 1};
  for (const LetterForms& f : kLetterForms) {
    for (const Form form : {Form::Isolated, Form::Final, Form::Medial, Form::Initial}) {
      table[f.FormGlyph(form)] = Visual(f.Text(form));
    }
  }
  for (const SignGlyph& s : kNonLetterGlyphs) table[s.code] = Visual(s.unicode);
  return table;
}

}  // namespace export_detail

// The letter-form and sign tables, byte by byte.
inline constexpr std::array<ExportText, 256> kExportTable = export_detail::MakeExportTable();

// The whole glyph text as Unicode in logical order. AE, whether written with
// its own glyph or as HEH followed by the non-joiner mark, becomes U+06D5.
std::u16string ConvertToUnicode(std::string_view glyphs);

// Visual order to logical order: the text reversed, except that each
// space-delimited word that is an integer literal keeps its own order.
std::u16string ReverseWords(std::u16string_view text);
void ReverseWordsInPlace(std::u16string& text);

// Whether the whole word is an integer literal: decimal with an optional sign
// in the 32-bit signed range, or hexadecimal after $, x, X, 0x or 0X fitting
// in 32 bits.
bool IsNumber(std::u16string_view word);

}  // namespace quvex
