/*
 * Table tests for two numeric-text parsers. ParseIntegerLiteral reads signed decimal, or
 * hexadecimal marked by $, x or 0x, into 32 bits and gives nullopt when it cannot. ParseSizeText
 * also allows blanks before the number.
 */
#include "base/integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quvex {
namespace {

TEST(IntegerLiteral, DecimalAndHexadecimalIn32Bits) {
  // Hexadecimal is read as a 32-bit pattern, so $FFFFFFFF is -1 and $100000000 overflows. Leading
  // zeros never count toward the limit. A sign before a hex prefix, any blank, and trailing or
  // foreign characters are all refused.
  const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
      {"0", 0},
      {"007", 7},
      {"+5", 5},
      {"-12", -12},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$FF", 255},
      {"x1a", 26},
      {"0XfF", 255},
      {"$FFFFFFFF", -1},  // the 32-bit pattern
      {"$100000000", std::nullopt},
      {"$00000000FF", 255},
      {"-$1", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"12-", std::nullopt},
      {"1.5", std::nullopt},
      {" 5", std::nullopt},
      {"$G", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseIntegerLiteral(text), expected) << "'" << text << "'";
  }
}

TEST(SizeText, BlanksBeforeTheNumberOnly) {
  EXPECT_EQ(ParseSizeText("  22"), 22);
  EXPECT_EQ(ParseSizeText(" $10"), 16);
  EXPECT_EQ(ParseSizeText("22 "), std::nullopt);
  EXPECT_EQ(ParseSizeText("   "), std::nullopt);
  // A long pasted number is read whole, not cut at some buffer size.
  EXPECT_EQ(ParseSizeText(std::string(300, '0') + "7"), 7);
  // Three hundred nines exceed 32 bits and are refused rather than wrapped.
  EXPECT_EQ(ParseSizeText(std::string(300, '9')), std::nullopt);
}

}  // namespace
}  // namespace quvex
