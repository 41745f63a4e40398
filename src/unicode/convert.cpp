#include "unicode/convert.h"

#include <algorithm>

#include "bidi/number_rule.h"
#include "bidi/reading_order.h"
#include "unicode/export_tables.h"

// The exact rule: each run between right-to-left letters read through the
// bidirectional algorithm, with the readings kept by the run's shape.
namespace quvex {

using namespace glyph_export;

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
    if (IsNumberClass(c) && k > begin && visual_[k - 1].cls == c) continue;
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
  // otherwise, and separators and terminators join them by different rules.
  const bool arabicContext = end < paragraphEnd && visual_[end].cls == Bidi::AL;
  const std::size_t n = end - begin;
  std::vector<bool> island(n, false);
  const auto cls = [&](std::size_t k) { return visual_[begin + k].cls; };
  for (std::size_t k = 0; k < n; ++k) island[k] = IsSeed(cls(k));
  JoinNumbers(
      0, n, [&](std::size_t k) { return NumberKind(cls(k), arabicContext); },
      [&](std::size_t k, Bidi) { island[k] = true; });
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
