// Whole numbers as the program reads them from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quvex {

// The whole text as one integer literal: an optional + or -, then decimal
// digits with a value from -2147483648 to 2147483647; or $, x, X, 0x or 0X
// (no sign) and hexadecimal digits that fit in 32 bits, read as the 32-bit
// pattern ($FFFFFFFF is -1). Nothing for any other text.
std::optional<std::int32_t> ParseIntegerLiteral(std::string_view text);

// The size box's rule: blanks before the literal are allowed.
std::optional<std::int32_t> ParseSizeText(std::string_view text);

}  // namespace quvex
