// Legacy-font text in memory: Ali-K paragraphs converted to Unicode while
// their evidence is counted (as quvex-cli legacy does line by line), the
// evidence alone, a paragraph's detection, and the normalisation of Unicode
// Sorani; beside iconv's Windows-1256 decoder on the same bytes.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp1256.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "legacy/normalize.h"

namespace quvex {
namespace {

// Sorani words as they are written, turned into Ali-K paragraphs of about
// 200 characters: a megabyte of them.
std::vector<std::u32string> MegabyteOfAliK() {
  // The words are drawn at random, so a paragraph mixes long and short words.
  static const std::u32string_view kWords[] = {
      U"کوردستان", U"زمانی", U"کوردی", U"بەڕێوەبەرایەتی", U"پەروەردە", U"ساڵی", U"لە",
      U"و",        U"دەکات", U"ئێمە",  U"خوێندنەوە",      U"ڕۆژنامە",  U"گوند", U"چاو",
      U"هەموو",    U"ژیان",  U"ڤیدیۆ", U"شوێنێک",         U"١٩٩١",     U"بۆ",   U"نیشتمان"};
  // Unicode to Ali-K, the reverse of the direction measured below, used only to make the input.
  const LegacyConverter toAliK = LegacyConverter::ToAliK();
  // A fixed seed, so every benchmark and every run work on the same paragraphs.
  std::mt19937 rng(7);
  std::vector<std::u32string> paragraphs;
  std::size_t total = 0;
  // The total counts char32_t characters of Ali-K text, so the loop stops at 1,048,576 characters
  // or more; the last paragraph may overshoot.
  while (total < (1u << 20)) {
    std::u32string unicode;
    // Words are added until 200 characters are reached, so a paragraph is 200 plus at most one
    // word, with single spaces between words and none at the start.
    while (unicode.size() < 200) {
      if (!unicode.empty()) unicode.push_back(U' ');
      unicode += kWords[rng() % std::size(kWords)];
    }
    std::u32string alik;
    toAliK.Convert(unicode, alik);
    total += alik.size();
    paragraphs.push_back(std::move(alik));
  }
  return paragraphs;
}

// The reported rates use this count, so the benchmarks below measure characters, not bytes of
// storage.
std::size_t Characters(const std::vector<std::u32string>& paragraphs) {
  std::size_t n = 0;
  for (const std::u32string& p : paragraphs) n += p.size();
  return n;
}

void BM_AliKToUnicodeCounting(benchmark::State& state) {
  const std::vector<std::u32string> paragraphs = MegabyteOfAliK();
  const LegacyConverter converter(LegacyFamily::AliK);
  std::string out;
  for (auto _ : state) {
    // Cleared once per iteration, so all paragraphs append to one UTF-8 string.
    out.clear();
    for (const std::u32string& p : paragraphs) {
      // A fresh counter for each paragraph, so each decision rests on that paragraph alone.
      EvidenceCounter counter;
      converter.ConvertUtf8(p, out, nullptr, 1, &counter);
      benchmark::DoNotOptimize(Decide(counter.Finish()));
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) *
                                                    Characters(paragraphs)));
}
BENCHMARK(BM_AliKToUnicodeCounting)->Unit(benchmark::kMillisecond);

// The counting without the conversion, to compare with the combined run above.
void BM_CountEvidence(benchmark::State& state) {
  const std::vector<std::u32string> paragraphs = MegabyteOfAliK();
  for (auto _ : state) {
    for (const std::u32string& p : paragraphs) benchmark::DoNotOptimize(CountEvidence(p));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) *
                                                    Characters(paragraphs)));
}
BENCHMARK(BM_CountEvidence)->Unit(benchmark::kMillisecond);

// The detection on each paragraph.
void BM_DetectParagraph(benchmark::State& state) {
  const std::vector<std::u32string> paragraphs = MegabyteOfAliK();
  for (auto _ : state) {
    for (const std::u32string& p : paragraphs) benchmark::DoNotOptimize(Detect(p));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) *
                                                    Characters(paragraphs)));
}
BENCHMARK(BM_DetectParagraph)->Unit(benchmark::kMillisecond);

void BM_NormalizeSorani(benchmark::State& state) {
  // Not const: the paragraphs are replaced by their Unicode form before timing, so the conversion
  // costs nothing in the measurement.
  std::vector<std::u32string> paragraphs = MegabyteOfAliK();
  // As Unicode Sorani typed on an Arabic keyboard: the Ali-K converted.
  const LegacyConverter converter(LegacyFamily::AliK);
  for (std::u32string& p : paragraphs) {
    std::u32string unicode;
    converter.Convert(p, unicode);
    p = std::move(unicode);
  }
  std::u32string out;
  for (auto _ : state) {
    for (const std::u32string& p : paragraphs) {
      // Cleared for each paragraph here, so out holds one paragraph at a time.
      out.clear();
      NormalizeSorani(p, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) *
                                                    Characters(paragraphs)));
}
BENCHMARK(BM_NormalizeSorani)->Unit(benchmark::kMillisecond);

// The same paragraphs as Windows-1256 bytes, decoded by iconv.
void BM_IconvAliKBytesToUtf8(benchmark::State& state) {
  // The Windows-1256 bytes are built outside the timed loop.
  std::string bytes;
  for (const std::u32string& p : MegabyteOfAliK()) {
    for (const char32_t c : p) {
      // Each character looks up the byte whose decoding gives it, trying all 256; a character no
      // byte decodes to adds nothing.
      for (int b = 0; b < 256; ++b) {
        if (DecodeCp1256(static_cast<std::uint8_t>(b)) == c) {
          bytes.push_back(static_cast<char>(b));
          break;
        }
      }
    }
    // One newline per paragraph, counted in the bytes processed.
    bytes.push_back('\n');
  }
  iconv_t cd = iconv_open("UTF-8", "CP1256");
  // Each Windows-1256 byte becomes at most three UTF-8 bytes, so three times the input gives room
  // for all of it.
  std::string out(bytes.size() * 3, '\0');
  for (auto _ : state) {
    // iconv moves these pointers and counts, so they are reset for each iteration.
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  // Counts input bytes, while the converter benchmarks above count characters.
  state.SetBytesProcessed(
      static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * bytes.size()));
}
BENCHMARK(BM_IconvAliKBytesToUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quvex
