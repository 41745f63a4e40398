// One key press on a long line: key-down, key step, insertion and change
// notification.
#include <benchmark/benchmark.h>

#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"

namespace quvex {
namespace {

void BM_KeyPressOnLongLine(benchmark::State& state) {
  TKurd editor;
  int changes = 0;
  editor.OnChange = [&](ByteEdit&) { ++changes; };
  std::string line;
  for (int i = 0; i < 1000; ++i) line += (i % 7 == 6) ? ' ' : "fsl"[i % 3];
  TypeText(editor, line);
  editor.SetSelStart(editor.Text().size() / 2);
  // A letter, then Backspace to remove it again: the line stays 1,000 glyphs.
  for (auto _ : state) {
    editor.PressKey('F', kNoShift);
    editor.TypeChar('f');
    editor.PressKey(vk::Back, kNoShift);
    editor.TypeChar(8);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["glyphs"] = static_cast<double>(editor.Text().size());
  benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_KeyPressOnLongLine);

}  // namespace
}  // namespace quvex
