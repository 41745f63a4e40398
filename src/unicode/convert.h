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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "base/work_share.h"
#include "bidi/bidi.h"
#include "bidi/reading_order.h"
#include "textentry/glyph_chars.h"

namespace quvex {

// Invisible directional marks.
inline constexpr char32_t kLrm = 0x200E;
inline constexpr char32_t kRlm = 0x200F;
inline constexpr char32_t kAlm = 0x061C;

// How the export writes digits: as ASCII digits (European numbers), or as
// the Arabic-Indic digits U+0660..U+0669 that Sorani text uses, which the
// bidirectional algorithm reads as Arabic numbers.
enum class DigitStyle : std::uint8_t { Latin, Kurdish };

// Turns glyph lines into logical Unicode, reusing its buffers from line to
// line.
class UnicodeExporter {
 public:
  explicit UnicodeExporter(DigitStyle digits = DigitStyle::Latin) : digits_(digits) {}

  // One line of glyph text, appended to `out` in logical order. A paragraph
  // separator inside the line (CR, LF) starts a new paragraph; paragraphs
  // keep their order.
  void AppendLine(std::string_view glyphs, std::u32string& out);
  void AppendLineUtf8(std::string_view glyphs, std::string& out);
  void AppendLineUtf16(std::string_view glyphs, std::u16string& out);

  // A line of any length, for streaming. A long line is cut between two
  // right-to-left letters, where each piece is written as in the whole line,
  // and the pieces go from the right (where a line is read from); `spill`
  // takes `out` whenever it holds that much, so memory stays near the size of
  // the line itself.
  // With `share`, pieces are converted on its workers side by side, each by
  // an exporter of its own.
  using Spill = std::function<void(std::string& out)>;
  static constexpr std::size_t kSpillAt = 1 << 16;
  void AppendLongLineUtf8(std::string_view glyphs, std::string& out, const Spill& spill,
                          WorkShare* share = nullptr);
  // The length of a piece in glyphs (64 KiB; small in tests).
  void SetPieceSize(std::size_t glyphs) { pieceSize_ = glyphs; }

 private:
  struct Char {
    char32_t cp;
    Bidi cls;
  };
  // The common case straight to UTF-8; false when the line needs the full
  // way (nothing appended then).
  bool QuickLineUtf8(std::string_view glyphs, std::string& out);
  // The run [a, i) of glyphs between two right-to-left letters written the
  // full way at `p`; false when a paragraph ends inside it.
  bool HardRun(std::string_view glyphs, std::size_t a, std::size_t i, char*& p);
  void Paragraph(std::size_t begin, std::size_t end, std::u32string& out);
  // The logical form of a run of characters between two strong
  // right-to-left ones (or the ends of the paragraph), appended to `out`.
  void Cluster(std::size_t begin, std::size_t end, std::size_t paragraphEnd, std::u32string& out);
  // How the run [begin, end) is written: a step per character written, the
  // index of a character of the run (mirrored or not) or a mark.
  static constexpr std::int32_t kStepMirrored = 1 << 30;
  static constexpr std::int32_t kStepLrm = -1;
  static constexpr std::int32_t kStepRlm = -2;
  std::vector<std::int32_t> MakeRecipe(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                                       bool pairedElsewhere);
  // Whether `logical`, made by `steps`, shows as the run [begin, end) does,
  // each character in its own place.
  bool ShowsAsVisual(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                     std::u32string_view logical, const std::vector<std::int32_t>& steps);

  DigitStyle digits_;
  std::vector<Char> visual_;
  std::vector<char> quickOut_;
  std::u32string logical_;
  std::u32string scratch_;
  std::u32string candidate_;
  std::u32string shown_;
  std::size_t parentheses_ = 0;  // in the paragraph being written
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t paragraphParentheses_ = kUnknown;  // when it is written in pieces
  std::size_t pieceSize_ = 1 << 16;
  std::size_t lineParentheses_ = kUnknown;  // counted when a run needs it
  std::vector<Bidi> classes_;
  BidiParagraph bidi_;
  std::vector<std::uint32_t> order_;
  LayoutScratch layout_;
  // Recipes by the shape of the run (see Cluster), in a table of open
  // addressing by the hash of `key_`: in dense text finding a run's recipe is
  // much of what the run costs. Forgotten when the largest table is half
  // full.
  struct Recipe {
    std::uint64_t hash = 0;
    std::u32string key;  // empty in a free slot
    std::vector<std::int32_t> steps;
  };
  static constexpr std::size_t kRecipeSlots = 1 << 14;
  std::vector<Recipe> recipes_;
  std::size_t recipeCount_ = 0;
  std::uint64_t KeyHash() const;
  // The recipe stored for `key_`, or null.
  const std::vector<std::int32_t>* FindRecipe(std::uint64_t hash) const;
  const std::vector<std::int32_t>& AddRecipe(std::uint64_t hash, std::vector<std::int32_t> steps);
  // The run [a, i) of glyphs of `kNumberPart`, written as the rules lay it
  // out; false (nothing written) when a number's end would bind a sign.
  bool NumbersAndNeutrals(const std::uint8_t* g, std::size_t n, std::size_t a, std::size_t i,
                          char*& p);
  // The run [a, i) of glyphs that each show one character, written by a
  // recipe already made; false when there is none yet.
  bool RunByRecipe(const std::uint8_t* g, std::size_t n, std::size_t a, std::size_t i, char*& p);
  std::u32string key_;
  std::vector<std::size_t> tokens_;  // where each token of the run starts, and its end
  std::vector<Char> shape_;
  // Exporters for the other workers of a WorkShare, and their output.
  std::vector<UnicodeExporter> helpers_;
  std::vector<std::string> helperOut_;
};

// The whole glyph text as Unicode in logical order.
std::u16string ConvertToUnicode(std::string_view glyphs, DigitStyle digits = DigitStyle::Latin);

// What the editor shows of a glyph text, left to right, as characters (for
// tests and checks): each glyph's shown characters, AE written as HEH and the
// non-joiner shown as AE.
std::u32string ShownCharacters(std::string_view glyphs);

}  // namespace quvex
