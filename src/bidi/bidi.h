// The Unicode Bidirectional Algorithm (UAX #9) for one paragraph: embedding
// levels and the visual order of a line. The export checks with it that its
// logical text shows as the editor does; the import orders text with it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bidi/unicode_tables.h"

namespace quvex {

using ucd::Bidi;

// The bidirectional class of a code point.
Bidi BidiClassOf(char32_t cp);

// The same at compile time, for tables.
constexpr Bidi BidiClassFromRanges(char32_t cp) {
  const auto* first = ucd::kBidiRanges.begin();
  const auto* last = ucd::kBidiRanges.end();
  // The last range that starts at or before the code point.
  while (first < last) {
    const auto* mid = first + (last - first) / 2;
    if (mid->first <= cp) {
      first = mid + 1;
    } else {
      last = mid;
    }
  }
  if (first == ucd::kBidiRanges.begin()) return Bidi::L;
  const ucd::BidiRange& r = *(first - 1);
  return cp <= r.last ? r.cls : Bidi::L;
}

// Whether a class leaves no trace in the display (X9 removes it): the
// explicit embeddings and boundary neutrals.
constexpr bool IsRemovedByX9(Bidi c) {
  return c == Bidi::BN || c == Bidi::LRE || c == Bidi::RLE || c == Bidi::LRO || c == Bidi::RLO ||
         c == Bidi::PDF;
}

// The mirrored form of a character shown at an odd level, for the paired
// signs the glyph encoding has: ( ) and the guillemets. Others stay.
constexpr char32_t MirrorOf(char32_t cp) {
  switch (cp) {
    case U'(':
      return U')';
    case U')':
      return U'(';
    case U'\u00AB':
      return U'\u00BB';
    case U'\u00BB':
      return U'\u00AB';
    default:
      return cp;
  }
}

// Whether the algorithm pairs the character as a bracket (BD16).
bool IsPairedBracket(char32_t cp);

// Resolves one paragraph (no paragraph separator inside, except at its end)
// and lays it out as one line.
class BidiParagraph {
 public:
  // `paragraphLevel`: 0 left to right, 1 right to left, -1 from the first
  // strong character (P2, P3). `classes` may be given when the caller knows
  // them (one per code point); otherwise they are looked up.
  void Resolve(std::span<const char32_t> text, int paragraphLevel);
  void Resolve(std::span<const char32_t> text, std::span<const Bidi> classes, int paragraphLevel);
  // A piece of a right-to-left paragraph cut where RtlCutScanner says: the
  // brackets at `pairedOutside` (sorted indices) pair with brackets in other
  // pieces, across a right-to-left letter, so N0 gives them the paragraph's
  // direction; the closing ones before the opening ones, as their pairs
  // begin before the piece.
  void Resolve(std::span<const char32_t> text, std::span<const Bidi> classes, int paragraphLevel,
               std::span<const std::uint32_t> pairedOutside);

  int ParagraphLevel() const { return paragraph_; }
  // The resolved level of each character (L1 applied). Characters that X9
  // removes carry the level of the character before them.
  const std::vector<std::uint8_t>& Levels() const { return levels_; }
  // Logical indices in display order, left to right (L2).
  std::vector<std::uint32_t> VisualOrder() const;
  void VisualOrder(std::vector<std::uint32_t>& order) const;

 private:
  void Explicit(std::span<const char32_t> text);
  void RunSequences();
  void ResolveSequence(const std::vector<std::uint32_t>& seq, Bidi sos, Bidi eos,
                       std::span<const char32_t> text);
  void PairedBrackets(const std::vector<std::uint32_t>& seq, Bidi sos, Bidi embedding,
                      std::span<const char32_t> text);
  void LineLevels();

  int paragraph_ = 1;
  std::vector<bool> outside_;   // a bracket paired outside the text
  std::vector<Bidi> original_;  // classes as given
  std::vector<Bidi> types_;     // classes as the rules resolve them
  std::vector<std::uint8_t> levels_;
  std::vector<std::int32_t> matchingPdi_;  // isolate initiator -> its PDI, or -1
  std::vector<bool> matchedInitiator_;     // a PDI that closes an isolate
  // Isolating run sequences; only the first sequenceCount_ are this text's
  // (the others keep their memory for the next text).
  std::vector<std::vector<std::uint32_t>> sequences_;
  std::size_t sequenceCount_ = 0;

  // Working memory kept from text to text: short texts are resolved by the
  // thousand.
  struct ExplicitEntry {
    std::uint8_t level;
    Bidi override;  // ON when none
    bool isolate;
  };
  struct BracketOpen {
    char32_t pair;
    std::size_t at;
  };
  // In the order of their opening brackets (N0 takes them so).
  struct Pairing {
    std::ptrdiff_t order;
    std::size_t open, close;
    bool outside;
    bool operator<(const Pairing& o) const { return order < o.order; }
  };
  std::vector<Bidi> classes_;
  std::vector<std::uint32_t> openIsolates_;
  std::vector<ExplicitEntry> stack_;
  std::vector<std::uint32_t> runItems_;   // the level runs, one after another
  std::vector<std::uint32_t> runStarts_;  // where each run starts in runItems_, and the end
  std::vector<std::int32_t> runOf_;
  std::vector<std::pair<Bidi, Bidi>> ends_;
  std::vector<BracketOpen> brackets_;
  std::vector<Pairing> pairs_;
};

// Finds where a right-to-left paragraph may be cut into pieces that the
// algorithm lays out exactly as the whole, each piece on its own: before a
// right-to-left letter that follows a space after another such letter (the
// space takes the paragraph's level either way, and every rule that looks
// further stops at a strong letter), with no embedding or isolate open and no
// bracket pair (BD16) across the cut. Laid out, the pieces then stand in
// reverse order, the last piece leftmost.
class RtlCutScanner {
 public:
  // The next character in logical order; true when a cut may stand before it
  // as far as the text up to here tells. The brackets open there
  // (OpenBrackets) must not close after it: that is known once the whole
  // paragraph has been given (Closed).
  bool Next(char32_t cp, Bidi cls) {
    // Most characters neither pair nor embed: only the classes move on.
    if (((1U << static_cast<unsigned>(cls)) & kFollowed) != 0) return NextSign(cp, cls);
    const bool cut = (cls == Bidi::R || cls == Bidi::AL) && before_ == Bidi::WS &&
                     (before2_ == Bidi::R || before2_ == Bidi::AL) && explicit_.empty() &&
                     !noMoreCuts_;
    ++given_;
    before2_ = before_;
    before_ = cls;
    return cut;
  }
  // `count` more characters of the class just given, which is R or AL: a
  // cut may stand before none of them.
  void MoreOfTheSame(std::uint32_t count) {
    if (count == 0) return;
    given_ += count;
    before2_ = before_;
  }
  // The opening brackets open before the character just given. A cut there
  // is sound unless one of them is Unsafe; one that closes after the cut
  // pairs across it (its closing bracket at ClosedAt).
  const std::vector<std::uint32_t>& OpenBrackets() const { return openIds_; }
  bool Unsafe(std::uint32_t opener) const { return openers_[opener].unsafe; }
  static constexpr std::uint32_t kNotClosed = 0xFFFFFFFF;
  std::uint32_t OpenedAt(std::uint32_t opener) const { return openers_[opener].at; }
  std::uint32_t ClosedAt(std::uint32_t opener) const { return openers_[opener].closedAt; }
  std::size_t Openers() const { return openers_.size(); }

 private:
  Bidi before_ = Bidi::B;               // the class of the character before
  Bidi before2_ = Bidi::B;              // and of the one before that
  std::vector<bool> explicit_;          // open embeddings (false) and isolates (true)
  bool noMoreCuts_ = false;             // an embedding, or isolates too deep to follow
  std::vector<char32_t> openBrackets_;  // the closing bracket each waits for
  std::vector<std::uint32_t> openIds_;  // and which opening bracket it is
  struct Opener {
    std::uint32_t at;  // in characters given
    std::uint32_t closedAt = kNotClosed;
    bool unsafe = false;  // whether it closes is not followed: no cut while it is open
  };
  std::vector<Opener> openers_;
  std::uint32_t given_ = 0;  // characters given so far
  // Classes that may pair, embed or end the paragraph.
  static constexpr std::uint32_t kFollowed = [] {
    std::uint32_t mask = 0;
    for (const Bidi c : {Bidi::ON, Bidi::B, Bidi::LRE, Bidi::LRO, Bidi::RLE, Bidi::RLO, Bidi::PDF,
                         Bidi::LRI, Bidi::RLI, Bidi::FSI, Bidi::PDI}) {
      mask |= 1U << static_cast<unsigned>(c);
    }
    return mask;
  }();
  bool NextSign(char32_t cp, Bidi cls);
};

}  // namespace quvex
