/*
 * Parses whole numbers from text: decimal with an optional sign, or hexadecimal with no sign. Any
 * other text gives nothing.
 */
#include "base/integer.h"

namespace quvex {
namespace {

constexpr int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // A digit that is not below the base fails; for example, 'a' in base 10 gives -1.
  return d < base ? d : -1;
}

}  // namespace

std::optional<std::int32_t> ParseIntegerLiteral(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int base = 10;
  bool negative = false;
  // A hex prefix takes no sign, so "-$10" fails on its '$'.
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // These limits let -2147483648 through, along with any 32-bit hex pattern.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int d = DigitValue(c, base);
    if (d < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (value > limit) return std::nullopt;
  }
  // Negating in 64 bits and keeping the low 32 bits gives two's complement: -5 becomes 0xFFFFFFFB,
  // and $FFFFFFFF becomes -1.
  const auto bits = static_cast<std::uint32_t>(negative ? 0 - value : value);
  return static_cast<std::int32_t>(bits);
}

// Only leading spaces are skipped; trailing ones still make it fail.
std::optional<std::int32_t> ParseSizeText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return ParseIntegerLiteral(text);
}

}  // namespace quvex
