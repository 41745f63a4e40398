// The glyph editor's layout math on a 1 MB line: laying the text out after a
// change, a click (the caret position under the mouse), a 100-step drag and
// the glyphs a paint draws.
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

void BM_GlyphLineLayout(benchmark::State& state) {
  GlyphLine line = MegabyteLine();
  const std::string text(kMegabyte, 'J');
  for (auto _ : state) {
    line.SetText(text);
    benchmark::DoNotOptimize(line.Width());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GlyphLineLayout)->Unit(benchmark::kMillisecond);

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
