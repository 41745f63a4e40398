// Unicode Kurdish in logical order to glyph text in visual order: the
// inverse of the export.
//
// The text is normalised to the spellings the encoding has (ك and ي to ک
// and ی, HEH with the non-joiner to AE, presentation forms to their
// letters, Arabic-Indic digits to digits), laid out by the bidirectional
// algorithm in a right-to-left paragraph, and shaped by the editors' own
// joining rule. A character without a glyph becomes '?' (the Arabic question
// mark glyph) and is counted; invisible formatting characters (directional
// marks, embeddings, the zero-width joiner, the byte order mark) only steer
// the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/work_share.h"
#include "bidi/bidi.h"
#include "textentry/glyph_encoding.h"
#include "textentry/joining.h"
#include "textentry/layout.h"

namespace quvex {

// What one character of the text becomes.
enum class ImportKind : std::uint8_t {
  Letter,   // a letter, shaped by its neighbours
  Sign,     // one glyph as it is
  Paired,   // a paired sign: its glyph follows its level
  Drop,     // invisible formatting
  Mark,     // an Arabic combining mark: left out, the letters around it join
  Missing,  // no glyph: '?'
};

struct ImportReport {
  std::size_t missing = 0;      // characters without a glyph, written as '?'
  std::size_t firstLine = 0;    // where the first of them stood, from 1; 0 when none
  std::size_t firstColumn = 0;  // in characters, from 1
  std::size_t marks = 0;        // Arabic combining marks (harakat) left out

  // `part` joins the report, its lines counted `lineOffset` further on; the
  // first character without a glyph stays the earliest by place.
  void Add(const ImportReport& part, std::size_t lineOffset = 0);
};

class UnicodeImporter {
 public:
  // AE comes out as typed on the layout: on the Standard layout HEH and the
  // non-joiner mark, on the others the AE glyph.
  explicit UnicodeImporter(LayoutKind layout = LayoutKind::StandardRojhelat) : layout_(layout) {}

  // One line in logical order (no line break inside), appended to `out` in
  // visual order. `line` names the line in the report. `before` is the glyph
  // the text follows (the glyph right of the caret when pasting): the first
  // letter joins it as typing would.
  void AppendLine(std::u32string_view text, std::string& out, std::size_t line = 1,
                  Glyph before = kSpace);

  // The same from UTF-8; false for text that is not well-formed UTF-8
  // (nothing appended then).
  bool AppendLineUtf8(std::string_view utf8, std::string& out, std::size_t line = 1);

  // A line of any length, for streaming. A long line is cut where the
  // bidirectional algorithm lays each piece out as it lays out the whole, and
  // the pieces go last first (the end of a line stands leftmost); `spill`
  // takes `out` whenever it holds that much, so memory stays near the size of
  // the line itself. False for text that is not well-formed UTF-8 (nothing
  // appended or spilled then).
  // With `share`, the pieces are converted on its workers side by side,
  // each by an importer of its own.
  using Spill = std::function<void(std::string& out)>;
  static constexpr std::size_t kSpillAt = 1 << 16;
  bool AppendLongLineUtf8(std::string_view utf8, std::string& out, std::size_t line,
                          const Spill& spill, WorkShare* share = nullptr);
  // Without the quick ways every line takes the whole algorithm: what the
  // tests hold the quick ways to.
  void UseQuickWays(bool use) { quickWays_ = use; }

  // The length of a piece, in bytes at least (512 bytes; small in tests, where
  // any line longer than two pieces goes in pieces).
  void SetPieceSize(std::size_t bytes) {
    pieceSize_ = bytes;
    longLine_ = 2 * bytes;
  }

  // What became of `before`: -1 kept, -2 taken into a ligature, or its new
  // code.
  int BeforeChange() const { return beforeChange_; }
  const ImportReport& Report() const { return report_; }
  // The report so far, which then starts again.
  ImportReport TakeReport() { return std::exchange(report_, {}); }

 private:
  struct Item {
    char32_t cp;  // what the bidirectional algorithm sees
    ImportKind kind;
    std::uint8_t value;  // the letter, or the glyph
    Bidi cls;
    std::int16_t glyph;  // what it is written as, or -1 for nothing
    std::uint32_t column;
  };
  // Normalises and shapes the text into items_.
  void Build(std::u32string_view text, Glyph before, std::size_t line);
  void Add(const struct ImportEntry& entry, char32_t cp, std::uint32_t column, std::size_t line);
  // The common case written without the full algorithm; false (and nothing
  // written) when the line needs it.
  bool QuickWrite(std::string& out);
  bool QuickLineUtf8(std::string_view utf8, std::string& out, std::size_t line);
  // Writes the `m` glyphs the quick ways gathered, laid out; false (and
  // nothing written) when a run with numbers needs the full algorithm.
  // Without `seeds` (numbers or left-to-right letters) every glyph stands at
  // the paragraph's level, and without `nonJoiners` none can be a stray.
  bool WriteQuick(std::size_t m, std::string& out, bool seeds = true, bool nonJoiners = true);
  // The levels of the run [a, e) of the `m` gathered glyphs, between letters,
  // by the algorithm (known by the run's shape once seen).
  void RunLevels(std::size_t a, std::size_t e, std::size_t m);
  // Gives the glyphs [from, to) the level above the paragraph's; spans come
  // in order.
  void Raise(std::size_t from, std::size_t to);
  // A non-joiner mark that is not AE's.
  bool IsStrayNonJoiner(std::size_t i) const;

  LayoutKind layout_;
  std::vector<Item> items_;
  std::vector<char32_t> chars_;
  std::vector<Bidi> classes_;
  std::vector<std::uint32_t> order_;
  std::vector<std::size_t> strays_;  // where stray non-joiners were written
  std::vector<std::pair<std::size_t, std::size_t>> raisedSpans_;  // above the paragraph's level
  std::vector<std::int16_t> quickGlyphs_;
  std::vector<Bidi> quickClasses_;
  std::vector<std::uint8_t> quickPaired_;  // a paired sign, written as at level 1
  static constexpr std::size_t kRunShapesKept = 4096;
  std::unordered_map<std::string, std::string> runLevels_;  // by the run's shape
  std::string runKey_;
  std::vector<std::size_t> runTokens_;
  std::vector<Bidi> runClasses_;
  std::u32string runText_;
  std::u32string text_;
  std::u32string normalized_;  // a line normalised before it is built
  BidiParagraph bidi_;
  ImportReport report_;
  int beforeChange_ = -1;
  // The joining state of Build.
  Joiner joiner_{LayoutKind::StandardRojhelat};
  std::size_t prevItem_ = 0;
  // Long lines: where the pieces start, in bytes and characters.
  struct Cut {
    std::size_t byte, chars;
    std::size_t firstBracket, brackets;  // the brackets open there, in candidateBrackets_
  };
  std::vector<Cut> candidates_;
  std::vector<std::uint32_t> candidateBrackets_;
  std::vector<Cut> cuts_;
  // Piece k of the line cut at `cuts`, appended to `out`.
  void AppendPiece(std::string_view utf8, const std::vector<Cut>& cuts,
                   const std::vector<std::uint32_t>& outside, std::size_t k, std::string& out,
                   std::size_t line);
  // Importers for the other workers of a WorkShare, and their output.
  std::vector<UnicodeImporter> helpers_;
  std::vector<std::string> helperOut_;
  std::vector<std::uint32_t> outsideAll_;    // brackets paired across a cut, by character
  std::span<const std::uint32_t> outside_;   // those of the piece being written
  std::vector<std::uint32_t> outsideItems_;  // and as items
  // Short pieces: one that needs the whole algorithm costs little.
  std::size_t pieceSize_ = 512;
  std::size_t longLine_ = 1 << 18;  // a line longer than this goes in pieces
  std::size_t columnOffset_ = 0;    // characters of the line before the piece
  bool quickWays_ = true;
};

// Text with line breaks (CR, LF or CR LF) becomes glyph lines joined by the
// same breaks.
std::string ImportFromUnicode(std::u16string_view text, LayoutKind layout,
                              ImportReport* report = nullptr);

// UTF-16 to code points; an unpaired surrogate becomes U+FFFD.
std::u32string CodePoints(std::u16string_view text);

}  // namespace quvex
