// The Unicode export of 1 MB of glyph text, beside iconv's CP1256 decoder on
// the same bytes.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <random>
#include <string>

#include "unicode/convert.h"

namespace quvex {
namespace {

std::string MegabyteOfText() {
  // Words of 2 to 8 glyphs from the letter range, some numbers, single spaces.
  std::mt19937 rng(42);
  std::string text;
  while (text.size() < (1u << 20)) {
    const int length = 2 + static_cast<int>(rng() % 7);
    const bool number = rng() % 10 == 0;
    for (int i = 0; i < length; ++i) {
      text.push_back(number ? static_cast<char>('0' + rng() % 10)
                            : static_cast<char>(0x40 + rng() % 0xA0));
    }
    text.push_back(' ');
  }
  text.resize(1u << 20);
  return text;
}

void BM_ConvertToUnicode(benchmark::State& state) {
  const std::string text = MegabyteOfText();
  for (auto _ : state) benchmark::DoNotOptimize(ConvertToUnicode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConvertToUnicode)->Unit(benchmark::kMillisecond);

void BM_IconvCp1256(benchmark::State& state) {
  std::string text = MegabyteOfText();
  std::u16string out(text.size(), u'\0');
  iconv_t cd = iconv_open("UTF-16LE", "CP1256");
  for (auto _ : state) {
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* o = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * 2;
    iconv(cd, &in, &inLeft, &o, &outLeft);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IconvCp1256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quvex
