// Where the glyphs of an editor line stand. Every glyph code has a fixed
// advance in a font, and a kerned font moves some pairs of neighbours closer
// or apart, so the x of each caret position follows from running sums of
// steps (a glyph's advance and its kerning with the glyph right of it), kept
// for the text. They are summed from the line's right
// end, where typing leaves the text as it was (the editors insert right to
// left, at the left end): a change costs the glyphs changed plus those left
// of them, typing at the left end O(1) and a scan of the unchanged text at
// memory speed. Finding the caret position under the mouse and the glyphs in
// view costs O(log n) on an n-glyph line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quvex::ui {

class GlyphLine {
 public:
  // The advance of each of the 256 glyph codes; the text's positions follow.
  void SetAdvances(const std::array<int, 256>& advances);
  // The font's kerning: how much closer (negative) or further apart a glyph
  // code stands from the code right of it.
  struct KernPair {
    unsigned char left, right;
    int amount;
  };
  void SetKerning(std::vector<KernPair> pairs);
  void SetText(std::string_view glyphs);

  std::size_t Positions() const { return text_.size() + 1; }  // the text's length + 1
  // Where caret position i (0 .. length) stands, from the text's left end.
  long long X(std::size_t i) const { return right_.back() - right_[text_.size() - i]; }
  long long Width() const { return right_.back(); }
  // From glyph i of the text to the next: its advance and its kerning with
  // the glyph right of it.
  int Step(std::size_t i) const { return StepOf(text_, i); }

  // The caret position nearest to `x`, measured from the text's left end; of
  // two as near, the one further left.
  std::size_t Hit(long long x) const;

  // The glyphs [begin, end) that show, whole or in part, between 0 and
  // `width` when the text's left end stands at `origin`.
  struct Range {
    std::size_t begin;
    std::size_t end;
  };
  Range Visible(long long origin, long long width) const;

 private:
  int StepOf(std::string_view glyphs, std::size_t i) const;
  void SumAll();

  std::array<int, 256> advance_{};
  std::array<bool, 256> kernsRight_{};  // a code with a kerning pair on its right
  std::vector<KernPair> kerning_;       // sorted by left, then right
  std::string text_;
  std::vector<long long> right_{0};  // right_[j]: the width of the last j glyphs
};

}  // namespace quvex::ui
