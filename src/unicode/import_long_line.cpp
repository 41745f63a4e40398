#include <string>
#include <vector>

#include "unicode/import.h"
#include "unicode/import_tables.h"

// A line of any length, in pieces cut between right-to-left letters,
// converted side by side.
namespace quvex {

using namespace glyph_import;

bool UnicodeImporter::AppendLongLineUtf8(std::string_view utf8, std::string& out, std::size_t line,
                                         const Spill& spill, WorkShare* share) {
  if (utf8.size() <= longLine_) return AppendLineUtf8(utf8, out, line);
  // One pass checks the UTF-8 and finds where the line may be cut (a few per
  // piece's length, each with the brackets open there); then the cuts are
  // chosen a piece's length apart where no bracket open at the cut closes
  // after it, and the pieces go last first, as they are laid out.
  candidates_.clear();
  candidateBrackets_.clear();
  RtlCutScanner scanner;
  const std::size_t spacing = std::max<std::size_t>(1, pieceSize_ / 4);
  // Room for them all at once: grown by doubling, the list would be copied
  // into fresh memory again and again.
  candidates_.reserve(utf8.size() / spacing + 1);
  std::size_t chars = 0;
  std::size_t lastCandidate = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t byte = 0; byte < n;) {
    char32_t cp = s[byte];
    std::size_t length = 1;
    if (cp >= 0x80) {
      if (cp >= 0xC2 && cp <= 0xDF && byte + 1 < n && (s[byte + 1] & 0xC0) == 0x80) {
        cp = ((cp & 0x1Fu) << 6) | (s[byte + 1] & 0x3Fu);
        length = 2;
      } else {
        // Longer characters, and bad bytes, by the decoder that checks them.
        length = cp >= 0xF0 ? 4 : cp >= 0xE0 ? 3 : 2;
        text_.clear();
        if (byte + length > n ||
            DecodeUtf8(utf8.substr(byte, length), text_) != std::string_view::npos ||
            text_.size() != 1) {
          return false;
        }
        cp = text_[0];
      }
    }
    const Bidi cls = cp < kLow ? kTable.low[cp].cls : Lookup(cp).cls;
    if (scanner.Next(cp, cls) && byte - lastCandidate >= spacing) {
      const std::vector<std::uint32_t>& open = scanner.OpenBrackets();
      candidates_.push_back({byte, chars, candidateBrackets_.size(), open.size()});
      candidateBrackets_.insert(candidateBrackets_.end(), open.begin(), open.end());
      lastCandidate = byte;
    }
    ++chars;
    byte += length;
    if (cls == Bidi::AL || cls == Bidi::R) {
      // The letters of the Arabic block right after it are only counted: a
      // cut stands before a letter that follows a space, never a letter.
      std::uint32_t more = 0;
      while (byte + 1 < n && s[byte] >= 0xC2 && s[byte] <= 0xDB && (s[byte + 1] & 0xC0) == 0x80 &&
             kTable.low[((s[byte] & 0x1Fu) << 6) | (s[byte + 1] & 0x3Fu)].cls == cls) {
        byte += 2;
        ++more;
      }
      chars += more;
      scanner.MoreOfTheSame(more);
    }
  }
  cuts_.assign(1, {0, 0, 0, 0});
  for (const Cut& c : candidates_) {
    if (c.byte - cuts_.back().byte < pieceSize_) continue;
    bool unsafe = false;
    for (std::size_t k = 0; k < c.brackets && !unsafe; ++k) {
      unsafe = scanner.Unsafe(candidateBrackets_[c.firstBracket + k]);
    }
    if (!unsafe) cuts_.push_back(c);
  }
  cuts_.push_back({utf8.size(), chars, 0, 0});
  // The brackets whose pairs cross a cut, by character: each piece lays
  // them out at the paragraph's direction, as the whole line does.
  outsideAll_.clear();
  const auto pieceOf = [&](std::uint32_t at) {
    return std::upper_bound(cuts_.begin(), cuts_.end(), at,
                            [](std::uint32_t a, const Cut& c) { return a < c.chars; }) -
           cuts_.begin();
  };
  for (std::uint32_t id = 0; id < scanner.Openers(); ++id) {
    const std::uint32_t open = scanner.OpenedAt(id);
    const std::uint32_t close = scanner.ClosedAt(id);
    if (close == RtlCutScanner::kNotClosed || pieceOf(open) == pieceOf(close)) continue;
    outsideAll_.push_back(open);
    outsideAll_.push_back(close);
  }
  std::sort(outsideAll_.begin(), outsideAll_.end());
  const std::size_t workers = share != nullptr ? share->Workers() : 1;
  if (workers == 1) {
    for (std::size_t k = cuts_.size() - 1; k-- > 0;) {
      AppendPiece(utf8, cuts_, outsideAll_, k, out, line);
      if (out.size() >= kSpillAt) spill(out);
    }
    return true;
  }
  // Side by side: a round of pieces, last first, in one stretch per worker,
  // each worker's output after the one before.
  while (helpers_.size() + 1 < workers) {
    helpers_.emplace_back(layout_);
    helpers_.back().SetPieceSize(pieceSize_);
    helpers_.back().UseQuickWays(quickWays_);
  }
  helperOut_.resize(workers);
  const std::size_t stretch = 128 * pieceSize_;  // bytes a worker takes in a round
  for (std::size_t end = cuts_.size() - 1; end > 0;) {
    std::vector<std::size_t> bounds{end};  // worker w takes the pieces [bounds[w + 1], bounds[w])
    for (std::size_t w = 0; w < workers; ++w) {
      std::size_t k = bounds.back();
      while (k > 0 && cuts_[bounds.back()].byte - cuts_[k].byte < stretch) --k;
      bounds.push_back(k);
    }
    share->Run([&](std::size_t w) {
      UnicodeImporter& importer = w == 0 ? *this : helpers_[w - 1];
      std::string& piecesOut = w == 0 ? out : helperOut_[w];
      for (std::size_t k = bounds[w]; k-- > bounds[w + 1];) {
        importer.AppendPiece(utf8, cuts_, outsideAll_, k, piecesOut, line);
      }
    });
    for (std::size_t w = 1; w < workers; ++w) {
      out += helperOut_[w];
      helperOut_[w].clear();
      report_.Add(helpers_[w - 1].TakeReport());
    }
    if (out.size() >= kSpillAt) spill(out);
    end = bounds.back();
  }
  return true;
}

void UnicodeImporter::AppendPiece(std::string_view utf8, const std::vector<Cut>& cuts,
                                  const std::vector<std::uint32_t>& outside, std::size_t k,
                                  std::string& out, std::size_t line) {
  const std::string_view piece = utf8.substr(cuts[k].byte, cuts[k + 1].byte - cuts[k].byte);
  columnOffset_ = cuts[k].chars;
  const auto from = std::lower_bound(outside.begin(), outside.end(), cuts[k].chars);
  const auto to = std::lower_bound(from, outside.end(), cuts[k + 1].chars);
  outside_ = std::span<const std::uint32_t>(outside.data() + (from - outside.begin()),
                                            static_cast<std::size_t>(to - from));
  AppendLineUtf8(piece, out, line);  // the line's UTF-8 is checked
  outside_ = {};
  columnOffset_ = 0;
}

}  // namespace quvex
