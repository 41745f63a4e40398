// The companion font families Quvex ships, each drawn from a free design,
// in Regular and Bold. This is the one list: the font build
// (fonts/families.py), the packaging (fonts/CMakeLists.txt) and the program
// read it. Keep one family per line, in this form.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quvex {

struct FontFamily {
  std::string_view name;    // the family name programs list it under
  std::string_view source;  // the design it is made from
};

// clang-format off
// font-families begin
inline constexpr std::array<FontFamily, 7> kFontFamilies{{
    {"Quvex Main", "Noto Naskh Arabic"},
    {"Quvex Base", "Noto Sans Arabic"},
    {"Quvex Display", "Noto Kufi Arabic"},
    {"Quvex Keys", "Harmattan"},
    {"Quvex Sample", "DejaVu Sans"},
    {"Quvex Board", "Lateef"},
    {"Quvex Bitmap", "Scheherazade"},
}};
// font-families end
// clang-format on

inline constexpr std::array<std::string_view, 2> kFontStyles{"Regular", "Bold"};

// The file a family's style is shipped in: "QuvexMain-Bold.ttf".
inline std::string FontFileName(std::string_view family, std::string_view style) {
  std::string file;
  for (const char c : family) {
    if (c != ' ') file += c;
  }
  return file + "-" + std::string(style) + ".ttf";
}

}  // namespace quvex
