// Glyph text to Unicode Kurdish in logical order, and back.
//
// Glyph text is in visual order: byte 0 is drawn leftmost. The export is the
// logical-order text that the Unicode Bidirectional Algorithm, in a
// right-to-left paragraph, shows with the same characters in the same order
// as the editor: letters as written, numbers with the separators that bind
// them in their own order, the paired signs mirrored. Directional marks go in
// only where no plain order shows right.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "textentry/glyph_encoding.h"
#include "unicode/bidi.h"
#include "unicode/cp1256.h"

namespace quvex {

// What one glyph byte shows, left to right: a ligature shows two letters
// (ALEF left of LAM). A paired sign shows the shape the font draws: glyph
// 0x28 shows "(" and is written ")" in right-to-left text, which mirrors it.
struct GlyphChars {
  std::array<char16_t, 2> shown{};
  std::uint8_t length = 0;
};

namespace export_detail {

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

}  // namespace export_detail

inline constexpr std::array<GlyphChars, 256> kShownTable = export_detail::MakeShownTable();

// Invisible directional marks.
inline constexpr char32_t kLrm = 0x200E;
inline constexpr char32_t kRlm = 0x200F;
inline constexpr char32_t kAlm = 0x061C;

// Turns glyph lines into logical Unicode, reusing its buffers from line to
// line.
class UnicodeExporter {
 public:
  // One line of glyph text, appended to `out` in logical order. A paragraph
  // separator inside the line (CR, LF) starts a new paragraph; paragraphs
  // keep their order.
  void AppendLine(std::string_view glyphs, std::u32string& out);
  void AppendLineUtf8(std::string_view glyphs, std::string& out);
  void AppendLineUtf16(std::string_view glyphs, std::u16string& out);

 private:
  struct Char {
    char32_t cp;
    Bidi cls;
  };
  // The common case straight to UTF-8; false when the line needs the full
  // way (nothing appended then).
  bool QuickLineUtf8(std::string_view glyphs, std::string& out);
  void Paragraph(std::size_t begin, std::size_t end, std::u32string& out);
  // The logical form of a run of characters between two strong
  // right-to-left ones (or the ends of the paragraph), appended to `out`.
  void Cluster(std::size_t begin, std::size_t end, std::size_t paragraphEnd, std::u32string& out);
  bool ShowsAsVisual(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                     std::u32string_view logical);

  std::vector<Char> visual_;
  std::vector<char> quickOut_;
  std::u32string logical_;
  std::u32string scratch_;
  std::u32string candidate_;
  std::vector<Bidi> classes_;
  BidiParagraph bidi_;
};

// The whole glyph text as Unicode in logical order.
std::u16string ConvertToUnicode(std::string_view glyphs);

// What the editor shows of a glyph text, left to right, as characters (for
// tests and checks): each glyph's shown characters, AE written as HEH and the
// non-joiner shown as AE.
std::u32string ShownCharacters(std::string_view glyphs);

}  // namespace quvex
