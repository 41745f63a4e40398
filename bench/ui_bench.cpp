// The glyph editor's layout math on a 1 MB line: laying the text out after a
// change of font or text, a click (the caret position under the mouse), a
// 100-step drag and the glyphs a paint draws.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/glyph_line.h"

namespace quvex::ui {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

GlyphLine MegabyteLine() {
  std::array<int, 256> advances{};
  for (std::size_t i = 0; i < advances.size(); ++i) advances[i] = 4 + static_cast<int>(i % 9);
  GlyphLine line;
  line.SetAdvances(advances);
  std::string text(kMegabyte, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(0x41 + i * 7 % 150);
  line.SetText(text);
  return line;
}

// A new font: every position of the line again.
void BM_GlyphLineNewFont(benchmark::State& state) {
  GlyphLine line = MegabyteLine();
  std::array<int, 256> advances{};
  int round = 0;
  for (auto _ : state) {
    advances.fill(5 + (++round % 2));
    line.SetAdvances(advances);
    benchmark::DoNotOptimize(line.Width());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kMegabyte));
}
BENCHMARK(BM_GlyphLineNewFont)->Unit(benchmark::kMillisecond);

// Typing at the left end, where the editors insert: a glyph in, then out.
void BM_GlyphLineTypeAtLeftEnd(benchmark::State& state) {
  GlyphLine line = MegabyteLine();
  std::string text(kMegabyte, 'J');
  line.SetText(text);
  const std::string typed = "K" + text;
  for (auto _ : state) {
    line.SetText(typed);
    line.SetText(text);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GlyphLineTypeAtLeftEnd)->Unit(benchmark::kMicrosecond);

// An edit in the middle: the left half's positions move.
void BM_GlyphLineEditInTheMiddle(benchmark::State& state) {
  GlyphLine line = MegabyteLine();
  std::string text(kMegabyte, 'J');
  line.SetText(text);
  std::string edited = text;
  edited.insert(kMegabyte / 2, "K");
  for (auto _ : state) {
    line.SetText(edited);
    line.SetText(text);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GlyphLineEditInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_GlyphLineClick(benchmark::State& state) {
  const GlyphLine line = MegabyteLine();
  long long x = 0;
  for (auto _ : state) {
    x = (x + 7919) % line.Width();
    benchmark::DoNotOptimize(line.Hit(x));
  }
}
BENCHMARK(BM_GlyphLineClick);

// A drag: every step hit-tests the pointer and finds what the paint draws.
void BM_GlyphLineDrag100(benchmark::State& state) {
  const GlyphLine line = MegabyteLine();
  const long long origin = 600 - line.Width();  // the right end in a 600-pixel window
  for (auto _ : state) {
    for (int step = 0; step < 100; ++step) {
      benchmark::DoNotOptimize(line.Hit(600 - step * 5 - origin));
      benchmark::DoNotOptimize(line.Visible(origin, 600));
    }
  }
}
BENCHMARK(BM_GlyphLineDrag100);

}  // namespace
}  // namespace quvex::ui
