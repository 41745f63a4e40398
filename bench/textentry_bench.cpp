// One key press on a line of 1,000 and of 100,000 glyphs: a letter typed in
// the middle of the line, then Backspace, so the line keeps its length. Once
// on the editor alone (key step, insertion, change notification) and once on
// the main window's shown editor on the Ali K layout, with what the window
// does for each change.
#include <benchmark/benchmark.h>

#include <string>

#include "app/main_window.h"
#include "app/program.h"
#include "headless/headless_platform.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"

namespace quvex {
namespace {

std::string Words(std::size_t glyphs) {
  std::string keys;
  for (std::size_t i = 0; keys.size() < glyphs; ++i) keys += (i % 7 == 6) ? ' ' : "fsl"[i % 3];
  return keys;
}

void BM_KeyPress(benchmark::State& state) {
  TKurd editor;
  int changes = 0;
  editor.OnChange = [&](ByteEdit&) { ++changes; };
  TypeText(editor, Words(static_cast<std::size_t>(state.range(0))));
  editor.SetSelStart(editor.Text().size() / 2);
  for (auto _ : state) {
    TypeText(editor, "f");
    PressNamedKey(editor, "backspace");
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["glyphs"] = static_cast<double>(editor.Text().size());
  benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_KeyPress)->Arg(1000)->Arg(100000);

void BM_KeyPressInMainWindow(benchmark::State& state) {
  HeadlessPlatform os;
  Program program(os.Services());
  os.timers.Advance(3000);  // past the splash
  TForm1& main = *program.Form1;
  main.AliKLayout1Click();
  ui::GlyphEditorControl& editor = main.AliKKurdish1;
  const std::string keys = Words(static_cast<std::size_t>(state.range(0)));
  for (const char c : keys) editor.KeyChar(static_cast<std::uint8_t>(c));
  editor.Edit().SetSelStart(editor.Edit().Text().size() / 2);
  for (auto _ : state) {
    editor.KeyDown('F', kNoShift);
    editor.KeyChar('f');
    editor.KeyDown(vk::Back, kNoShift);
    editor.KeyChar(8);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["glyphs"] = static_cast<double>(editor.Edit().Text().size());
}
BENCHMARK(BM_KeyPressInMainWindow)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace quvex
