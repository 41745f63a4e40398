// Glyph bytes as upper-case hex, separated by single spaces, for readable
// test failures.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quvex {

inline std::string Hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  for (char c : bytes) {
    std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", static_cast<unsigned char>(c));
    out += buf;
  }
  return out;
}

}  // namespace quvex
