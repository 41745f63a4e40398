#include "unicode/convert.h"

#include <algorithm>

namespace quvex {
namespace {

constexpr bool IsHeh(std::uint8_t g) {
  return g >= 0xBD && g <= 0xC0;
}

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

constexpr bool IsMark(char32_t c) {
  return c == kLrm || c == kRlm || c == kAlm;
}

}  // namespace

void UnicodeExporter::AppendLine(std::string_view glyphs, std::u32string& out) {
  visual_.clear();
  visual_.reserve(glyphs.size() + 8);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(glyphs[i]);
    // HEH followed by the non-joiner mark (which stands left of it) is AE.
    if (b == kNonJoiner && i + 1 < glyphs.size() &&
        IsHeh(static_cast<std::uint8_t>(glyphs[i + 1]))) {
      visual_.push_back({FormsOf(Letter::Ae).unicode[0], Bidi::AL});
      ++i;
      continue;
    }
    const GlyphChars& g = kShownTable[b];
    for (std::size_t k = 0; k < g.length; ++k) {
      visual_.push_back({g.shown[k], BidiClassOf(g.shown[k])});
    }
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i <= visual_.size(); ++i) {
    if (i < visual_.size() && visual_[i].cls != Bidi::B) continue;
    Paragraph(start, i, out);
    if (i < visual_.size()) out.push_back(visual_[i].cp);
    start = i + 1;
  }
}

void UnicodeExporter::Paragraph(std::size_t begin, std::size_t end, std::u32string& out) {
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

  // The plain logical order first; then with marks around the numbers; then
  // with every number on its own.
  for (int tier = 0; tier < 3; ++tier) {
    candidate_.clear();
    std::size_t k = n;
    bool islandBefore = false;  // the last unit written was an island
    while (k > 0) {
      if (tier == 2 ? IsSeed(cls(k - 1)) : island[k - 1]) {
        std::size_t a = k - 1;
        while (a > 0 && (tier == 2 ? IsSeed(cls(a - 1)) : island[a - 1])) --a;
        if (tier > 0) candidate_.push_back(kLrm);
        for (std::size_t j = a; j < k; ++j) candidate_.push_back(visual_[begin + j].cp);
        if (tier > 0) candidate_.push_back(kLrm);
        islandBefore = true;
        k = a;
      } else {
        std::size_t a = k - 1;
        while (a > 0 && !(tier == 2 ? IsSeed(cls(a - 1)) : island[a - 1])) --a;
        // After an island a run of neutrals needs a right-to-left neighbour
        // of its own: a mark on it would take the island's direction.
        if (tier > 0 && islandBefore) candidate_.push_back(kRlm);
        for (std::size_t j = k; j-- > a;) candidate_.push_back(MirrorOf(visual_[begin + j].cp));
        islandBefore = false;
        k = a;
      }
    }
    if (tier == 2 || ShowsAsVisual(begin, end, paragraphEnd, candidate_)) break;
  }
  out += candidate_;
}

bool UnicodeExporter::ShowsAsVisual(std::size_t begin, std::size_t end, std::size_t paragraphEnd,
                                    std::u32string_view logical) {
  // The run between its two neighbours, as the algorithm lays it out.
  scratch_.clear();
  const bool right = end < paragraphEnd;
  const bool left = begin > 0 && IsStrongRtl(visual_[begin - 1].cls);
  if (right) scratch_.push_back(visual_[end].cp);
  scratch_.append(logical);
  if (left) scratch_.push_back(visual_[begin - 1].cp);
  bidi_.Resolve(scratch_, 1);
  const std::vector<std::uint32_t> order = bidi_.VisualOrder();
  std::size_t expect = left ? begin - 1 : begin;
  const std::size_t expectEnd = right ? end + 1 : end;
  for (const std::uint32_t i : order) {
    const char32_t c = scratch_[i];
    if (IsMark(c)) continue;
    const char32_t shown = (bidi_.Levels()[i] & 1) != 0 ? MirrorOf(c) : c;
    if (expect == expectEnd || visual_[expect].cp != shown) return false;
    ++expect;
  }
  return expect == expectEnd;
}

void UnicodeExporter::AppendLineUtf8(std::string_view glyphs, std::string& out) {
  logical_.clear();
  AppendLine(glyphs, logical_);
  for (const char32_t c : logical_) AppendUtf8(out, c);
}

void UnicodeExporter::AppendLineUtf16(std::string_view glyphs, std::u16string& out) {
  logical_.clear();
  AppendLine(glyphs, logical_);
  // Every character of the export lies in the Basic Multilingual Plane.
  for (const char32_t c : logical_) out.push_back(static_cast<char16_t>(c));
}

std::u16string ConvertToUnicode(std::string_view glyphs) {
  UnicodeExporter exporter;
  std::u16string out;
  exporter.AppendLineUtf16(glyphs, out);
  return out;
}

std::u32string ShownCharacters(std::string_view glyphs) {
  std::u32string out;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(glyphs[i]);
    if (b == kNonJoiner && i + 1 < glyphs.size() &&
        IsHeh(static_cast<std::uint8_t>(glyphs[i + 1]))) {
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
