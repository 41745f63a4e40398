// Unicode into glyph text. The first byte picks the layout and whether the
// rest is taken as raw UTF-8 or as characters drawn from the Arabic blocks
// (with digits, signs, spaces, marks and line breaks), where the shaping and
// the bidirectional ordering have the most to do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace {

using quvex::LayoutKind;

constexpr LayoutKind kLayouts[] = {LayoutKind::StandardRojhelat, LayoutKind::AliK,
                                   LayoutKind::KurdishLatiniBadini};

// Names the failed check, for the crash report.
#define CHECK(condition)                                      \
  do {                                                        \
    if (!(condition)) {                                       \
      std::fprintf(stderr, "check failed: %s\n", #condition); \
      std::abort();                                           \
    }                                                         \
  } while (false)

bool HasExplicitFormatting(std::u32string_view line) {
  return std::any_of(line.begin(), line.end(), [](char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
  });
}

void Dump(const char* what, std::string_view glyphs) {
  std::fprintf(stderr, "%s", what);
  for (const char c : glyphs) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
}

// What the importer wrote for a line exports and comes back unchanged. Not
// when embeddings, overrides or isolates put Arabic letters at a
// left-to-right level: their glyphs then stand in an order no shaping
// produces.
void CheckComesBack(std::u32string_view line, const std::string& glyphs, LayoutKind layout) {
  if (HasExplicitFormatting(line)) return;
  const std::u16string exported = quvex::ConvertToUnicode(glyphs);
  quvex::UnicodeImporter again(layout);
  std::string back;
  again.AppendLine(quvex::CodePoints(exported), back);
  if (back == glyphs) return;
  for (const char32_t c : line) std::fprintf(stderr, "U+%04X ", static_cast<unsigned>(c));
  Dump("\nimports as", glyphs);
  Dump("exports and comes back as", back);
  CHECK(false);
}

// Every line of the text imported alone, by the quick way from UTF-8 and by
// the full algorithm: the two must agree, and lines come out as lines.
void ImportLines(std::u32string_view text, LayoutKind layout) {
  quvex::UnicodeImporter fromUtf8(layout);
  quvex::UnicodeImporter full(layout);
  for (std::size_t lineNo = 1;; ++lineNo) {
    const std::size_t end = text.find_first_of(U"\r\n");
    const std::u32string_view line = text.substr(0, end);
    std::string utf8;
    quvex::AppendUtf8(utf8, line);
    std::string quick;
    CHECK(fromUtf8.AppendLineUtf8(utf8, quick, lineNo));
    std::string reference;
    full.AppendLine(line, reference, lineNo);
    CHECK(quick == reference);
    CHECK(reference.find_first_of("\r\n") == std::string::npos);
    CheckComesBack(line, reference, layout);
    if (end == std::u32string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  const quvex::ImportReport& a = fromUtf8.Report();
  const quvex::ImportReport& b = full.Report();
  CHECK(a.missing == b.missing && a.firstLine == b.firstLine && a.firstColumn == b.firstColumn);
  CHECK((a.missing == 0) == (a.firstLine == 0));
}

// Two bytes to a character, mostly from the Arabic blocks.
char32_t ArabicBlockCharacter(std::uint8_t kind, std::uint8_t value) {
  switch (kind % 8) {
    case 0:
    case 1:
    case 2:
      return 0x0600 + value;  // Arabic
    case 3:
      return 0x0660 + value % 0x20 +
             (value & 0x80 ? 0x80 : 0);  // digits, Persian and Kurdish letters
    case 4:
      return 0xFB50 + value + (kind & 0x10 ? 0x100 : 0);  // presentation forms A
    case 5:
      return 0xFE70 + value % 0x90;  // presentation forms B
    case 6:
      return U" 0123456789.,:-+%/()[]<>!*=\r\n"[value % 29];
    default:
      return 0x200B + value % 0x30;  // joiners, directional marks, embeddings, isolates
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const LayoutKind layout = kLayouts[data[0] % 3];
  std::u32string text;
  if (data[0] & 0x80) {
    const std::string_view utf8(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t bad = quvex::DecodeUtf8(utf8, text);
    if (bad != std::string_view::npos) {
      // Ill-formed input is refused by the importer, never half taken.
      const std::size_t start = utf8.find_last_of("\r\n", bad);
      const std::size_t begin = start == std::string_view::npos ? 0 : start + 1;
      const std::size_t end = utf8.find_first_of("\r\n", bad);
      std::string out;
      CHECK(!quvex::UnicodeImporter(layout).AppendLineUtf8(utf8.substr(begin, end - begin), out));
      CHECK(out.empty());
      return 0;
    }
  } else {
    for (std::size_t i = 1; i + 1 < size; i += 2)
      text.push_back(ArabicBlockCharacter(data[i], data[i + 1]));
  }
  ImportLines(text, layout);
  // The whole text at once keeps its line breaks.
  const std::u16string u16(text.begin(), text.end());
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x10000; })) {
    quvex::ImportReport report;
    const std::string glyphs = quvex::ImportFromUnicode(u16, layout, &report);
    std::size_t breaksIn = 0;
    for (char32_t c : text) breaksIn += c == U'\n' || c == U'\r';
    std::size_t breaksOut = 0;
    for (char c : glyphs) breaksOut += c == '\n' || c == '\r';
    CHECK(breaksIn == breaksOut);
  }
  return 0;
}
