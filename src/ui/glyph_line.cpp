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

void GlyphLine::SetAdvances(const std::array<int, 256>& advances) {
  advance_ = advances;
  const std::size_t n = text_.size();
  for (std::size_t j = 1; j <= n; ++j) right_[j] = right_[j - 1] + Advance(n - j);
}

void GlyphLine::SetText(std::string_view glyphs) {
  // Only the part between the unchanged start and end is summed again; the
  // sums over the start move by the width it gained or lost.
  const std::size_t oldN = text_.size();
  const std::size_t newN = glyphs.size();
  const std::size_t p = CommonPrefix(text_, glyphs);
  const std::size_t q = CommonSuffix(text_, glyphs, std::min(oldN, newN) - p);
  const long long oldBoundary = right_[oldN - p];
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
  for (std::size_t j = q + 1; j <= newN - p; ++j) {
    right_[j] = right_[j - 1] + advance_[static_cast<unsigned char>(glyphs[newN - j])];
  }
  const long long shift = right_[newN - p] - oldBoundary;
  if (shift != 0) {
    for (std::size_t j = newN - p + 1; j <= newN; ++j) right_[j] += shift;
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
