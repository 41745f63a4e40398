#include "unicode/convert.h"

#include <algorithm>
#include <cstring>

#include "bidi/reading_order.h"

namespace quvex {
namespace {

constexpr bool IsStrongRtl(Bidi c) {
  return c == Bidi::AL || c == Bidi::R;
}

// Characters that always stand at a higher level in a right-to-left
// paragraph: numbers and left-to-right letters.
constexpr bool IsSeed(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN || c == Bidi::L;
}

constexpr bool IsNumber(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN;
}

constexpr bool IsParenthesis(char32_t c) {
  return c == U'(' || c == U')';
}

constexpr bool IsMark(char32_t c) {
  return c == kLrm || c == kRlm || c == kAlm;
}

// What a character adds to the key of a run's shape beside its class (see
// Cluster): which paired sign it is, as pairs are made by sign; and whether it
// is a directional mark, as the check of a reading passes over marks.
char32_t KeyExtra(char32_t c) {
  if (MirrorOf(c) != c) return 0x100 + c;
  if (IsMark(c)) return 0x110000 + c;
  return 0;
}

// Each glyph's shown characters with their bidirectional classes.
struct GlyphClasses {
  std::array<Bidi, 2> cls{};
};

std::array<GlyphClasses, 256> MakeClassTable() {
  std::array<GlyphClasses, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    for (std::size_t k = 0; k < kShownTable[b].length; ++k) {
      t[b].cls[k] = BidiClassOf(kShownTable[b].shown[k]);
    }
  }
  return t;
}

const std::array<GlyphClasses, 256>& ClassTable() {
  static const std::array<GlyphClasses, 256> table = MakeClassTable();
  return table;
}

// What the quick path needs of each glyph byte: its text in logical order
// and as shown, as UTF-8, and what part it plays in the line.
struct QuickGlyph {
  std::array<char, 8> logical{};  // the export text, reversed from the shown order
  std::uint8_t logicalLength = 0;
  std::array<char, 8> shown{};  // a one-character glyph as shown (for islands)
  std::uint8_t shownLength = 0;
  bool anchor = false;  // shows strong right-to-left characters only
  bool arabic = false;  // an Arabic letter: numbers after it are Arabic numbers
  bool digit = false;
  bool separator = false;   // a common separator (CS)
  bool european = false;    // a European separator (ES)
  bool terminator = false;  // a European terminator (ET)
  bool plain = false;       // binds nothing: white space or a neutral that is not paired
  bool quick = false;       // the quick path knows it at all
  // The same as bits, to be gathered over a run in one pass.
  std::uint8_t flags = 0;
  Bidi firstClass = Bidi::ON;  // of the first and last character shown
  Bidi lastClass = Bidi::ON;
  char32_t keyExtra = 0;  // see KeyExtra
};

// A letter (an anchor), or a space: a stretch of them is copied as it
// comes.
constexpr std::uint8_t kStretch = 1;
constexpr std::uint8_t kDigit = 2;
// Of one character that no rule but the numbers' can raise: a digit, a
// separator, a terminator, white space or another neutral, paired or not.
constexpr std::uint8_t kNumberPart = 4;
constexpr std::uint8_t kKnown = 8;     // `quick`
constexpr std::uint8_t kOneChar = 16;  // shows one character, and ends no paragraph
constexpr std::uint8_t kParenthesis = 32;
constexpr std::uint8_t kParagraphEnd = 64;  // a paragraph separator

std::array<QuickGlyph, 256> MakeQuickTable() {
  std::array<QuickGlyph, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    const GlyphChars& g = kShownTable[b];
    QuickGlyph& q = t[b];
    std::string logical;
    for (std::size_t k = g.length; k-- > 0;) AppendUtf8(logical, MirrorOf(g.shown[k]));
    std::copy(logical.begin(), logical.end(), q.logical.begin());
    q.logicalLength = static_cast<std::uint8_t>(logical.size());
    std::string shown;
    AppendUtf8(shown, g.shown[0]);
    std::copy(shown.begin(), shown.end(), q.shown.begin());
    q.shownLength = static_cast<std::uint8_t>(shown.size());
    const Bidi first = BidiClassOf(g.shown[0]);
    const Bidi last = BidiClassOf(g.shown[g.length - 1]);
    q.anchor = IsStrongRtl(first) && IsStrongRtl(last);
    q.arabic = first == Bidi::AL;
    if (g.length != 1) {
      q.quick = q.anchor;
      continue;
    }
    q.digit = first == Bidi::EN;
    q.separator = first == Bidi::CS;
    q.european = first == Bidi::ES;
    q.terminator = first == Bidi::ET;
    q.plain = first == Bidi::WS || (first == Bidi::ON && MirrorOf(g.shown[0]) == g.shown[0]);
    q.quick = q.anchor || q.digit || q.separator || q.european || q.plain || first == Bidi::ON ||
              first == Bidi::ET || first == Bidi::BN || first == Bidi::NSM || first == Bidi::S;
  }
  for (std::size_t b = 0; b < 256; ++b) {
    const GlyphChars& g = kShownTable[b];
    QuickGlyph& q = t[b];
    q.firstClass = BidiClassOf(g.shown[0]);
    q.lastClass = BidiClassOf(g.shown[g.length - 1]);
    if (q.anchor || b == kSpace) q.flags |= kStretch;
    if (q.digit) q.flags |= kDigit;
    if (g.length == 1 && (q.digit || q.separator || q.european || q.terminator ||
                          q.firstClass == Bidi::WS || q.firstClass == Bidi::ON)) {
      q.flags |= kNumberPart;
    }
    if (q.quick) q.flags |= kKnown;
    if (g.length == 1 && q.firstClass != Bidi::B) q.flags |= kOneChar;
    if (g.length == 1 && IsParenthesis(g.shown[0])) q.flags |= kParenthesis;
    if (q.firstClass == Bidi::B) q.flags |= kParagraphEnd;
    q.keyExtra = KeyExtra(g.shown[0]);
  }
  return t;
}

const std::array<QuickGlyph, 256>& QuickTable() {
  static const std::array<QuickGlyph, 256> table = MakeQuickTable();
  return table;
}

// A glyph of a stretch in one word: its logical text in the low six bytes,
// the text's length in the seventh, zero for a glyph that is no part of a
// stretch. A stretch is most of any text, and this table is 2 KiB.
std::array<std::uint64_t, 256> MakeStretchTable() {
  std::array<std::uint64_t, 256> t{};
  const auto& table = QuickTable();
  for (std::size_t b = 0; b < 256; ++b) {
    const QuickGlyph& q = table[b];
    // Two characters of the Basic Multilingual Plane take at most six bytes.
    if ((q.flags & kStretch) == 0) continue;
    std::uint64_t word = 0;
    std::memcpy(&word, q.logical.data(), q.logicalLength);
    t[b] = word | (static_cast<std::uint64_t>(q.logicalLength) << 48);
  }
  return t;
}

// Each byte's flags alone, for passes over a whole line.
std::array<std::uint8_t, 256> MakeFlagTable() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) t[b] = QuickTable()[b].flags;
  return t;
}

const std::array<std::uint8_t, 256>& FlagTable() {
  static const std::array<std::uint8_t, 256> table = MakeFlagTable();
  return table;
}

const std::array<std::uint64_t, 256>& StretchTable() {
  static const std::array<std::uint64_t, 256> table = MakeStretchTable();
  return table;
}

// Whether the glyph at `i` is a non-joiner that makes the HEH right of it AE.
inline bool IsAe(const std::uint8_t* g, std::size_t n, std::size_t i) {
  return g[i] == kNonJoiner && i + 1 < n && IsHehGlyph(g[i + 1]);
}

// Appends UTF-8 through a pointer: the caller has made room.
inline char* Put(char* p, const char* text, std::size_t length) {
  std::memcpy(p, text, 8);  // the table entries are padded to 8 bytes
  return p + length;
}

}  // namespace

void UnicodeExporter::AppendLine(std::string_view glyphs, std::u32string& out) {
  const auto& classes = ClassTable();
  visual_.resize(2 * glyphs.size());
  Char* v = visual_.data();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(glyphs[i]);
    // HEH followed by the non-joiner mark (which stands left of it) is AE.
    if (b == kNonJoiner && i + 1 < glyphs.size() &&
        IsHehGlyph(static_cast<std::uint8_t>(glyphs[i + 1]))) {
      *v++ = {FormsOf(Letter::Ae).unicode[0], Bidi::AL};
      ++i;
      continue;
    }
    if (b >= '0' && b <= '9' && digits_ == DigitStyle::Kurdish) {
      *v++ = {static_cast<char32_t>(0x0660 + (b - '0')), Bidi::AN};
      continue;
    }
    const GlyphChars& g = kShownTable[b];
    *v++ = {g.shown[0], classes[b].cls[0]};
    if (g.length == 2) *v++ = {g.shown[1], classes[b].cls[1]};
  }
  visual_.resize(static_cast<std::size_t>(v - visual_.data()));
  std::size_t start = 0;
  for (std::size_t i = 0; i <= visual_.size(); ++i) {
    if (i < visual_.size() && visual_[i].cls != Bidi::B) continue;
    Paragraph(start, i, out);
    if (i < visual_.size()) out.push_back(visual_[i].cp);
    start = i + 1;
  }
}

void UnicodeExporter::Paragraph(std::size_t begin, std::size_t end, std::u32string& out) {
  parentheses_ = paragraphParentheses_;
  if (parentheses_ == kUnknown) {
    parentheses_ = 0;
    for (std::size_t k = begin; k < end; ++k) {
      if (IsParenthesis(visual_[k].cp)) ++parentheses_;
    }
  }
  // Right to left: strong right-to-left letters come out one by one, the runs
  // between them as their logical form.
  std::size_t i = end;
  while (i > begin) {
    const Char& c = visual_[i - 1];
    if (IsStrongRtl(c.cls)) {
      out.push_back(c.cp);
      --i;
      continue;
    }
    std::size_t a = i - 1;
    while (a > begin && !IsStrongRtl(visual_[a - 1].cls)) --a;
    Cluster(a, i, end, out);
    i = a;
  }
}

void UnicodeExporter::Cluster(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                              std::u32string& out) {
  bool seeded = false;
  for (std::size_t k = begin; k < end && !seeded; ++k) seeded = IsSeed(visual_[k].cls);
  if (!seeded) {
    // Only neutrals between right-to-left letters: all at the paragraph's
    // level, so simply reversed, the paired signs mirrored.
    for (std::size_t k = end; k-- > begin;) out.push_back(MirrorOf(visual_[k].cp));
    return;
  }
  // How a run is read depends on the classes of its characters and its
  // neighbours and on which paired signs it holds, not on which digits or
  // letters, nor on how many digits a number has (they stay together in their
  // order): runs of one shape share one recipe, a step per token, a number
  // being one token.
  std::size_t parentheses = 0;
  for (std::size_t k = begin; k < end; ++k) {
    if (IsParenthesis(visual_[k].cp)) ++parentheses;
  }
  const bool pairedElsewhere = parentheses > 0 && parentheses < parentheses_;
  key_.clear();
  key_.push_back(end < paragraphEnd ? 1 + static_cast<char32_t>(visual_[end].cls) : 0);
  key_.push_back(begin > 0 && IsStrongRtl(visual_[begin - 1].cls)
                     ? 1 + static_cast<char32_t>(visual_[begin - 1].cls)
                     : 0);
  key_.push_back(pairedElsewhere ? 1 : 0);
  tokens_.clear();
  for (std::size_t k = begin; k < end; ++k) {
    const Bidi c = visual_[k].cls;
    if (IsNumber(c) && k > begin && visual_[k - 1].cls == c) continue;
    tokens_.push_back(k);
    key_.push_back(static_cast<char32_t>(c));
    if (const char32_t extra = KeyExtra(visual_[k].cp); extra != 0) key_.push_back(extra);
  }
  tokens_.push_back(end);
  const std::uint64_t hash = KeyHash();
  const std::vector<std::int32_t>* steps = FindRecipe(hash);
  if (steps == nullptr) {
    // Made on the run with each number one digit long.
    shape_.clear();
    if (begin > 0) shape_.push_back(visual_[begin - 1]);
    for (std::size_t t = 0; t + 1 < tokens_.size(); ++t) shape_.push_back(visual_[tokens_[t]]);
    if (end < paragraphEnd) shape_.push_back(visual_[end]);
    const std::size_t shapeBegin = begin > 0 ? 1 : 0;
    const std::size_t shapeEnd = shapeBegin + tokens_.size() - 1;
    std::swap(visual_, shape_);
    std::vector<std::int32_t> recipe =
        MakeRecipe(shapeBegin, shapeEnd, visual_.size(), pairedElsewhere);
    std::swap(visual_, shape_);
    steps = &AddRecipe(hash, std::move(recipe));
  }
  for (const std::int32_t step : *steps) {
    if (step == kStepLrm) {
      out.push_back(kLrm);
    } else if (step == kStepRlm) {
      out.push_back(kRlm);
    } else {
      const auto t = static_cast<std::size_t>(step & ~kStepMirrored);
      const std::size_t first = tokens_[t];
      if (tokens_[t + 1] - first > 1) {  // a number: its digits as shown
        for (std::size_t k = first; k < tokens_[t + 1]; ++k) out.push_back(visual_[k].cp);
        continue;
      }
      const char32_t c = visual_[first].cp;
      out.push_back((step & kStepMirrored) != 0 ? MirrorOf(c) : c);
    }
  }
}

std::uint64_t UnicodeExporter::KeyHash() const {
  std::uint64_t h = 0xcbf29ce484222325U;
  for (const char32_t c : key_) h = (h ^ c) * 0x100000001b3U;
  return h ^ (h >> 29);
}

const std::vector<std::int32_t>* UnicodeExporter::FindRecipe(std::uint64_t hash) const {
  if (recipes_.empty()) return nullptr;
  const std::size_t mask = recipes_.size() - 1;
  for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
    const Recipe& r = recipes_[k];
    if (r.key.empty()) return nullptr;
    if (r.hash == hash && r.key == key_) return &r.steps;
  }
}

const std::vector<std::int32_t>& UnicodeExporter::AddRecipe(std::uint64_t hash,
                                                            std::vector<std::int32_t> steps) {
  // Grows from small, as most exporters write a line or two; at most half
  // full, so that a search ends soon.
  if (2 * (recipeCount_ + 1) > recipes_.size()) {
    std::vector<Recipe> old;
    old.swap(recipes_);
    if (old.size() >= kRecipeSlots) {
      old.clear();  // random text: little reuse, start again
      recipeCount_ = 0;
    }
    recipes_.resize(std::max<std::size_t>(64, std::min(2 * old.size(), kRecipeSlots)));
    for (Recipe& r : old) {
      if (r.key.empty()) continue;
      std::size_t k = r.hash & (recipes_.size() - 1);
      while (!recipes_[k].key.empty()) k = (k + 1) & (recipes_.size() - 1);
      recipes_[k] = std::move(r);
    }
  }
  std::size_t k = hash & (recipes_.size() - 1);
  while (!recipes_[k].key.empty()) k = (k + 1) & (recipes_.size() - 1);
  ++recipeCount_;
  recipes_[k] = Recipe{hash, key_, std::move(steps)};
  return recipes_[k].steps;
}

std::vector<std::int32_t> UnicodeExporter::MakeRecipe(std::size_t begin, std::size_t end,
                                                      std::size_t paragraphEnd,
                                                      bool pairedElsewhere) {
  std::vector<std::int32_t> recipe;
  // The order typing lays out as it stands, as the editors read it back;
  // unless a parenthesis here can pair with one elsewhere in the line, which
  // takes it to the level of what lies between them.
  shown_.clear();
  for (std::size_t k = begin; k < end; ++k) shown_.push_back(visual_[k].cp);
  const char32_t before = end < paragraphEnd ? visual_[end].cp : 0;
  const char32_t after =
      begin > 0 && IsStrongRtl(visual_[begin - 1].cls) ? visual_[begin - 1].cp : 0;
  // A stray non-joiner is invisible to the algorithm too (X9): between two
  // numbers it leaves one number, which the reading of typing does not
  // expect, so with one the reading is checked.
  const bool ignorable = std::any_of(visual_.begin() + static_cast<std::ptrdiff_t>(begin),
                                     visual_.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](const Char& c) { return c.cls == Bidi::BN; });
  // A reading is taken only when the layout puts each character where the
  // run shows it, not merely a character equal to it: the recipe serves every
  // run of this shape, whose characters may all differ.
  if (!pairedElsewhere) {
    if (const std::optional<RunReading> r = ReadRun(shown_, before, after, layout_)) {
      for (std::size_t k = 0; k < r->logical.size(); ++k) {
        const auto from = static_cast<std::int32_t>(r->from[k]);
        recipe.push_back(r->logical[k] != shown_[r->from[k]] ? from | kStepMirrored : from);
      }
      bool exact = true;
      for (std::size_t v = 0; v < r->logical.size(); ++v)
        exact = exact && r->from[r->layout.shown[v]] == v;
      if (exact && (!ignorable || ShowsAsVisual(begin, end, paragraphEnd, r->logical, recipe))) {
        return recipe;
      }
      recipe.clear();
    }
  }
  // Numbers are Arabic numbers after an Arabic letter, European ones
  // otherwise, and separators bind them by different rules (W4, W5).
  const bool arabicContext = end < paragraphEnd && visual_[end].cls == Bidi::AL;
  const std::size_t n = end - begin;
  std::vector<bool> island(n, false);
  const auto cls = [&](std::size_t k) { return visual_[begin + k].cls; };
  const auto europeanNumber = [&](std::size_t k) { return cls(k) == Bidi::EN && !arabicContext; };
  for (std::size_t k = 0; k < n; ++k) island[k] = IsSeed(cls(k));
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const Bidi c = cls(k);
    const Bidi left = cls(k - 1);
    const Bidi right = cls(k + 1);
    const bool sameNumbers =
        IsNumber(left) && IsNumber(right) && (europeanNumber(k - 1) == europeanNumber(k + 1));
    if (c == Bidi::CS && sameNumbers) island[k] = true;
    if (c == Bidi::ES && sameNumbers && europeanNumber(k - 1)) island[k] = true;
  }
  // Terminators next to European numbers become numbers.
  for (std::size_t k = 0; k < n;) {
    if (cls(k) != Bidi::ET) {
      ++k;
      continue;
    }
    std::size_t e = k;
    while (e < n && cls(e) == Bidi::ET) ++e;
    if ((k > 0 && europeanNumber(k - 1)) || (e < n && europeanNumber(e))) {
      std::fill(island.begin() + static_cast<std::ptrdiff_t>(k),
                island.begin() + static_cast<std::ptrdiff_t>(e), true);
    }
    k = e;
  }
  // Characters the algorithm ignores between two islands join them.
  for (std::size_t k = 1; k < n;) {
    if (cls(k) != Bidi::BN || island[k]) {
      ++k;
      continue;
    }
    std::size_t e = k;
    while (e < n && cls(e) == Bidi::BN) ++e;
    if (island[k - 1] && e < n && island[e]) {
      std::fill(island.begin() + static_cast<std::ptrdiff_t>(k),
                island.begin() + static_cast<std::ptrdiff_t>(e), true);
    }
    k = e;
  }
  // Neutrals between left-to-right letters, or between such a letter and a
  // number on its left, stay with them; paired signs do not, as a partner
  // elsewhere in the line would take them back to the right-to-left level.
  for (std::size_t k = 0; k < n;) {
    if (island[k]) {
      ++k;
      continue;
    }
    std::size_t e = k;
    bool paired = false;
    while (e < n && !island[e] && !IsSeed(cls(e))) {
      paired = paired || MirrorOf(visual_[begin + e].cp) != visual_[begin + e].cp;
      ++e;
    }
    if (!paired && k > 0 && e < n && cls(k - 1) == Bidi::L && IsSeed(cls(e))) {
      std::fill(island.begin() + static_cast<std::ptrdiff_t>(k),
                island.begin() + static_cast<std::ptrdiff_t>(e), true);
    }
    k = std::max(e, k + 1);
  }

  // Numbers with separators and other signs that bind nothing: the plain
  // order is right by construction (W4 binds exactly the separators kept in
  // the islands, whose ends are digits; N1 gives the rest the paragraph's
  // direction), so it needs no check.
  bool plain = true;
  for (std::size_t k = 0; k < n && plain; ++k) {
    const Bidi c = cls(k);
    plain = c == Bidi::WS || c == Bidi::EN || c == Bidi::CS || c == Bidi::ES ||
            (c == Bidi::ON && MirrorOf(visual_[begin + k].cp) == visual_[begin + k].cp);
  }

  // The plain logical order first; then with marks around the numbers; then
  // with every number on its own.
  for (int tier = 0; tier < 3; ++tier) {
    candidate_.clear();
    recipe.clear();
    std::size_t k = n;
    bool islandBefore = false;  // the last unit written was an island
    while (k > 0) {
      if (tier == 2 ? IsSeed(cls(k - 1)) : island[k - 1]) {
        std::size_t a = k - 1;
        while (a > 0 && (tier == 2 ? IsSeed(cls(a - 1)) : island[a - 1])) --a;
        if (tier > 0) {
          candidate_.push_back(kLrm);
          recipe.push_back(kStepLrm);
        }
        for (std::size_t j = a; j < k; ++j) {
          candidate_.push_back(visual_[begin + j].cp);
          recipe.push_back(static_cast<std::int32_t>(j));
        }
        if (tier > 0) {
          candidate_.push_back(kLrm);
          recipe.push_back(kStepLrm);
        }
        islandBefore = true;
        k = a;
      } else {
        std::size_t a = k - 1;
        while (a > 0 && !(tier == 2 ? IsSeed(cls(a - 1)) : island[a - 1])) --a;
        // After an island a run of neutrals needs a right-to-left neighbour
        // of its own: a mark on it would take the island's direction.
        if (tier > 0 && islandBefore) {
          candidate_.push_back(kRlm);
          recipe.push_back(kStepRlm);
        }
        for (std::size_t j = k; j-- > a;) {
          candidate_.push_back(MirrorOf(visual_[begin + j].cp));
          recipe.push_back(static_cast<std::int32_t>(j) | kStepMirrored);
        }
        islandBefore = false;
        k = a;
      }
    }
    if (plain || tier == 2 || ShowsAsVisual(begin, end, paragraphEnd, candidate_, recipe)) break;
  }
  return recipe;
}

bool UnicodeExporter::ShowsAsVisual(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                                    std::u32string_view logical,
                                    const std::vector<std::int32_t>& steps) {
  // The run between its two neighbours, as the algorithm lays it out.
  scratch_.clear();
  const bool right = end < paragraphEnd;
  const bool left = begin > 0 && IsStrongRtl(visual_[begin - 1].cls);
  if (right) scratch_.push_back(visual_[end].cp);
  scratch_.append(logical);
  if (left) scratch_.push_back(visual_[begin - 1].cp);
  bidi_.Resolve(scratch_, 1);
  bidi_.VisualOrder(order_);
  std::size_t expect = left ? begin - 1 : begin;
  const std::size_t expectEnd = right ? end + 1 : end;
  // Each character laid out must be the one the run shows there (`steps`
  // tells which it is), not merely one equal to it.
  const std::size_t first = right ? 1 : 0;
  std::size_t place = left ? begin - 1 : begin;
  for (const std::uint32_t i : order_) {
    const char32_t c = scratch_[i];
    if (i < first || i >= first + logical.size()) {
      if (place++ != (i < first ? end : begin - 1)) return false;
    } else if (const std::int32_t step = steps[i - first]; step >= 0) {
      if (place++ != begin + static_cast<std::size_t>(step & ~kStepMirrored)) return false;
    }
    if (IsMark(c)) continue;
    const char32_t shown = (bidi_.Levels()[i] & 1) != 0 ? MirrorOf(c) : c;
    if (expect == expectEnd || visual_[expect].cp != shown) return false;
    ++expect;
  }
  return expect == expectEnd && place == expectEnd;
}

void UnicodeExporter::AppendLineUtf8(std::string_view glyphs, std::string& out) {
  // The quick way knows European digits only.
  const bool digits = digits_ == DigitStyle::Kurdish &&
                      glyphs.find_first_of("0123456789") != std::string_view::npos;
  if (!digits && QuickLineUtf8(glyphs, out)) return;
  logical_.clear();
  AppendLine(glyphs, logical_);
  AppendUtf8(out, logical_);
}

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

bool UnicodeExporter::QuickLineUtf8(std::string_view glyphs, std::string& out) {
  // Right to left in one pass, straight from the bytes: letters as their
  // text; runs between letters either all at the paragraph's level
  // (reversed), numbers with the separators that bind them (kept in their
  // order), or written by the recipe of their shape. Anything else takes the
  // full way.
  const auto& table = QuickTable();
  const auto& stretch = StretchTable();
  const auto* g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
  const std::size_t n = glyphs.size();
  // Each glyph gives at most 8 bytes, or 24 with the marks of a run written
  // the full way; the padding of the last copy too. The buffer only grows,
  // so it is seldom filled with zeros.
  if (quickOut_.size() < 24 * n + 8) quickOut_.resize(24 * n + 8);
  lineParentheses_ = kUnknown;
  char* const first = quickOut_.data();
  char* p = first;
  std::size_t i = n;
  while (i > 0) {
    // A stretch of words, the commonest of all: letters, and the spaces
    // between them, which stand at the paragraph's level.
    const std::size_t stretchEnd = i;
    while (i > 0) {
      const std::uint64_t word = stretch[g[i - 1]];
      if (word == 0) break;
      std::memcpy(p, &word, 8);  // the buffer has room for 8 bytes a glyph
      p += word >> 48;
      --i;
    }
    if (i == 0) break;
    // Spaces next to anything else belong to its run: taken back.
    while (i < stretchEnd && g[i] == kSpace) {
      --p;
      ++i;
    }
    const std::uint8_t b = g[i - 1];
    const QuickGlyph& q = table[b];
    if (IsAe(g, n, i - 1)) {
      // HEH with the non-joiner left of it is AE: the HEH just written
      // becomes AE.
      p -= table[g[i]].logicalLength;
      p = Put(p, "\xDB\x95\0\0\0\0\0", 2);
      --i;
      continue;
    }
    // A run between letters; what it holds, gathered in one pass.
    std::size_t a = i - 1;
    std::uint8_t all = q.flags;
    std::uint8_t any = q.flags;
    while (a > 0 && !table[g[a - 1]].anchor) {
      --a;
      all &= table[g[a]].flags;
      any |= table[g[a]].flags;
    }
    const bool digits = (any & kDigit) != 0;
    if ((all & kKnown) != 0 && !digits) {
      // Only neutrals: reversed, the paired signs mirrored.
      for (std::size_t k = i; k-- > a;)
        p = Put(p, table[g[k]].logical.data(), table[g[k]].logicalLength);
      i = a;
      continue;
    }
    if ((all & kNumberPart) != 0 && NumbersAndNeutrals(g, n, a, i, p)) {
      i = a;
      continue;
    }
    // Signs the rules move: by the recipe of the run's shape, or the full
    // way between its neighbours, which makes the recipe.
    if (((all & kOneChar) == 0 || !RunByRecipe(g, n, a, i, p)) && !HardRun(glyphs, a, i, p)) {
      break;
    }
    i = a;
  }
  if (i > 0) return false;
  out.append(first, static_cast<std::size_t>(p - first));
  return true;
}

bool UnicodeExporter::NumbersAndNeutrals(const std::uint8_t* g, std::size_t n, std::size_t a,
                                         std::size_t i, char*& p) {
  // With no strong character in the run every neutral stands at the
  // paragraph's level, paired signs too (a pair around a number or a letter
  // takes the paragraph's direction, one around neutrals only is a neutral
  // like them): the run is reversed but for its numbers, each with the signs
  // the rules bind to it kept in order.
  const auto& table = QuickTable();
  // Numbers after an Arabic letter are Arabic numbers, which neither a
  // European separator nor a terminator joins.
  const bool arabic = i < n && (table[g[i]].arabic || IsAe(g, n, i));
  const auto digit = [&](std::size_t k) { return table[g[k]].digit; };
  const auto binds = [&](std::size_t k) {  // a single separator between digits
    const QuickGlyph& c = table[g[k]];
    return k > a && k + 1 < i && digit(k - 1) && digit(k + 1) &&
           (c.separator || (c.european && !arabic));
  };
  const auto terminator = [&](std::size_t k) { return !arabic && table[g[k]].terminator; };
  // Beside a directional mark the full way writes marks around numbers with
  // terminators or paired signs near them: it is left to write the run.
  const auto mark = [&](std::size_t k) { return IsMark(kShownTable[g[k]].shown[0]); };
  if ((i < n && mark(i)) || (a > 0 && mark(a - 1))) {
    for (std::size_t k = a; k < i; ++k) {
      if (table[g[k]].terminator || table[g[k]].keyExtra != 0) return false;
    }
  }
  char* const start = p;
  std::size_t k = i;
  while (k > a) {
    // A number starts at a digit, or at terminators on its left (a number
    // ends at the first glyph that does not join it, so terminators on its
    // right have been taken).
    std::size_t s = k - 1;
    if (terminator(s)) {
      while (s > a && terminator(s - 1)) --s;
      if (s == a || !digit(s - 1)) {
        for (std::size_t j = k; j-- > s;)
          p = Put(p, table[g[j]].logical.data(), table[g[j]].logicalLength);
        k = s;
        continue;
      }
    } else if (!digit(s)) {
      p = Put(p, table[g[s]].logical.data(), table[g[s]].logicalLength);
      k = s;
      continue;
    }
    for (;;) {
      if (s > a && (digit(s - 1) || binds(s - 1))) {
        --s;
      } else if (s > a && terminator(s - 1) && digit(s)) {
        while (s > a && terminator(s - 1)) --s;
      } else {
        break;
      }
    }
    // Written in order, the number meets its neighbours with its other end:
    // a terminator there must not meet a sign that the rules would bind.
    if (terminator(s) || terminator(k - 1)) {
      const auto loose = [&](std::size_t j) {
        const QuickGlyph& c = table[g[j]];
        return c.digit || c.separator || c.european || c.terminator;
      };
      if ((s > a && loose(s - 1)) || (k < i && loose(k))) {
        p = start;
        return false;
      }
    }
    for (std::size_t j = s; j < k; ++j)
      p = Put(p, table[g[j]].shown.data(), table[g[j]].shownLength);
    k = s;
  }
  return true;
}

bool UnicodeExporter::RunByRecipe(const std::uint8_t* g, std::size_t n, std::size_t a,
                                  std::size_t i, char*& p) {
  // The key Cluster makes of the same run, from the bytes.
  const auto& table = QuickTable();
  // Written through pointers into buffers long enough for any run: this is
  // most of the work for a run in dense text.
  if (key_.size() < 3 + 2 * (i - a)) key_.resize(3 + 2 * (i - a));
  if (tokens_.size() < i - a + 1) tokens_.resize(i - a + 1);
  char32_t* key = key_.data() + 3;
  std::size_t* token = tokens_.data();
  std::size_t parentheses = 0;
  Bidi previous = Bidi::B;  // no number's
  for (std::size_t k = a; k < i; ++k) {
    const QuickGlyph& q = table[g[k]];
    const Bidi c = q.firstClass;
    parentheses += (q.flags & kParenthesis) != 0;
    const bool more = IsNumber(c) && c == previous;  // the same number goes on
    previous = c;
    if (more) continue;
    *token++ = k;
    *key++ = static_cast<char32_t>(c);
    if (q.keyExtra != 0) *key++ = q.keyExtra;
  }
  *token = i;
  // A HEH as the left neighbour is an Arabic letter, AE or not.
  key_[0] =
      i < n ? 1 + static_cast<char32_t>(IsAe(g, n, i) ? Bidi::AL : table[g[i]].firstClass) : 0;
  key_[1] = a > 0 ? 1 + static_cast<char32_t>(table[g[a - 1]].lastClass) : 0;
  if (parentheses > 0 && paragraphParentheses_ == kUnknown && lineParentheses_ == kUnknown) {
    lineParentheses_ = 0;  // no glyph of two characters shows a parenthesis
    for (std::size_t k = 0; k < n; ++k) lineParentheses_ += (table[g[k]].flags & kParenthesis) != 0;
  }
  const std::size_t lineCount =
      paragraphParentheses_ != kUnknown ? paragraphParentheses_ : lineParentheses_;
  key_[2] = parentheses > 0 && parentheses < lineCount ? 1 : 0;
  key_.resize(static_cast<std::size_t>(key - key_.data()));
  const std::vector<std::int32_t>* steps = FindRecipe(KeyHash());
  if (steps == nullptr) return false;
  for (const std::int32_t step : *steps) {
    if (step == kStepLrm) {
      p = Put(p, "\xE2\x80\x8E\0\0\0\0", 3);
    } else if (step == kStepRlm) {
      p = Put(p, "\xE2\x80\x8F\0\0\0\0", 3);
    } else {
      const auto t = static_cast<std::size_t>(step & ~kStepMirrored);
      const std::size_t from = tokens_[t];
      const std::size_t to = tokens_[t + 1];
      if (to - from > 1) {  // a number: its digits as shown
        for (std::size_t k = from; k < to; ++k)
          p = Put(p, table[g[k]].shown.data(), table[g[k]].shownLength);
        continue;
      }
      const QuickGlyph& q = table[g[from]];
      // A glyph of one character: its logical text is that character mirrored.
      p = (step & kStepMirrored) != 0 ? Put(p, q.logical.data(), q.logicalLength)
                                      : Put(p, q.shown.data(), q.shownLength);
    }
  }
  return true;
}

bool UnicodeExporter::HardRun(std::string_view glyphs, std::size_t a, std::size_t i, char*& p) {
  const auto& classes = ClassTable();
  const auto* g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
  visual_.clear();
  const auto add = [&](std::uint8_t b, std::size_t k) {
    visual_.push_back({kShownTable[b].shown[k], classes[b].cls[k]});
  };
  // HEH with the non-joiner left of it is AE, as a neighbour too.
  const Char ae{FormsOf(Letter::Ae).unicode[0], Bidi::AL};
  std::size_t begin = 0;
  if (a > 0) {
    if (a >= 2 && IsHehGlyph(g[a - 1]) && g[a - 2] == kNonJoiner) {
      visual_.push_back(ae);
    } else {
      add(g[a - 1], kShownTable[g[a - 1]].length - 1U);
    }
    begin = 1;
  }
  for (std::size_t k = a; k < i; ++k) {
    if (classes[g[k]].cls[0] == Bidi::B) return false;  // a paragraph ends: the full way
    for (std::size_t m = 0; m < kShownTable[g[k]].length; ++m) add(g[k], m);
  }
  const std::size_t end = visual_.size();
  if (i + 1 < glyphs.size() && g[i] == kNonJoiner && IsHehGlyph(g[i + 1])) {
    visual_.push_back(ae);
  } else if (i < glyphs.size()) {
    add(g[i], 0);
  }
  if (lineParentheses_ == kUnknown) {
    lineParentheses_ = 0;
    for (const char c : glyphs) {
      const GlyphChars& shown = kShownTable[static_cast<std::uint8_t>(c)];
      for (std::size_t m = 0; m < shown.length; ++m) {
        if (IsParenthesis(shown.shown[m])) ++lineParentheses_;
      }
    }
  }
  parentheses_ = paragraphParentheses_ != kUnknown ? paragraphParentheses_ : lineParentheses_;
  logical_.clear();
  Cluster(begin, end, visual_.size(), logical_);
  for (const char32_t c : logical_) {
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the export writes nothing beyond the Basic Multilingual Plane
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

void UnicodeExporter::AppendLineUtf16(std::string_view glyphs, std::u16string& out) {
  logical_.clear();
  AppendLine(glyphs, logical_);
  // Every character of the export lies in the Basic Multilingual Plane.
  for (const char32_t c : logical_) out.push_back(static_cast<char16_t>(c));
}

std::u16string ConvertToUnicode(std::string_view glyphs, DigitStyle digits) {
  UnicodeExporter exporter(digits);
  std::u16string out;
  exporter.AppendLineUtf16(glyphs, out);
  return out;
}

std::u32string ShownCharacters(std::string_view glyphs) {
  std::u32string out;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(glyphs[i]);
    if (b == kNonJoiner && i + 1 < glyphs.size() &&
        IsHehGlyph(static_cast<std::uint8_t>(glyphs[i + 1]))) {
      out.push_back(FormsOf(Letter::Ae).unicode[0]);
      ++i;
      continue;
    }
    const GlyphChars& g = kShownTable[b];
    for (std::size_t k = 0; k < g.length; ++k) out.push_back(g.shown[k]);
  }
  return out;
}

}  // namespace quvex
