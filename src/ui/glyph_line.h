// Where the glyphs of an editor line stand. Every glyph code has a fixed
// advance in a font, so the x of each caret position is a running sum kept
// for the text: finding the caret position under the mouse and the glyphs in
// view costs O(log n) on an n-glyph line; only a change of text or font
// costs O(n).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quvex::ui {

class GlyphLine {
 public:
  // The advance of each of the 256 glyph codes; the text's positions follow.
  void SetAdvances(const std::array<int, 256>& advances);
  void SetText(std::string_view glyphs);

  std::size_t Positions() const { return x_.size(); }  // the text's length + 1
  // Where caret position i (0 .. length) stands, from the text's left end.
  long long X(std::size_t i) const { return x_[i]; }
  long long Width() const { return x_.back(); }
  // The advance of each glyph of the text, in order (for drawing).
  const std::vector<int>& Advances() const { return dx_; }

  // The caret position nearest to `x`, measured from the text's left end.
  std::size_t Hit(long long x) const;

  // The glyphs [begin, end) that show, whole or in part, between 0 and
  // `width` when the text's left end stands at `origin`.
  struct Range {
    std::size_t begin;
    std::size_t end;
  };
  Range Visible(long long origin, long long width) const;

 private:
  std::array<int, 256> advance_{};
  std::vector<long long> x_{0};
  std::vector<int> dx_;
};

}  // namespace quvex::ui
