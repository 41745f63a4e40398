#include <algorithm>
#include <vector>

#include "unicode/convert.h"
#include "unicode/export_tables.h"

// A line of any length, in pieces cut between right-to-left letters,
// converted side by side.
namespace quvex {

using namespace glyph_export;

void UnicodeExporter::AppendLongLineUtf8(std::string_view glyphs, std::string& out,
                                         const Spill& spill, WorkShare* share) {
  if (glyphs.size() <= 2 * pieceSize_) {
    AppendLineUtf8(glyphs, out);
    return;
  }
  const auto& table = QuickTable();
  const auto& flags = FlagTable();
  const auto* g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
  const std::size_t n = glyphs.size();
  // Paragraphs keep their order. Within one, the pieces go right to left,
  // each cut between two right-to-left letters: every run between letters
  // lies whole in one piece with both its neighbours, so each is written as
  // in the whole line; only the count of parentheses is the paragraph's.
  std::size_t start = 0;
  while (start <= n) {
    // The paragraph's end and its parentheses, in one pass.
    std::size_t i = start;
    std::size_t parentheses = 0;
    constexpr std::uint8_t kSought = kParenthesis | kParagraphEnd;
    for (;;) {
      // Eight glyphs without either at a time: most of any text.
      while (i + 8 <= n &&
             ((flags[g[i]] | flags[g[i + 1]] | flags[g[i + 2]] | flags[g[i + 3]] | flags[g[i + 4]] |
               flags[g[i + 5]] | flags[g[i + 6]] | flags[g[i + 7]]) &
              kSought) == 0) {
        i += 8;
      }
      const std::size_t stop = std::min(n, i + 8);
      for (; i < stop; ++i) {
        const std::uint8_t f = flags[g[i]] & kSought;
        if ((f & kParagraphEnd) != 0) break;
        parentheses += f != 0;
      }
      if (i < stop || i == n) break;
    }
    // Rounds of a few pieces per worker, side by side; each worker's output
    // after the one before.
    constexpr std::size_t kPiecesEach = 4;
    const std::size_t workers = share != nullptr ? share->Workers() : 1;
    while (helpers_.size() + 1 < workers) helpers_.emplace_back(digits_);
    helperOut_.resize(workers);
    std::vector<std::size_t> cuts;  // the round's pieces: [cuts[k + 1], cuts[k])
    for (std::size_t e = i; e > start;) {
      cuts.assign(1, e);
      while (cuts.size() <= kPiecesEach * workers && cuts.back() > start) {
        const std::size_t to = cuts.back();
        std::size_t s = to - start > pieceSize_ ? to - pieceSize_ : start;
        while (s > start && !(table[g[s - 1]].anchor && table[g[s]].anchor)) --s;
        cuts.push_back(s);
      }
      const std::size_t pieces = cuts.size() - 1;
      const std::size_t each = workers == 1 ? pieces : kPiecesEach;
      const auto convert = [&](std::size_t w) {
        UnicodeExporter& exporter = w == 0 ? *this : helpers_[w - 1];
        exporter.paragraphParentheses_ = parentheses;
        for (std::size_t k = w * each; k < std::min(pieces, (w + 1) * each); ++k) {
          exporter.AppendLineUtf8(glyphs.substr(cuts[k + 1], cuts[k] - cuts[k + 1]),
                                  w == 0 ? out : helperOut_[w]);
        }
        exporter.paragraphParentheses_ = kUnknown;
      };
      if (pieces <= each) {
        convert(0);
      } else {
        share->Run(convert);
        for (std::size_t w = 1; w * each < pieces; ++w) {
          // Moved rather than copied when the output before it was taken.
          if (out.size() >= kSpillAt) spill(out);
          if (out.empty()) {
            out.swap(helperOut_[w]);
          } else {
            out += helperOut_[w];
            helperOut_[w].clear();
          }
        }
      }
      if (out.size() >= kSpillAt) spill(out);
      e = cuts.back();
    }
    if (i < n) AppendUtf8(out, kShownTable[g[i]].shown[0]);
    start = i + 1;
  }
}

}  // namespace quvex
