#include "ui/glyph_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quvex::ui {
namespace {

std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

constexpr std::size_t kBlock = 4096;

// How many bytes a and b share at their start, and at their end (at most
// `limit`): by blocks with memcmp, then by words, then by bytes.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
  while (i + 8 <= n && Word(a.data() + i) == Word(b.data() + i)) i += 8;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
  const char* ea = a.data() + a.size();
  const char* eb = b.data() + b.size();
  std::size_t k = 0;
  while (k + kBlock <= limit && std::memcmp(ea - k - kBlock, eb - k - kBlock, kBlock) == 0) {
    k += kBlock;
  }
  while (k + 8 <= limit && Word(ea - k - 8) == Word(eb - k - 8)) k += 8;
  while (k < limit &&
         ea[-1 - static_cast<std::ptrdiff_t>(k)] == eb[-1 - static_cast<std::ptrdiff_t>(k)]) {
    ++k;
  }
  return k;
}

// The first i in [0, n) for which `pred` holds (it holds from some i on), or n.
template <class Pred>
std::size_t FirstWhere(std::size_t n, Pred pred) {
  std::size_t lo = 0;
  std::size_t hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

int GlyphLine::StepOf(std::string_view glyphs, std::size_t i) const {
  const auto left = static_cast<unsigned char>(glyphs[i]);
  int step = advance_[left];
  if (kernsRight_[left] && i + 1 < glyphs.size()) {
    const auto right = static_cast<unsigned char>(glyphs[i + 1]);
    const auto it =
        std::lower_bound(kerning_.begin(), kerning_.end(), KernPair{left, right, 0},
                         [](const KernPair& a, const KernPair& b) {
                           return a.left != b.left ? a.left < b.left : a.right < b.right;
                         });
    if (it != kerning_.end() && it->left == left && it->right == right) step += it->amount;
  }
  return step;
}

void GlyphLine::SumAll() {
  const std::size_t n = text_.size();
  for (std::size_t j = 1; j <= n; ++j) right_[j] = right_[j - 1] + StepOf(text_, n - j);
}

void GlyphLine::SetAdvances(const std::array<int, 256>& advances) {
  advance_ = advances;
  SumAll();
}

void GlyphLine::SetKerning(std::vector<KernPair> pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const KernPair& a, const KernPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  kerning_ = std::move(pairs);
  kernsRight_.fill(false);
  for (const KernPair& k : kerning_) kernsRight_[k.left] = true;
  SumAll();
}

void GlyphLine::SetText(std::string_view glyphs) {
  // Only the part between the unchanged start and end is summed again (and
  // the glyph left of it, which may kern with its new neighbour); the sums
  // over the start move by the width it gained or lost.
  const std::size_t oldN = text_.size();
  const std::size_t newN = glyphs.size();
  const std::size_t p = CommonPrefix(text_, glyphs);
  const std::size_t q = CommonSuffix(text_, glyphs, std::min(oldN, newN) - p);
  const std::size_t again = p > 0 && p < std::max(oldN, newN) ? 1 : 0;
  const long long oldBoundary = right_[oldN - p + again];
  const auto at = [](std::size_t j) { return static_cast<std::ptrdiff_t>(j); };
  // right_[oldN - p + 1 .. oldN] cover the unchanged start: to newN - p + 1 ..
  if (newN > oldN) {
    right_.resize(newN + 1);
    std::move_backward(right_.begin() + at(oldN - p + 1), right_.begin() + at(oldN + 1),
                       right_.begin() + at(newN + 1));
  } else if (newN < oldN) {
    std::move(right_.begin() + at(oldN - p + 1), right_.begin() + at(oldN + 1),
              right_.begin() + at(newN - p + 1));
    right_.resize(newN + 1);
  }
  for (std::size_t j = q + 1; j <= newN - p + again; ++j) {
    right_[j] = right_[j - 1] + StepOf(glyphs, newN - j);
  }
  const long long shift = right_[newN - p + again] - oldBoundary;
  if (shift != 0) {
    for (std::size_t j = newN - p + again + 1; j <= newN; ++j) right_[j] += shift;
  }
  text_.assign(glyphs);
}

std::size_t GlyphLine::Hit(long long x) const {
  const std::size_t n = text_.size();
  // X(i) grows with i; the first position at or right of x, and the one
  // before it.
  const std::size_t i = FirstWhere(n + 1, [&](std::size_t k) { return X(k) >= x; });
  if (i == 0) return 0;
  if (i == n + 1) return n;
  return X(i) - x < x - X(i - 1) ? i : i - 1;
}

GlyphLine::Range GlyphLine::Visible(long long origin, long long width) const {
  const std::size_t n = text_.size();
  // The first glyph whose right edge lies right of 0, and the first after it
  // whose left edge lies at or right of `width`.
  const std::size_t begin = FirstWhere(n, [&](std::size_t i) { return origin + X(i + 1) > 0; });
  const std::size_t end = FirstWhere(n, [&](std::size_t i) { return origin + X(i) >= width; });
  return {begin, std::max(begin, end)};
}

}  // namespace quvex::ui
