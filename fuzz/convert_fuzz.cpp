// Random bytes through the Unicode export.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "unicode/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view glyphs(reinterpret_cast<const char*>(data), size);
  const std::u16string out = quvex::ConvertToUnicode(glyphs);
  // Every glyph gives at most two characters, and a run between letters
  // takes at most three marks for every two of its glyphs (two around a
  // number, one after it); spaces stay spaces.
  if (out.size() > 4 * size) std::abort();
  std::size_t spacesIn = 0;
  for (char c : glyphs) spacesIn += c == ' ';
  std::size_t spacesOut = 0;
  for (char16_t c : out) spacesOut += c == u' ';
  if (spacesIn != spacesOut) std::abort();
  // The quick way to UTF-8 writes what the full way does, with recipes that
  // earlier inputs made.
  static quvex::UnicodeExporter kept;
  std::string quick;
  kept.AppendLineUtf8(glyphs, quick);
  if (quick != quvex::ToUtf8(out)) std::abort();
  return 0;
}
