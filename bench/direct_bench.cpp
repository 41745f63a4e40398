// Typing into other programs: what one key costs the state machine, from the
// hook's question to the input it sends, in runs of a typical word's length
// and of a long sentence.
#include <benchmark/benchmark.h>

#include <string>

#include "direct/direct_typing.h"

namespace quvex {
namespace {

void BM_DirectTypingKey(benchmark::State& state) {
  DirectTyping typing(LayoutKind::StandardRojhelat);
  const std::string keys = "kwrdstan fsl 2026 jhfr";
  const auto run = static_cast<std::size_t>(state.range(0));
  std::size_t typed = 0;
  std::size_t sent = 0;
  for (auto _ : state) {
    const char c = keys[typed % keys.size()];
    KeyStroke s{};
    UsKeyFor(static_cast<unsigned char>(c), s);
    const SystemKey down{s.key, false, false, {.shift = s.shift}};
    const SystemKey up{s.key, true, false, {.shift = s.shift}};
    // The hook decides at once; the key is typed in its turn.
    for (const SystemKey& key : {down, up}) {
      const KeyDecision decision = typing.Decide(key);
      if (decision == KeyDecision::Type || decision == KeyDecision::Replay) {
        sent += typing.Type(key, decision).text.size();
      }
    }
    if (++typed % run == 0) typing.EndRun();
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_DirectTypingKey)->Arg(10)->Arg(80);

}  // namespace
}  // namespace quvex
