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

}  // namespace quvex
