// A font as the editors and windows carry it: copied by value, never shared.
#pragma once

#include <cstdint>
#include <string>

namespace quvex {

enum class FontCharset : std::uint8_t { Ansi = 0, Default = 1, Arabic = 178 };

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  bool bold = false;
  bool italic = false;
  std::uint32_t color = 0;  // 0x00BBGGRR, black by default
  FontCharset charset = FontCharset::Default;

  bool operator==(const Font&) const = default;
};

// The style group of the toolbar and of the font dialog: 0 regular, 1 bold
// only, 2 italic only; bold and italic are never combined. Any other index
// leaves the style as it is.
inline void ApplyStyleChoice(Font& font, int index) {
  if (index < 0 || index > 2) return;
  font.bold = index == 1;
  font.italic = index == 2;
}

}  // namespace quvex
