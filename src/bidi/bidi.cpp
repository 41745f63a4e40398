/*
 * Implements UAX #9 for one paragraph. BidiParagraph::Resolve takes classes (looked up or given),
 * matches isolate initiators to their PDIs and picks the paragraph level. It then assigns explicit
 * levels with a directional status stack and chains the kept characters into isolating run
 * sequences. In each sequence it resolves weak, bracket and neutral types and raises levels, then
 * applies the line rules. VisualOrder reverses runs of the resolved levels, so Resolve must run
 * first. All working vectors are members reused from call to call. RtlCutScanner::NextSign follows
 * embeddings, isolates and bracket openers, one character at a time, to report where a
 * right-to-left paragraph may be cut.
 */
#include "bidi/bidi.h"

#include <algorithm>
#include <array>

#include "bidi/number_rule.h"

namespace quvex {
namespace {

constexpr std::size_t kFastTable = 0x800;  // Latin, Arabic and what lies between

// Ranges are taken in order and the loop stops at the first range starting at or above kFastTable,
// so kBidiRanges must be sorted by first; a range that straddles the bound is filled only up to
// it.
constexpr std::array<Bidi, kFastTable> MakeFastTable() {
  std::array<Bidi, kFastTable> t{};
  for (const ucd::BidiRange& r : ucd::kBidiRanges) {
    if (r.first >= kFastTable) break;
    for (char32_t cp = r.first; cp <= r.last && cp < kFastTable; ++cp) t[cp] = r.cls;
  }
  return t;
}
constexpr std::array<Bidi, kFastTable> kFast = MakeFastTable();

// Isolate initiators, like PDI, stay inside their run sequence, unlike the embeddings X9 removes.
constexpr bool IsIsolateInitiator(Bidi c) {
  return c == Bidi::LRI || c == Bidi::RLI || c == Bidi::FSI;
}

// N1 and N2 treat these as one run of neutrals; isolate initiators and PDI count as neutral within
// the sequence they sit in.
constexpr bool IsNeutralOrIsolate(Bidi c) {
  return c == Bidi::B || c == Bidi::S || c == Bidi::WS || c == Bidi::ON || IsIsolateInitiator(c) ||
         c == Bidi::PDI;
}

// The direction a resolved type gives neutrals: numbers count as R.
constexpr Bidi StrongDirection(Bidi c) {
  if (c == Bidi::L) return Bidi::L;
  if (c == Bidi::R || c == Bidi::AL || c == Bidi::EN || c == Bidi::AN) return Bidi::R;
  return Bidi::ON;
}

// Even levels run left to right, odd ones right to left: level 2 gives L, level 3 gives R.
constexpr Bidi DirectionOfLevel(int level) {
  return (level & 1) != 0 ? Bidi::R : Bidi::L;
}

// A default Bracket (found false) means the code point is not a paired bracket.
struct Bracket {
  char32_t pair = 0;
  bool opening = false;
  bool found = false;
};

Bracket BracketOf(char32_t cp) {
  // Binary search, so kBrackets must be sorted by cp.
  const auto it = std::lower_bound(ucd::kBrackets.begin(), ucd::kBrackets.end(), cp,
                                   [](const ucd::BracketPair& b, char32_t c) { return b.cp < c; });
  if (it == ucd::kBrackets.end() || it->cp != cp) return {};
  return {it->pair, it->opening, true};
}

// Angle brackets have canonical equivalents that pair with each other.
constexpr char32_t CanonicalBracket(char32_t cp) {
  if (cp == 0x2329) return 0x3008;
  if (cp == 0x232A) return 0x3009;
  return cp;
}

}  // namespace

bool IsPairedBracket(char32_t cp) {
  return BracketOf(cp).found;
}

// Below kFastTable a direct read; above it, upper_bound finds the first range starting after cp,
// and the one before it is the last that starts at or before cp. A code point before every range
// or in a gap after that range's last is L.
Bidi BidiClassOf(char32_t cp) {
  if (cp < kFastTable) return kFast[cp];
  const auto it = std::upper_bound(ucd::kBidiRanges.begin(), ucd::kBidiRanges.end(), cp,
                                   [](char32_t c, const ucd::BidiRange& r) { return c < r.first; });
  if (it == ucd::kBidiRanges.begin()) return Bidi::L;
  const ucd::BidiRange& r = *(it - 1);
  return cp <= r.last ? r.cls : Bidi::L;
}

void BidiParagraph::Resolve(std::span<const char32_t> text, int paragraphLevel) {
  // classes_ is kept between calls; the span passed on points into it and is copied into original_
  // before anything else is done.
  classes_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) classes_[i] = BidiClassOf(text[i]);
  Resolve(text, classes_, paragraphLevel);
}

void BidiParagraph::Resolve(std::span<const char32_t> text, std::span<const Bidi> classes,
                            int paragraphLevel) {
  Resolve(text, classes, paragraphLevel, {});
}

void BidiParagraph::Resolve(std::span<const char32_t> text, std::span<const Bidi> classes,
                            int paragraphLevel, std::span<const std::uint32_t> pairedOutside) {
  const std::size_t n = text.size();
  // Every index in pairedOutside must be below text.size(). original_ keeps the unresolved classes
  // because W1, N0 and L1 still need them after types_ is overwritten.
  outside_.assign(n, false);
  for (const std::uint32_t i : pairedOutside) outside_[i] = true;
  original_.assign(classes.begin(), classes.end());
  types_ = original_;

  // BD9: each isolate initiator's matching PDI.
  matchingPdi_.assign(n, -1);
  matchedInitiator_.assign(n, false);
  std::vector<std::uint32_t>& open = openIsolates_;
  open.clear();
  // A stack of open initiators: each PDI matches the innermost, a PDI with none open stays
  // unmatched, and a paragraph separator closes all.
  for (std::size_t i = 0; i < n; ++i) {
    if (IsIsolateInitiator(original_[i])) {
      open.push_back(static_cast<std::uint32_t>(i));
    } else if (original_[i] == Bidi::PDI && !open.empty()) {
      matchingPdi_[open.back()] = static_cast<std::int32_t>(i);
      matchedInitiator_[i] = true;
      open.pop_back();
    } else if (original_[i] == Bidi::B) {
      open.clear();
    }
  }

  // P2, P3: the first strong character outside isolates decides.
  const auto firstStrong = [&](std::size_t from, std::size_t to) -> int {
    for (std::size_t k = from; k < to; ++k) {
      const Bidi c = original_[k];
      if (c == Bidi::L) return 0;
      if (c == Bidi::R || c == Bidi::AL) return 1;
      if (IsIsolateInitiator(c)) {
        // An initiator with no matching PDI runs to the paragraph's end, so nothing after it is
        // outside the isolate.
        if (matchingPdi_[k] < 0) return -1;
        // Jump to the matching PDI; the loop's ++k then moves past it.
        k = static_cast<std::size_t>(matchingPdi_[k]);
      }
    }
    return -1;
  };
  // firstStrong gives -1 when no strong letter is found, and max turns that into level 0.
  paragraph_ = paragraphLevel >= 0 ? paragraphLevel : std::max(firstStrong(0, n), 0);

  // X1-X8, with FSI resolved as P2/P3 do up to its matching PDI.
  std::vector<ExplicitEntry>& stack = stack_;
  stack.clear();
  // The paragraph's entry stays at the bottom: PDF pops only while two or more entries remain, and
  // PDI pops only down to an isolate entry.
  stack.push_back({static_cast<std::uint8_t>(paragraph_), Bidi::ON, false});
  // 125 is the deepest level UAX #9 allows; anything deeper counts as overflow.
  constexpr int kMaxDepth = 125;
  int overflowIsolate = 0;
  int overflowEmbedding = 0;
  int validIsolate = 0;
  levels_.assign(n, static_cast<std::uint8_t>(paragraph_));
  // The least odd (rtl) or even level above `level`: from 0, rtl gives 1 and ltr 2; from 1, rtl
  // gives 3 and ltr 2.
  const auto next = [](int level, bool rtl) { return rtl ? (level + 1) | 1 : (level + 2) & ~1; };
  for (std::size_t i = 0; i < n; ++i) {
    const Bidi t = original_[i];
    const ExplicitEntry& top = stack.back();
    switch (t) {
      case Bidi::RLE:
      case Bidi::LRE:
      case Bidi::RLO:
      case Bidi::LRO: {
        const int level = next(top.level, t == Bidi::RLE || t == Bidi::RLO);
        // The embedding character itself keeps the outer level; LineLevels later gives it the
        // level of the character before it.
        levels_[i] = top.level;
        if (level <= kMaxDepth && overflowIsolate == 0 && overflowEmbedding == 0) {
          const Bidi over = t == Bidi::RLO ? Bidi::R : t == Bidi::LRO ? Bidi::L : Bidi::ON;
          stack.push_back({static_cast<std::uint8_t>(level), over, false});
        } else if (overflowIsolate == 0) {
          ++overflowEmbedding;
        }
        break;
      }
      case Bidi::RLI:
      case Bidi::LRI:
      case Bidi::FSI: {
        // The initiator belongs to the outer level and takes the outer override, before its own
        // entry is pushed.
        levels_[i] = top.level;
        if (top.override != Bidi::ON) types_[i] = top.override;
        bool rtl = t == Bidi::RLI;
        if (t == Bidi::FSI) {
          const std::size_t end =
              matchingPdi_[i] < 0 ? n : static_cast<std::size_t>(matchingPdi_[i]);
          // FSI looks from just after itself to its matching PDI, or to the paragraph's end, and
          // is right to left only if the first strong letter there is R or AL.
          rtl = firstStrong(i + 1, end) == 1;
        }
        const int level = next(top.level, rtl);
        if (level <= kMaxDepth && overflowIsolate == 0 && overflowEmbedding == 0) {
          ++validIsolate;
          stack.push_back({static_cast<std::uint8_t>(level), Bidi::ON, true});
        } else {
          ++overflowIsolate;
        }
        break;
      }
      case Bidi::PDI:
        // An overflowed isolate is closed first. Otherwise a PDI closing a valid isolate pops
        // every embedding above it and the isolate entry, and discards embedding overflow. A PDI
        // with neither changes no state.
        if (overflowIsolate > 0) {
          --overflowIsolate;
        } else if (validIsolate > 0) {
          overflowEmbedding = 0;
          while (!stack.back().isolate) stack.pop_back();
          stack.pop_back();
          --validIsolate;
        }
        // The PDI takes the level and override of what is on top after the popping, like the
        // initiator it matches.
        levels_[i] = stack.back().level;
        if (stack.back().override != Bidi::ON) types_[i] = stack.back().override;
        break;
      case Bidi::PDF:
        // Inside an overflowed isolate PDF does nothing; it closes an overflowed embedding first
        // and never pops an isolate entry or the paragraph's own.
        if (overflowIsolate == 0) {
          if (overflowEmbedding > 0) {
            --overflowEmbedding;
          } else if (!top.isolate && stack.size() >= 2) {
            stack.pop_back();
          }
        }
        levels_[i] = stack.back().level;
        break;
      case Bidi::B:
        levels_[i] = static_cast<std::uint8_t>(paragraph_);
        break;
      // BN takes the current level but no override, so its type is left as BN.
      case Bidi::BN:
        levels_[i] = top.level;
        break;
      default:
        levels_[i] = top.level;
        if (top.override != Bidi::ON) types_[i] = top.override;
        break;
    }
  }

  // The explicit levels must be final here: runs are split wherever they change.
  RunSequences();
  // X10: sos and eos from the embedding levels on either side of each
  // sequence, before any sequence's levels are resolved.
  std::vector<std::pair<Bidi, Bidi>>& ends = ends_;
  ends.clear();
  for (std::size_t s = 0; s < sequenceCount_; ++s) {
    const std::vector<std::uint32_t>& seq = sequences_[s];
    const int level = levels_[seq.front()];
    int before = paragraph_;
    // Scan back past what X9 removes; with nothing before the sequence the paragraph level stands.
    for (std::size_t k = seq.front(); k-- > 0;) {
      if (!IsRemovedByX9(original_[k])) {
        before = levels_[k];
        break;
      }
    }
    int after = paragraph_;
    const std::uint32_t last = seq.back();
    // A sequence that ends with an isolate initiator has no PDI to match it.
    if (!IsIsolateInitiator(original_[last])) {
      for (std::size_t k = last + 1; k < n; ++k) {
        if (!IsRemovedByX9(original_[k])) {
          after = levels_[k];
          break;
        }
      }
    }
    // The higher level decides: a sequence at level 1 after a character at level 2 gets sos from
    // 2, which is L.
    ends.emplace_back(DirectionOfLevel(std::max(level, before)),
                      DirectionOfLevel(std::max(level, after)));
  }
  for (std::size_t s = 0; s < sequenceCount_; ++s) {
    ResolveSequence(sequences_[s], ends[s].first, ends[s].second, text);
  }
  LineLevels();
}

void BidiParagraph::RunSequences() {
  // X10: level runs of the characters X9 keeps, chained through isolates.
  const std::size_t n = original_.size();
  runItems_.clear();
  runStarts_.clear();
  runOf_.assign(n, -1);
  // runLevel starts at -1 so the first kept character opens a run. Characters X9 removes neither
  // join nor split a run, and their runOf_ stays -1.
  int runLevel = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (IsRemovedByX9(original_[i])) continue;
    if (levels_[i] != runLevel || runStarts_.empty()) {
      runStarts_.push_back(static_cast<std::uint32_t>(runItems_.size()));
      runLevel = levels_[i];
    }
    runItems_.push_back(static_cast<std::uint32_t>(i));
    runOf_[i] = static_cast<std::int32_t>(runStarts_.size() - 1);
  }
  const std::size_t runs = runStarts_.size();
  // A closing entry, so append can read runStarts_[r + 1] for the last run too.
  runStarts_.push_back(static_cast<std::uint32_t>(runItems_.size()));
  const auto append = [&](std::vector<std::uint32_t>& seq, std::size_t r) {
    seq.insert(seq.end(), runItems_.begin() + runStarts_[r], runItems_.begin() + runStarts_[r + 1]);
  };
  sequenceCount_ = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    const std::uint32_t first = runItems_[runStarts_[r]];
    // A run that starts with a matched PDI is appended to its initiator's sequence below, so it
    // starts none of its own.
    if (original_[first] == Bidi::PDI && matchedInitiator_[first]) continue;  // a continuation
    // sequences_ grows only when more sequences are needed than any earlier text had; existing
    // vectors are cleared and reused.
    if (sequenceCount_ == sequences_.size()) sequences_.emplace_back();
    std::vector<std::uint32_t>& seq = sequences_[sequenceCount_++];
    seq.clear();
    append(seq, r);
    // While the sequence ends with an initiator that has a matching PDI, append the run holding
    // that PDI, which may itself end with another initiator.
    for (;;) {
      const std::uint32_t last = seq.back();
      if (!IsIsolateInitiator(original_[last]) || matchingPdi_[last] < 0) break;
      const std::int32_t next = runOf_[static_cast<std::size_t>(matchingPdi_[last])];
      if (next < 0) break;
      append(seq, static_cast<std::size_t>(next));
    }
  }
}

void BidiParagraph::ResolveSequence(const std::vector<std::uint32_t>& seq, Bidi sos, Bidi eos,
                                    std::span<const char32_t> text) {
  const std::size_t m = seq.size();
  // t(k) refers into types_, so each rule below writes the resolved class at the sequence's k-th
  // character, with removed characters skipped and isolates jumped over.
  const auto t = [&](std::size_t k) -> Bidi& { return types_[seq[k]]; };

  // W1: non-spacing marks take the type before them.
  for (std::size_t k = 0; k < m; ++k) {
    if (t(k) != Bidi::NSM) continue;
    // An NSM first in the sequence takes sos; after an isolate initiator or PDI it becomes ON, not
    // the class before it.
    if (k == 0) {
      t(k) = sos;
    } else {
      const Bidi prevOriginal = original_[seq[k - 1]];
      t(k) = IsIsolateInitiator(prevOriginal) || prevOriginal == Bidi::PDI ? Bidi::ON : t(k - 1);
    }
  }
  // W2, W3: numbers after Arabic letters are Arabic numbers; AL is R.
  Bidi strong = sos;
  // strong is taken from c before W2 writes, and AL turns R only after it has served as context:
  // AL EN EN becomes R AN AN.
  for (std::size_t k = 0; k < m; ++k) {
    const Bidi c = t(k);
    if (c == Bidi::L || c == Bidi::R || c == Bidi::AL) strong = c;
    t(k) = NumberKind(c, strong == Bidi::AL);
    if (c == Bidi::AL) t(k) = Bidi::R;
  }
  // W4, W5: separators and terminators that join numbers.
  JoinNumbers(0, m, t, [&](std::size_t k, Bidi c) { t(k) = c; });
  // W6, W7.
  strong = sos;
  // W6 makes the separators and terminators left over ON; W7 makes EN L after an L or an L sos. AL
  // no longer occurs, as W3 made it R.
  for (std::size_t k = 0; k < m; ++k) {
    Bidi& c = t(k);
    if (c == Bidi::ES || c == Bidi::ET || c == Bidi::CS) c = Bidi::ON;
    if (c == Bidi::L || c == Bidi::R) strong = c;
    if (c == Bidi::EN && strong == Bidi::L) c = Bidi::L;
  }
  const int level = levels_[seq.front()];
  const Bidi embedding = DirectionOfLevel(level);
  // Brackets are resolved before N1 so a resolved pair acts as strong for the neutrals around it.
  PairedBrackets(seq, sos, embedding, text);
  // N1, N2: neutrals between two of one direction take it; others the
  // embedding's.
  for (std::size_t k = 0; k < m;) {
    if (!IsNeutralOrIsolate(t(k))) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < m && IsNeutralOrIsolate(t(end))) ++end;
    // Numbers count as R via StrongDirection, and the sequence's ends use sos and eos. In an L
    // embedding, R ON EN gives R R EN, as both neighbours count as R.
    const Bidi before = k == 0 ? sos : StrongDirection(t(k - 1));
    const Bidi after = end == m ? eos : StrongDirection(t(end));
    const Bidi resolved = before == after ? before : embedding;
    for (std::size_t j = k; j < end; ++j) t(j) = resolved;
    k = end;
  }
  // I1, I2.
  for (std::size_t k = 0; k < m; ++k) {
    const Bidi c = t(k);
    std::uint8_t& l = levels_[seq[k]];
    if ((l & 1) == 0) {
      if (c == Bidi::R) l += 1;
      if (c == Bidi::AN || c == Bidi::EN) l += 2;
    } else if (c == Bidi::L || c == Bidi::EN || c == Bidi::AN) {
      l += 1;
    }
  }
}

void BidiParagraph::PairedBrackets(const std::vector<std::uint32_t>& seq, Bidi sos, Bidi embedding,
                                   std::span<const char32_t> text) {
  // BD16: bracket pairs of the sequence, by their opening bracket. A bracket
  // paired outside the text is a pair of its own: a closing one's pair
  // opened before anything here.
  std::vector<BracketOpen>& stack = brackets_;
  stack.clear();
  std::vector<Pairing>& pairs = pairs_;
  pairs.clear();
  for (std::size_t k = 0; k < seq.size(); ++k) {
    // Only brackets still ON after the weak rules take part. A closing one gets order -1, so after
    // sorting it comes before every pair whose opening bracket is in the text.
    if (!outside_[seq[k]] || types_[seq[k]] != Bidi::ON) continue;
    const bool opening = BracketOf(text[seq[k]]).opening;
    pairs.push_back({opening ? static_cast<std::ptrdiff_t>(k) : -1, k, k, true});
  }
  for (std::size_t k = 0; k < seq.size(); ++k) {
    if (types_[seq[k]] != Bidi::ON) continue;
    const Bracket b = BracketOf(text[seq[k]]);
    if (!b.found) continue;
    if (outside_[seq[k]]) {
      // A closing bracket whose pair opened before the text closes every
      // bracket opened here and still open: they all lie above its pair.
      if (!b.opening) stack.clear();
      continue;
    }
    if (b.opening) {
      // BD16 stops at 63 open brackets: the pairs found so far are kept and no more are sought.
      if (stack.size() == 63) break;
      // Stores the canonical form of the awaited closer: U+2329 waits for U+232A, stored as
      // U+3009, so either U+232A or U+3009 closes it.
      stack.push_back({CanonicalBracket(b.pair), k});
      continue;
    }
    const char32_t self = CanonicalBracket(text[seq[k]]);
    // Search from the innermost opener; a match closes it and drops the brackets opened above it,
    // and a closer that matches none is ignored.
    for (std::size_t s = stack.size(); s-- > 0;) {
      if (stack[s].pair != self) continue;
      pairs.push_back({static_cast<std::ptrdiff_t>(stack[s].at), stack[s].at, k, false});
      stack.resize(s);
      break;
    }
  }
  if (pairs.empty()) return;
  // stable_sort keeps pairs of equal order, the closing ones paired outside, in text order.
  std::stable_sort(pairs.begin(), pairs.end());
  const Bidi opposite = embedding == Bidi::L ? Bidi::R : Bidi::L;
  const auto follow = [&](std::size_t at, Bidi resolved) {
    types_[seq[at]] = resolved;
    // Marks that followed the bracket follow its new direction.
    for (std::size_t k = at + 1; k < seq.size() && original_[seq[k]] == Bidi::NSM; ++k) {
      types_[seq[k]] = resolved;
    }
  };
  for (const auto& [order, open, close, outside] : pairs) {
    // Per N0, a pair enclosing a strong type of the embedding direction takes that direction.
    if (outside) {  // its pair encloses a letter of the embedding direction
      follow(open, embedding);
      continue;
    }
    bool sameFound = false;
    bool oppositeFound = false;
    // Pairs are taken in order of their opening brackets and write types_ as they go, so an
    // enclosing pair's result is seen by pairs resolved after it.
    for (std::size_t k = open + 1; k < close; ++k) {
      const Bidi d = StrongDirection(types_[seq[k]]);
      if (d == embedding) sameFound = true;
      if (d == opposite) oppositeFound = true;
    }
    Bidi resolved = Bidi::ON;
    if (sameFound) {
      resolved = embedding;
    } else if (oppositeFound) {
      Bidi context = sos;
      // Looks back from the opening bracket for a strong type, numbers counting as R, with sos if
      // none. The pair takes the opposite direction only when that context is opposite too.
      for (std::size_t k = open; k-- > 0;) {
        const Bidi d = StrongDirection(types_[seq[k]]);
        if (d != Bidi::ON) {
          context = d;
          break;
        }
      }
      resolved = context == opposite ? opposite : embedding;
    }
    // A pair with no strong type inside is left to the neutral rules.
    if (resolved == Bidi::ON) continue;
    follow(open, resolved);
    follow(close, resolved);
  }
}

void BidiParagraph::LineLevels() {
  const std::size_t n = original_.size();
  // What X9 removed takes the level of the character before it.
  for (std::size_t i = 0; i < n; ++i) {
    if (IsRemovedByX9(original_[i])) {
      // Runs forward so a row of removed characters all take the level of the kept character
      // before the row.
      levels_[i] = i > 0 ? levels_[i - 1] : static_cast<std::uint8_t>(paragraph_);
    }
  }
  // L1: separators, and white space before them and at the end of the line,
  // go back to the paragraph level.
  const auto trailing = [&](Bidi c) {
    return c == Bidi::WS || IsIsolateInitiator(c) || c == Bidi::PDI || IsRemovedByX9(c);
  };
  // Scans backwards; atEnd holds at the end of the line and after each S or B, and any other
  // character clears it.
  bool atEnd = true;
  for (std::size_t i = n; i-- > 0;) {
    const Bidi c = original_[i];
    if (c == Bidi::S || c == Bidi::B) {
      levels_[i] = static_cast<std::uint8_t>(paragraph_);
      atEnd = true;
    } else if (atEnd && trailing(c)) {
      levels_[i] = static_cast<std::uint8_t>(paragraph_);
    } else {
      atEnd = false;
    }
  }
}

std::vector<std::uint32_t> BidiParagraph::VisualOrder() const {
  std::vector<std::uint32_t> order;
  VisualOrder(order);
  return order;
}

void BidiParagraph::VisualOrder(std::vector<std::uint32_t>& order) const {
  const std::size_t n = levels_.size();
  order.resize(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  if (n == 0) return;
  const int highest = *std::max_element(levels_.begin(), levels_.end());
  int lowestOdd = 255;
  for (std::uint8_t l : levels_) {
    if ((l & 1) != 0) lowestOdd = std::min<int>(lowestOdd, l);
  }
  // L2 from the highest level down to the lowest odd one. Levels 0 1 1 2 give order 0 1 2 3; at 2
  // the single index 3 stays, at 1 positions 1 to 3 reverse, giving 0 3 2 1.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < n;) {
      // Levels are read through order, as earlier passes have already moved indices, and a run
      // found at one level stays together.
      if (levels_[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < n && levels_[order[end]] >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
}

bool RtlCutScanner::NextSign(char32_t cp, Bidi cls) {
  const auto strongRtl = [](Bidi c) { return c == Bidi::R || c == Bidi::AL; };
  // The cut is judged from the two classes before this character, before they move on.
  const bool cut = strongRtl(cls) && before_ == Bidi::WS && strongRtl(before2_) &&
                   explicit_.empty() && !noMoreCuts_;
  // at is this character's position in characters given, recorded for openers.
  const std::uint32_t at = given_++;
  before2_ = before_;
  before_ = cls;
  // Marks every bracket now open as one whose closing is not followed, so no cut may stand while
  // it is open.
  const auto unsafeOpen = [&] {
    for (const std::uint32_t id : openIds_) openers_[id].unsafe = true;
  };
  switch (cls) {
    case Bidi::LRE:
    case Bidi::RLE:
    case Bidi::LRO:
    case Bidi::RLO:
      // An embedding in the outermost text ends its run sequence there, unless
      // it holds nothing: rather than follow which, no cut from here on, and
      // none where a bracket open here is open.
      if (std::find(explicit_.begin(), explicit_.end(), true) == explicit_.end()) {
        unsafeOpen();
        openBrackets_.clear();
        openIds_.clear();
        noMoreCuts_ = true;
      }
      explicit_.push_back(false);
      return cut;
    case Bidi::LRI:
    case Bidi::RLI:
    case Bidi::FSI:
      explicit_.push_back(true);
      // Deeper than the algorithm follows (125): stop cutting rather than
      // model its overflow counts.
      if (explicit_.size() > 125) noMoreCuts_ = true;
      return cut;
    case Bidi::PDF:
      // PDF closes an embedding only when one is innermost; on an isolate or an empty stack it
      // does nothing.
      if (!explicit_.empty() && !explicit_.back()) explicit_.pop_back();
      return cut;
    case Bidi::PDI:
      // PDI closes the innermost isolate and every embedding opened inside it; with no isolate
      // open it is ignored.
      if (std::find(explicit_.begin(), explicit_.end(), true) != explicit_.end()) {
        while (!explicit_.back()) explicit_.pop_back();
        explicit_.pop_back();
      }
      return cut;
    case Bidi::B:
      // Pieces are of one paragraph only.
      unsafeOpen();
      noMoreCuts_ = true;
      return cut;
    default:
      break;
  }
  // Brackets pair within the outermost text only: inside an isolate they
  // belong to another run sequence, which ends before any cut.
  if (cls != Bidi::ON || !explicit_.empty() || noMoreCuts_) return cut;
  const Bracket b = BracketOf(cp);
  if (!b.found) return cut;
  if (b.opening) {
    // BD16 stops at 63 open brackets, which a piece would not know; and so
    // many brackets the record of them would outgrow the line.
    if (openBrackets_.size() == 63 || openers_.size() >= (1U << 22)) {
      unsafeOpen();
      openBrackets_.clear();
      openIds_.clear();
      noMoreCuts_ = true;
      return cut;
    }
    // Stores the canonical closer awaited, as the full algorithm does, and records the opener's
    // position for OpenedAt.
    openBrackets_.push_back(CanonicalBracket(b.pair));
    openIds_.push_back(static_cast<std::uint32_t>(openers_.size()));
    openers_.push_back({at});
    return cut;
  }
  const char32_t closing = CanonicalBracket(cp);
  // The innermost opener that matches gets closedAt; those above it are dropped and keep
  // kNotClosed; a closer matching none changes nothing.
  for (std::size_t k = openBrackets_.size(); k-- > 0;) {
    if (openBrackets_[k] == closing) {
      openers_[openIds_[k]].closedAt = at;
      openBrackets_.resize(k);
      openIds_.resize(k);
      break;
    }
  }
  return cut;
}

}  // namespace quvex
