// The export and the import in memory, line by line as quvex-cli runs them,
// beside iconv's Windows-1256 converters on the same text.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "unicode/convert.h"
#include "unicode/import.h"

namespace quvex {
namespace {

// A word of Kurdish letters.
std::u32string Word(std::mt19937& rng) {
  std::u32string w;
  const int length = 2 + static_cast<int>(rng() % 6);
  for (int k = 0; k < length; ++k) w.push_back(U"ابپتجچدرڕزسشفڤکگلڵمنوۆهەیێ"[rng() % 26]);
  return w;
}

std::u32string Number(std::mt19937& rng, int digits) {
  std::u32string n;
  for (int d = 0; d < digits; ++d) n.push_back(U'0' + static_cast<char32_t>(rng() % 10));
  return n;
}

// Lines of words typed on the Kurdish Latin layout, with numbers; or, dense,
// with numbers and signs glued to most words (12-15, 50%, 3.14, 1,000,
// (word), word/word, word12), the hard case of the order rules.
std::vector<std::string> MegabyteOfLines(bool dense = false) {
  std::mt19937 rng(42);
  std::vector<std::string> lines;
  std::size_t total = 0;
  UnicodeImporter importer(LayoutKind::KurdishLatiniBadini);
  while (total < (1u << 20)) {
    std::u32string line;
    for (int w = 0; w < 10; ++w) {
      if (w > 0) line.push_back(U' ');
      if (!dense) {
        line += rng() % 10 == 0 ? Number(rng, 4) : Word(rng);
        continue;
      }
      // w a word, a digit that many digits, anything else itself.
      static constexpr std::u32string_view kShapes[] = {U"w",   U"w2",  U"w-3", U"(w)",
                                                        U"2%",  U"2.2", U"1,3", U"2:2",
                                                        U"2-2", U"w/w", U"w!",  U"w:3"};
      for (const char32_t c : kShapes[rng() % std::size(kShapes)]) {
        if (c == U'w') {
          line += Word(rng);
        } else if (c >= U'1' && c <= U'9') {
          line += Number(rng, static_cast<int>(c - U'0'));
        } else {
          line.push_back(c);
        }
      }
    }
    std::string glyphs;
    importer.AppendLine(line, glyphs);
    total += glyphs.size() + 1;
    lines.push_back(std::move(glyphs));
  }
  return lines;
}

std::int64_t Bytes(const std::vector<std::string>& lines) {
  std::int64_t n = 0;
  for (const std::string& l : lines) n += static_cast<std::int64_t>(l.size() + 1);
  return n;
}

// Arg 0 typed text, 1 dense.
void BM_ExportLines(benchmark::State& state) {
  const std::vector<std::string> lines = MegabyteOfLines(state.range(0) != 0);
  UnicodeExporter exporter;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& l : lines) exporter.AppendLineUtf8(l, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * Bytes(lines));
}
BENCHMARK(BM_ExportLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportLines(benchmark::State& state) {
  const std::vector<std::string> glyphLines = MegabyteOfLines(state.range(0) != 0);
  std::vector<std::string> lines;
  UnicodeExporter exporter;
  for (const std::string& l : glyphLines) {
    lines.emplace_back();
    exporter.AppendLineUtf8(l, lines.back());
  }
  UnicodeImporter importer;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& l : lines) importer.AppendLineUtf8(l, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * Bytes(lines));
}
BENCHMARK(BM_ImportLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 1 MB line through the whole export (the clipboard's way).
void BM_ConvertToUnicode(benchmark::State& state) {
  std::string text;
  for (const std::string& l : MegabyteOfLines()) text += l + ' ';
  for (auto _ : state) benchmark::DoNotOptimize(ConvertToUnicode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConvertToUnicode)->Unit(benchmark::kMillisecond);

void Iconv(benchmark::State& state, const char* to, const char* from, std::string text) {
  std::string out(text.size() * 4, '\0');
  iconv_t cd = iconv_open(to, from);
  for (auto _ : state) {
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    // With //IGNORE glibc skips what the target lacks, as iconv -c does, but
    // stops with EILSEQ after each internal chunk that skipped something.
    while (inLeft > 0) {
      const std::size_t before = inLeft;
      iconv(cd, &in, &inLeft, &o, &outLeft);
      if (inLeft == before) break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_IconvCp1256ToUtf8(benchmark::State& state) {
  std::string text;
  for (const std::string& l : MegabyteOfLines()) text += l + '\n';
  Iconv(state, "UTF-8", "CP1256", text);
}
BENCHMARK(BM_IconvCp1256ToUtf8)->Unit(benchmark::kMillisecond);

void BM_IconvUtf8ToCp1256(benchmark::State& state) {
  std::string text;
  UnicodeExporter exporter;
  for (const std::string& l : MegabyteOfLines()) {
    exporter.AppendLineUtf8(l, text);
    text += '\n';
  }
  Iconv(state, "CP1256//IGNORE", "UTF-8", text);
}
BENCHMARK(BM_IconvUtf8ToCp1256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quvex
