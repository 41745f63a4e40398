#include "ui/glyph_line.h"

#include <algorithm>

namespace quvex::ui {

void GlyphLine::SetAdvances(const std::array<int, 256>& advances) {
  advance_ = advances;
}

void GlyphLine::SetText(std::string_view glyphs) {
  x_.resize(glyphs.size() + 1);
  dx_.resize(glyphs.size());
  long long x = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    x_[i] = x;
    dx_[i] = advance_[static_cast<unsigned char>(glyphs[i])];
    x += dx_[i];
  }
  x_[glyphs.size()] = x;
}

std::size_t GlyphLine::Hit(long long x) const {
  const auto it = std::lower_bound(x_.begin(), x_.end(), x);
  if (it == x_.begin()) return 0;
  if (it == x_.end()) return x_.size() - 1;
  const auto i = static_cast<std::size_t>(it - x_.begin());
  return (*it - x) < (x - x_[i - 1]) ? i : i - 1;
}

GlyphLine::Range GlyphLine::Visible(long long origin, long long width) const {
  const std::size_t glyphs = dx_.size();
  // The first glyph whose right edge lies right of 0, the last whose left
  // edge lies left of `width`.
  const auto right = std::upper_bound(x_.begin() + 1, x_.end(), -origin);
  const auto begin = static_cast<std::size_t>(right - x_.begin()) - 1;
  const auto left = std::lower_bound(x_.begin(), x_.end() - 1, width - origin);
  const auto end = static_cast<std::size_t>(left - x_.begin());
  return {std::min(begin, glyphs), std::max(std::min(begin, glyphs), std::min(end, glyphs))};
}

}  // namespace quvex::ui
