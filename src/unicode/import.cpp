#include "unicode/import.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/cp1256.h"
#include "legacy/normalize.h"
#include "textentry/joining.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

using Kind = ImportKind;

}  // namespace

struct ImportEntry {
  Kind kind = Kind::Missing;
  std::uint8_t value = 0;  // the letter, or the glyph
  Bidi cls = Bidi::ON;     // the character's bidirectional class
};

namespace {

using Entry = ImportEntry;

constexpr char32_t kLow = 0x0700;  // ASCII to the end of the Arabic block

struct ImportTable {
  std::array<Entry, kLow> low{};
  std::vector<std::pair<char32_t, Entry>> high;  // sorted by code point
};

// Where a character without a glyph stands: a letter or a number of another
// script keeps its place and order; a separator, a control or a mark is the
// question mark it becomes, and lays out as one.
Bidi MissingClass(char32_t cp) {
  const Bidi c = BidiClassOf(cp);
  return c == Bidi::L || c == Bidi::R || c == Bidi::AL || c == Bidi::EN || c == Bidi::AN ? c
                                                                                         : Bidi::ON;
}

ImportTable BuildTable() {
  ImportTable t;
  const auto set = [&](char32_t cp, Entry e) {
    if (cp < kLow) {
      t.low[cp] = e;
    } else {
      t.high.emplace_back(cp, e);
    }
  };
  // The signs the fonts draw at bytes no table claims come back there; every
  // other character of those bytes has no glyph (letters of other scripts,
  // controls) and stays Missing.
  for (const SignGlyph& s : kPassThroughSigns) set(s.unicode[0], {Kind::Sign, s.code});
  // A tab is white space in a line.
  set(U'\t', {Kind::Sign, kSpace});
  // Arabic combining marks: the encoding cannot place them.
  for (char32_t m = 0x0610; m <= 0x061A; ++m) set(m, {Kind::Mark, 0});
  for (char32_t m = 0x064B; m <= 0x065F; ++m) set(m, {Kind::Mark, 0});
  set(0x0670, {Kind::Mark, 0});
  for (char32_t m = 0x06D6; m <= 0x06ED; ++m) {
    if (m != 0x06DD && m != 0x06DE && m != 0x06E5 && m != 0x06E6 && m != 0x06E9) {
      set(m, {Kind::Mark, 0});
    }
  }
  for (std::size_t row = 0; row < kLetterForms.size(); ++row) {
    const LetterForms& f = kLetterForms[row];
    const Entry letter{Kind::Letter, static_cast<std::uint8_t>(row)};
    if (f.unicode.size() == 1) set(f.unicode[0], letter);
    if (f.joined.size() == 1) set(f.joined[0], letter);
  }
  for (const SignGlyph& s : kNonLetterGlyphs) {
    const char32_t c = s.unicode[0];
    // Paired signs take their glyph from the level they stand at.
    set(c, MirrorOf(c) != c ? Entry{Kind::Paired, 0} : Entry{Kind::Sign, s.code});
  }
  // HAMZA on its own joins nothing: its letter row's glyphs are those of
  // YEH WITH HAMZA ABOVE when joined.
  set(FormsOf(Letter::Hamza).unicode[0], {Kind::Sign, FormsOf(Letter::Hamza).isolated});
  // The spellings real text carries.
  const auto letter = [](Letter l) { return Entry{Kind::Letter, static_cast<std::uint8_t>(l)}; };
  const auto glyph = [](Glyph g) { return Entry{Kind::Sign, g}; };
  set(0x0643, letter(Letter::Keheh));     // ARABIC LETTER KAF
  set(0x064A, letter(Letter::FarsiYeh));  // ARABIC LETTER YEH
  set(0x0649, letter(Letter::FarsiYeh));  // ARABIC LETTER ALEF MAKSURA
  set(0x06BE, letter(Letter::Heh));       // HEH DOACHASHMEE, as Sorani writes H
  // The other spellings of a letter of its own (TEH MARBUTA for AE, the
  // WAW-like letters for OE ...), as the normalisation writes them.
  for (const auto& [from, to] : LetterSpellings()) {
    if (from < kLow && to < kLow && t.low[to].kind == Kind::Letter) set(from, t.low[to]);
  }
  // What is normalised with its neighbours (a letter and a combining V, the
  // zero-width space) leaves the quick way: each line that holds one is
  // normalised first.
  for (char32_t c = 0; c < kLow; ++c) {
    if (NormalizedWithNeighbours(c)) set(c, {Kind::Drop, 0});
  }
  set(U',', glyph(0x2C));
  set(U';', glyph(0x3B));
  set(U'?', glyph(0x3F));
  set(0x066A, glyph(0x25));  // ARABIC PERCENT SIGN
  set(0x066B, glyph(0x2E));  // ARABIC DECIMAL SEPARATOR
  set(0x066C, glyph(0x2C));  // ARABIC THOUSANDS SEPARATOR
  for (char32_t d = 0; d < 10; ++d) {
    set(0x0660 + d, glyph(static_cast<Glyph>('0' + d)));  // ARABIC-INDIC DIGITS
    set(0x06F0 + d, glyph(static_cast<Glyph>('0' + d)));  // EXTENDED ARABIC-INDIC DIGITS
  }
  for (const char32_t space :
       {U'\u00A0', U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006',
        U'\u2007', U'\u2008', U'\u2009', U'\u200A', U'\u202F', U'\u205F', U'\u3000'}) {
    set(space, glyph(kSpace));
  }
  set(0x200C, glyph(kNonJoiner));
  // Invisible formatting: it steers the layout and leaves no glyph.
  for (const char32_t f :
       {U'\u00AD', U'\u061C', U'\u200D', U'\u200E', U'\u200F', U'\u202A', U'\u202B', U'\u202C',
        U'\u202D', U'\u202E', U'\u2066', U'\u2067', U'\u2068', U'\u2069', U'\uFEFF'}) {
    set(f, {Kind::Drop, 0});
  }
  for (char32_t cp = 0; cp < kLow; ++cp) {
    t.low[cp].cls = t.low[cp].kind == Kind::Missing ? MissingClass(cp) : BidiClassOf(cp);
  }
  t.low[U'\t'].cls = Bidi::WS;  // it is written as a space and read back as one
  for (auto& [cp, e] : t.high) e.cls = BidiClassOf(cp);
  std::sort(t.high.begin(), t.high.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The last setting of a code point wins.
  std::vector<std::pair<char32_t, Entry>> unique;
  for (auto it = t.high.rbegin(); it != t.high.rend(); ++it) {
    if (unique.empty() || unique.back().first != it->first) unique.push_back(*it);
  }
  std::reverse(unique.begin(), unique.end());
  t.high = std::move(unique);
  return t;
}

const ImportTable kTable = BuildTable();

constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

constexpr ImportEntry kZwnjEntry{ImportKind::Sign, kNonJoiner, Bidi::BN};

Entry Lookup(char32_t cp) {
  if (cp < kLow) return kTable.low[cp];
  const auto it = std::lower_bound(kTable.high.begin(), kTable.high.end(), cp,
                                   [](const auto& e, char32_t c) { return e.first < c; });
  if (it != kTable.high.end() && it->first == cp) return it->second;
  return {Kind::Missing, 0, MissingClass(cp)};
}

const ucd::PresentationForm* PresentationFormOf(char32_t cp) {
  if (cp < 0xFB50 || cp > 0xFEFF) return nullptr;
  const auto& forms = ucd::kPresentationForms;
  const auto it =
      std::lower_bound(forms.begin(), forms.end(), cp,
                       [](const ucd::PresentationForm& f, char32_t c) { return f.cp < c; });
  return it != forms.end() && it->cp == cp ? &*it : nullptr;
}

constexpr bool IsHehSpelling(char32_t cp) {
  return cp == 0x0647 || cp == 0x06BE;
}

// The glyph that shows a paired sign's shape.
Glyph PairedGlyph(char32_t shown) {
  for (const Glyph g : {Glyph{0x28}, Glyph{0x29}, Glyph{0x3C}, Glyph{0x3E}}) {
    if (kShownTable[g].shown[0] == shown) return g;
  }
  return 0x3F;
}

}  // namespace

std::u32string CodePoints(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void ImportReport::Add(const ImportReport& part, std::size_t lineOffset) {
  if (part.missing > 0) {
    const std::size_t line = part.firstLine + lineOffset;
    if (missing == 0 || line < firstLine || (line == firstLine && part.firstColumn < firstColumn)) {
      firstLine = line;
      firstColumn = part.firstColumn;
    }
  }
  missing += part.missing;
  marks += part.marks;
}

void UnicodeImporter::Add(const ImportEntry& entry, char32_t cp, std::uint32_t column,
                          std::size_t line) {
  std::int16_t glyph = -1;
  switch (entry.kind) {
    case Kind::Letter: {
      const Joiner::Joined join = joiner_.AddLetter(static_cast<Letter>(entry.value));
      if (join.previous != -1) {
        if (prevItem_ != kNoItem) {
          items_[prevItem_].glyph =
              static_cast<std::int16_t>(join.previous == -2 ? -1 : join.previous);
        } else {
          beforeChange_ = join.previous;
        }
      }
      const auto letter =
          static_cast<std::uint8_t>(join.nonJoiner ? Letter::Heh : Letter(entry.value));
      prevItem_ = items_.size();
      items_.push_back({cp, Kind::Letter, letter, Bidi::AL, join.glyph, column});
      if (join.nonJoiner) {
        prevItem_ = items_.size();
        items_.push_back({0x200C, Kind::Sign, kNonJoiner, Bidi::BN, kNonJoiner, column});
      }
      return;
    }
    case Kind::Mark:
      ++report_.marks;
      [[fallthrough]];
    case Kind::Drop:
      // Invisible: the letters around it join.
      items_.push_back({cp, Kind::Drop, entry.value, entry.cls, -1, column});
      return;
    case Kind::Paired:
      glyph = 0x28;  // any paired sign: it joins nothing
      joiner_.AddSign(0x28);
      break;
    case Kind::Sign:
      glyph = entry.value;
      joiner_.AddSign(entry.value);
      break;
    case Kind::Missing:
      glyph = 0x3F;
      joiner_.AddSign(0x3F);
      // Pieces of a long line come last first: the first by place is kept.
      report_.Add({.missing = 1, .firstLine = line, .firstColumn = column});
      break;
  }
  prevItem_ = items_.size();
  items_.push_back({cp, entry.kind, entry.value, entry.cls, glyph, column});
}

void UnicodeImporter::Build(std::u32string_view text, Glyph before, std::size_t line) {
  // Spellings that take their neighbours (a letter and a combining V ...)
  // are normalised first; the tatweel and the non-joiners stay, as the
  // encoding has them.
  if (std::any_of(text.begin(), text.end(),
                  [](char32_t c) { return NormalizedWithNeighbours(c); })) {
    normalized_.clear();
    NormalizeSorani(text, normalized_, {.tatweel = false, .zeroWidth = false});
    text = normalized_;
  }
  // One pass in logical order: each character normalised to what the
  // encoding has, each letter joined to the glyph before it as if typed.
  items_.clear();
  items_.reserve(text.size() + 8);
  joiner_ = Joiner(layout_, before);
  prevItem_ = kNoItem;
  beforeChange_ = -1;
  std::size_t skip = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    const auto column = static_cast<std::uint32_t>(columnOffset_ + i + 1);
    if (i == skip) continue;  // the non-joiner of an AE
    // HEH with the non-joiner after it (invisible marks may stand between)
    // is AE written the legacy way, in whatever form the HEH is written.
    const auto nonJoinerNext = [&] {
      std::size_t next = i + 1;
      while (next < text.size() &&
             (Lookup(text[next]).kind == Kind::Drop || Lookup(text[next]).kind == Kind::Mark)) {
        ++next;
      }
      if (next == text.size() || text[next] != 0x200C) return false;
      skip = next;
      return true;
    };
    const auto addAe = [&] {
      Add({ImportKind::Letter, static_cast<std::uint8_t>(Letter::Ae), Bidi::AL}, cp, column, line);
    };
    if (cp < kLow) {
      if (IsHehSpelling(cp) && nonJoinerNext()) {
        addAe();
      } else {
        Add(kTable.low[cp], cp, column, line);
      }
    } else if (const ucd::PresentationForm* form = PresentationFormOf(cp)) {
      for (std::size_t k = 0; k < form->letters.size() && form->letters[k] != 0; ++k) {
        const char16_t c = form->letters[k];
        const bool last = k + 1 == form->letters.size() || form->letters[k + 1] == 0;
        if (last && IsHehSpelling(c) && nonJoinerNext()) {
          addAe();
        } else {
          Add(Lookup(c), c, column, line);
        }
      }
    } else {
      Add(Lookup(cp), cp, column, line);
    }
  }
}

void UnicodeImporter::AppendLine(std::u32string_view text, std::string& out, std::size_t line,
                                 Glyph before) {
  Build(text, before, line);
  if (quickWays_ && QuickWrite(out)) return;
  const std::size_t n = items_.size();
  chars_.resize(n);
  classes_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    chars_[i] = items_[i].cp;
    classes_[i] = items_[i].cls;
  }
  // No item is a paragraph separator: those characters became '?'. In a
  // piece of a long line, brackets paired in other pieces are named.
  outsideItems_.clear();
  if (!outside_.empty()) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < n && next < outside_.size(); ++i) {
      const std::uint32_t at = items_[i].column - 1;
      while (next < outside_.size() && outside_[next] < at) ++next;
      if (next < outside_.size() && outside_[next] == at && IsPairedBracket(items_[i].cp)) {
        outsideItems_.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  bidi_.Resolve(chars_, classes_, 1, outsideItems_);
  bidi_.VisualOrder(order_);
  const std::vector<std::uint8_t>& levels = bidi_.Levels();
  const std::size_t start = out.size();
  out.resize(start + order_.size());
  char* p = out.data() + start;
  strays_.clear();
  for (const std::uint32_t i : order_) {
    const Item& item = items_[i];
    if (item.glyph < 0) continue;
    if (item.kind == Kind::Paired) {
      const bool odd = (levels[i] & 1) != 0;
      *p++ = static_cast<char>(PairedGlyph(odd ? MirrorOf(item.cp) : item.cp));
    } else {
      if (IsStrayNonJoiner(i)) strays_.push_back(static_cast<std::size_t>(p - out.data()));
      *p++ = static_cast<char>(item.glyph);
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  // The mark left of a HEH reads as AE. Where the layout put a non-joiner
  // that is not AE's there (after a number or an invisible mark, where it
  // joins nothing), it goes.
  for (auto it = strays_.rbegin(); it != strays_.rend(); ++it) {
    const std::size_t at = *it;
    if (at + 1 < out.size() && IsHehGlyph(static_cast<Glyph>(out[at + 1]))) {
      out.erase(at, 1);
    }
  }
}

bool UnicodeImporter::IsStrayNonJoiner(std::size_t i) const {
  // AE on the Standard layout is a HEH item and the mark right after it.
  return items_[i].kind == Kind::Sign && items_[i].value == kNonJoiner &&
         !(i > 0 && items_[i - 1].kind == Kind::Letter &&
           items_[i - 1].value == static_cast<std::uint8_t>(Letter::Heh));
}

namespace {

// The levels of a run [a, e) between letters that holds numbers: the
// numbers, a single separator that binds two of them (W4) and terminators
// next to a European number (W5), at level 2 (given to `raise` in order).
// After an Arabic letter European digits count as Arabic ones (W2).
template <class ClassOf, class Raise>
void NumberLevels(std::size_t a, std::size_t e, bool afterLetter, ClassOf cls, Raise raise) {
  const auto number = [&](std::size_t k) { return cls(k) == Bidi::EN || cls(k) == Bidi::AN; };
  const auto arabicNumber = [&](std::size_t k) { return cls(k) == Bidi::AN || afterLetter; };
  const auto european = [&](std::size_t k) { return cls(k) == Bidi::EN && !afterLetter; };
  for (std::size_t k = a; k < e; ++k) {
    if (cls(k) == Bidi::ET) {
      std::size_t t = k;
      while (t < e && cls(t) == Bidi::ET) ++t;
      if ((k > a && european(k - 1)) || (t < e && european(t))) {
        for (; k < t; ++k) raise(k);
      }
      k = t - 1;
      continue;
    }
    const bool binds = k > a && k + 1 < e && number(k - 1) && number(k + 1) &&
                       arabicNumber(k - 1) == arabicNumber(k + 1) &&
                       (cls(k) == Bidi::CS || (cls(k) == Bidi::ES && !arabicNumber(k - 1)));
    if (number(k) || binds) raise(k);
  }
}

// Classes that the quick ways leave to the full algorithm.
constexpr std::uint32_t kFull =
    (1u << static_cast<int>(Bidi::B)) | (1u << static_cast<int>(Bidi::LRE)) |
    (1u << static_cast<int>(Bidi::LRO)) | (1u << static_cast<int>(Bidi::RLE)) |
    (1u << static_cast<int>(Bidi::RLO)) | (1u << static_cast<int>(Bidi::PDF)) |
    (1u << static_cast<int>(Bidi::LRI)) | (1u << static_cast<int>(Bidi::RLI)) |
    (1u << static_cast<int>(Bidi::FSI)) | (1u << static_cast<int>(Bidi::PDI));

}  // namespace

namespace {

// What the layout raises above the paragraph's level: numbers and letters
// of either direction other than Arabic ones.
constexpr bool IsSeedClass(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN || c == Bidi::L || c == Bidi::R;
}

constexpr std::uint32_t Bit(Bidi c) {
  return 1u << static_cast<int>(c);
}

constexpr std::uint32_t kSeedClasses = Bit(Bidi::EN) | Bit(Bidi::AN) | Bit(Bidi::L) | Bit(Bidi::R);

// The classes of a run that NumberLevels lays out.
constexpr std::uint32_t kPlainClasses = Bit(Bidi::EN) | Bit(Bidi::AN) | Bit(Bidi::CS) |
                                        Bit(Bidi::ES) | Bit(Bidi::ET) | Bit(Bidi::WS) |
                                        Bit(Bidi::ON);

}  // namespace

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
        NumberLevels(
            a, e, a > 0, [&](std::size_t k) { return quickClasses_[k]; },
            [&](std::size_t k) { Raise(k, k + 1); });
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

std::string ImportFromUnicode(std::u16string_view text, LayoutKind layout, ImportReport* report) {
  const std::u32string cps = CodePoints(text);
  UnicodeImporter importer(layout);
  std::string out;
  std::size_t line = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i < cps.size() && cps[i] != U'\r' && cps[i] != U'\n') continue;
    importer.AppendLine(std::u32string_view(cps).substr(start, i - start), out, line);
    if (i < cps.size()) {
      out.push_back(static_cast<char>(cps[i]));
      if (cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') {
        out.push_back('\n');
        ++i;
      }
      ++line;
    }
    start = i + 1;
  }
  if (report != nullptr) *report = importer.Report();
  return out;
}

}  // namespace quvex
