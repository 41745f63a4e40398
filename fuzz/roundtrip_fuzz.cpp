// Text typed on a layout editor, exported to Unicode and imported again on
// the same layout, must come back byte for byte. Not typed: Shift+M (a HAMZA
// joined on one side only, which Unicode cannot spell) and, on the layouts
// with an AE key, the Standard layout's HEH-and-mark spelling of AE. Not
// checked: text where Backspace took a letter away, as Backspace leaves the
// letter before it joined to nothing, which Unicode cannot spell either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "textentry/glyph_chars.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace {

using quvex::LayoutKind;

bool HasStandardAe(std::string_view glyphs) {
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
    const auto next = static_cast<unsigned char>(glyphs[i + 1]);
    if (glyphs[i] == 0x23 && next >= 0xBD && next <= 0xC0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::string_view kKeys =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLOPQRSTUVWXYZ0123456789 .,:;-+%/()[]{}<>!?*=\"'";
  const int layout = data[0] % 3;
  auto e = quvex::EmptyEditorFor(static_cast<LayoutKind>(layout));
  for (std::size_t i = 1; i < size && i < 256; ++i) {
    const std::uint8_t op = data[i];
    if (op >= 0xF0) {
      quvex::PressNamedKey(*e, "shift+space");  // the non-joiner
    } else if (op >= 0xE8) {
      const std::string before = e->Text();
      quvex::PressNamedKey(*e, "backspace");
      for (std::size_t k = 0; k < before.size(); ++k) {
        // The glyph taken away, if it was a letter.
        if (k >= e->Text().size() || before[k] != e->Text()[k]) {
          const auto taken = static_cast<std::uint8_t>(before[k]);
          if (quvex::GlyphClass(taken) == quvex::Bidi::AL) return 0;
          break;
        }
      }
    } else {
      e->TypeChar(static_cast<std::uint8_t>(kKeys[op % kKeys.size()]));
    }
  }
  const std::string glyphs = e->Text();
  if (layout != 0 && HasStandardAe(glyphs)) return 0;
  constexpr LayoutKind kLayouts[] = {LayoutKind::StandardRojhelat, LayoutKind::AliK,
                                     LayoutKind::KurdishLatiniBadini};
  const std::string back =
      quvex::ImportFromUnicode(quvex::ConvertToUnicode(glyphs), kLayouts[layout]);
  if (back != glyphs) std::abort();
  return 0;
}
