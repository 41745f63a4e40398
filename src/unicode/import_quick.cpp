#include <string>

#include "bidi/number_rule.h"
#include "unicode/import.h"
#include "unicode/import_tables.h"

// The quick ways: right-to-left letters with neutrals and numbers between
// them laid out without the full algorithm, runs of one shape sharing their
// levels; anything else falls back to the exact rule.
namespace quvex {

using namespace glyph_import;

bool UnicodeImporter::QuickWrite(std::string& out) {
  // Right-to-left letters with neutrals between them, and numbers whose
  // separators the rule W4 binds. Anything else (left-to-right letters, marks
  // and embeddings, terminators or joiners next to numbers, paired signs)
  // takes the full algorithm.
  const std::size_t n = items_.size();
  // A non-joiner after an invisible mark may stand left of a HEH.
  for (std::size_t k = 1; k < n; ++k) {
    if (items_[k - 1].glyph < 0 && IsStrayNonJoiner(k)) return false;
  }
  quickGlyphs_.resize(n);
  quickClasses_.resize(n);
  quickPaired_.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    if (((1u << static_cast<int>(items_[k].cls)) & kFull) != 0) return false;
    quickGlyphs_[k] = items_[k].glyph;
    quickClasses_[k] = items_[k].cls;
    if (items_[k].kind == ImportKind::Paired) {
      quickPaired_[k] = 1;
      quickGlyphs_[k] = PairedGlyph(MirrorOf(items_[k].cp));
    } else if (items_[k].kind == ImportKind::Missing && IsPairedBracket(items_[k].cp)) {
      quickPaired_[k] = 1;  // a bracket without a glyph still pairs
    }
  }
  return WriteQuick(n, out);
}

bool UnicodeImporter::WriteQuick(std::size_t m, std::string& out, bool seeds, bool nonJoiners) {
  // Reversed at the paragraph's level; the runs between letters that the
  // rules raise (numbers with the separators that bind them, left-to-right
  // letters) kept in their order. A run of numbers and plain signs is laid
  // out here; any other run by the algorithm between its two letters, which
  // lays it out as in the whole line: every rule that looks further stops at
  // a strong letter, and nothing here pairs or embeds.
  //
  // A paired sign is written as it shows at the paragraph's level, where it
  // stands in any run without left-to-right letters: there every neutral
  // takes the paragraph's direction, paired or not (N0 finds no strong type
  // against it, N1 and N2 none either). A run with both takes the full way.
  const std::size_t start = out.size();
  out.resize(start + m);
  char* p = out.data() + start;
  if (!seeds && !nonJoiners) {
    // Most lines of words: simply reversed, what joining took out left out.
    for (std::size_t i = m; i > 0; --i) {
      const std::int16_t g = quickGlyphs_[i - 1];
      *p = static_cast<char>(g);
      p += g >= 0 ? 1 : 0;
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return true;
  }
  bool raised = false;  // the levels are known only once a run is raised
  for (std::size_t a = 0; a < m && seeds;) {
    if (quickClasses_[a] == Bidi::AL) {
      ++a;
      continue;
    }
    // The commonest run: one space between two words.
    if (quickClasses_[a] == Bidi::WS && (a + 1 == m || quickClasses_[a + 1] == Bidi::AL)) {
      ++a;
      continue;
    }
    // The classes the run holds, as bits. A non-joiner right after the
    // letter (AE on the Standard layout) goes with the letter and binds
    // nothing.
    std::size_t e = a;
    if (quickClasses_[e] == Bidi::BN) ++e;
    std::uint32_t classes = 0;
    std::uint8_t pairedSigns = 0;
    for (; e < m && quickClasses_[e] != Bidi::AL; ++e) {
      classes |= 1u << static_cast<int>(quickClasses_[e]);
      pairedSigns |= quickPaired_[e];
    }
    const bool raises = (classes & kSeedClasses) != 0;
    const bool plain = (classes & ~kPlainClasses) == 0;
    const bool leftToRight = (classes & (1u << static_cast<int>(Bidi::L))) != 0;
    const bool paired = pairedSigns != 0;
    if (leftToRight && paired) {
      out.resize(start);
      return false;
    }
    if (raises) {
      if (!raised) raisedSpans_.clear();
      raised = true;
      if (plain) {
        // The numbers and what joins them stand a level up; after an
        // Arabic letter European digits count as Arabic ones.
        JoinNumbers(
            a, e, [&](std::size_t k) { return NumberKind(quickClasses_[k], a > 0); },
            [&](std::size_t k, Bidi) { Raise(k, k + 1); });
      } else {
        RunLevels(a, e, m);
      }
    }
    a = e;
  }
  // A non-joiner that is not AE's (not right after a HEH) and stands left of
  // a HEH once laid out would read as AE: it goes, as the full way does.
  strays_.clear();
  const auto put = [&](std::size_t k) {
    const std::int16_t g = quickGlyphs_[k];
    if (g == kNonJoiner &&
        !(k > 0 && quickClasses_[k - 1] == Bidi::AL && quickGlyphs_[k - 1] >= 0 &&
          IsHehGlyph(static_cast<Glyph>(quickGlyphs_[k - 1])))) {
      strays_.push_back(static_cast<std::size_t>(p - out.data()));
    }
    *p = static_cast<char>(g);
    p += g >= 0 ? 1 : 0;  // what joining took out is left out
  };
  // Right to left: reversed, but each raised span in its order.
  std::size_t i = m;
  for (std::size_t s = raised ? raisedSpans_.size() : 0; s-- > 0;) {
    const auto [from, to] = raisedSpans_[s];
    for (; i > to; --i) put(i - 1);
    for (std::size_t k = from; k < to; ++k) put(k);
    i = from;
  }
  for (; i > 0; --i) put(i - 1);
  out.resize(static_cast<std::size_t>(p - out.data()));
  for (auto it = strays_.rbegin(); it != strays_.rend(); ++it) {
    if (*it + 1 < out.size() && IsHehGlyph(static_cast<Glyph>(out[*it + 1]))) out.erase(*it, 1);
  }
  return true;
}

void UnicodeImporter::RunLevels(std::size_t a, std::size_t e, std::size_t m) {
  // Runs of one shape share their levels: the key is the classes, a row of
  // one class taken once where its length changes nothing (not the
  // separators: W4 binds a single one).
  const auto collapses = [](Bidi c) {
    return c == Bidi::L || c == Bidi::EN || c == Bidi::AN || c == Bidi::WS || c == Bidi::ET ||
           c == Bidi::ON || c == Bidi::R;
  };
  runKey_.clear();
  runKey_.push_back(a > 0 ? 1 : 0);
  runKey_.push_back(e < m ? 1 : 0);
  runTokens_.clear();
  for (std::size_t k = a; k < e; ++k) {
    const Bidi c = quickClasses_[k];
    if (k > a && c == quickClasses_[k - 1] && collapses(c)) continue;
    runTokens_.push_back(k);
    runKey_.push_back(static_cast<char>(c));
  }
  runTokens_.push_back(e);
  auto it = runLevels_.find(runKey_);
  if (it == runLevels_.end()) {
    if (runLevels_.size() >= kRunShapesKept) runLevels_.clear();  // no reuse: start over
    runClasses_.clear();
    if (a > 0) runClasses_.push_back(Bidi::AL);
    for (std::size_t t = 0; t + 1 < runTokens_.size(); ++t) {
      runClasses_.push_back(quickClasses_[runTokens_[t]]);
    }
    if (e < m) runClasses_.push_back(Bidi::AL);
    // Nothing here is a paired sign: any character stands for them.
    runText_.assign(runClasses_.size(), U'x');
    bidi_.Resolve(runText_, runClasses_, 1);
    const std::size_t first = a > 0 ? 1 : 0;
    std::string levels(
        bidi_.Levels().begin() + static_cast<std::ptrdiff_t>(first),
        bidi_.Levels().begin() + static_cast<std::ptrdiff_t>(first + runTokens_.size() - 1));
    it = runLevels_.emplace(runKey_, std::move(levels)).first;
  }
  for (std::size_t t = 0; t + 1 < runTokens_.size(); ++t) {
    // Only the paragraph's level and the one above it occur: nothing here
    // embeds.
    if (it->second[t] != 1) Raise(runTokens_[t], runTokens_[t + 1]);
  }
}

void UnicodeImporter::Raise(std::size_t from, std::size_t to) {
  if (!raisedSpans_.empty() && raisedSpans_.back().second == from) {
    raisedSpans_.back().second = to;
  } else {
    raisedSpans_.emplace_back(from, to);
  }
}

bool UnicodeImporter::AppendLineUtf8(std::string_view utf8, std::string& out, std::size_t line) {
  if (quickWays_ && QuickLineUtf8(utf8, out, line)) return true;
  text_.clear();
  if (DecodeUtf8(utf8, text_) != std::string_view::npos) return false;
  AppendLine(text_, out, line);
  return true;
}

bool UnicodeImporter::QuickLineUtf8(std::string_view utf8, std::string& out, std::size_t line) {
  // The common case straight from UTF-8: letters, digits, signs and spaces of
  // the Arabic block and ASCII, and characters of one or two bytes without a
  // glyph. Anything else returns false before anything is written or
  // counted, for the full way.
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  // At most two glyphs per character (AE on the Standard layout).
  quickGlyphs_.resize(2 * n + 1);
  quickClasses_.resize(2 * n + 1);
  quickPaired_.resize(2 * n + 1);  // written for every glyph
  std::size_t m = 0;
  Joiner joiner(layout_);
  std::size_t prevItem = kNoItem;
  std::size_t missing = 0;
  std::size_t firstMissing = 0;  // its column
  std::size_t column = columnOffset_;
  bool seeds = false;  // see WriteQuick
  bool nonJoiners = false;
  const auto zwnjAt = [&](std::size_t k) {  // U+200C ZERO WIDTH NON-JOINER
    return k + 2 < n && s[k] == 0xE2 && s[k + 1] == 0x80 && s[k + 2] == 0x8C;
  };
  for (std::size_t i = 0; i < n;) {
    char32_t cp = s[i];
    if (cp < 0x80) {
      ++i;
    } else if (cp >= 0xC2 && cp <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      cp = ((cp & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      i += 2;
    } else if (zwnjAt(i)) {
      cp = 0x200C;
      i += 3;
    } else {
      return false;
    }
    ++column;
    const ImportEntry entry = cp == 0x200C ? kZwnjEntry : cp < kLow ? kTable.low[cp] : Lookup(cp);
    if (entry.kind == ImportKind::Letter) {
      auto letter = static_cast<Letter>(entry.value);
      // HEH with the non-joiner after it is AE written the legacy way.
      if (IsHehSpelling(cp) && zwnjAt(i)) {
        letter = Letter::Ae;
        i += 3;
        ++column;
      }
      const Joiner::Joined join = joiner.AddLetter(letter);
      if (join.previous != -1 && prevItem != kNoItem) {
        quickGlyphs_[prevItem] =
            static_cast<std::int16_t>(join.previous == -2 ? -1 : join.previous);
      }
      quickGlyphs_[m] = join.glyph;
      quickClasses_[m] = Bidi::AL;
      quickPaired_[m] = 0;
      if (join.nonJoiner) {
        nonJoiners = true;
        ++m;
        quickGlyphs_[m] = kNonJoiner;
        quickClasses_[m] = Bidi::BN;
        quickPaired_[m] = 0;
      }
    } else if (entry.kind == ImportKind::Sign) {
      if (((1u << static_cast<int>(entry.cls)) & kFull) != 0) return false;
      joiner.AddSign(entry.value);
      quickGlyphs_[m] = entry.value;
      quickClasses_[m] = entry.cls;
      quickPaired_[m] = 0;
      seeds = seeds || IsSeedClass(entry.cls);
      nonJoiners = nonJoiners || entry.value == kNonJoiner;
    } else if (entry.kind == ImportKind::Paired) {
      joiner.AddSign(0x28);  // any paired sign: it joins nothing
      quickGlyphs_[m] = PairedGlyph(MirrorOf(cp));
      quickClasses_[m] = entry.cls;
      quickPaired_[m] = 1;
      seeds = seeds || IsSeedClass(entry.cls);
    } else if (entry.kind == ImportKind::Missing &&
               ((1u << static_cast<int>(entry.cls)) & kFull) == 0) {
      joiner.AddSign(0x3F);
      quickGlyphs_[m] = 0x3F;
      quickClasses_[m] = entry.cls;
      quickPaired_[m] = IsPairedBracket(cp) ? 1 : 0;  // a bracket without a glyph still pairs
      seeds = seeds || IsSeedClass(entry.cls);
      if (missing++ == 0) firstMissing = column;
    } else {
      return false;  // invisible formatting, marks
    }
    prevItem = m++;
  }
  if (!WriteQuick(m, out, seeds, nonJoiners)) return false;
  if (missing > 0)
    report_.Add({.missing = missing, .firstLine = line, .firstColumn = firstMissing});
  return true;
}

}  // namespace quvex
