/*
 * Checks the CP1256 decoding table against the system iconv converter. Each of the 256 byte values
 * is converted to UTF-16LE, and DecodeCp1256 must return the same single code unit.
 */
#include "base/cp1256.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace quvex {
namespace {

// Our table against glibc's converter, byte by byte.
TEST(Cp1256, AgreesWithIconvForEveryByte) {
  iconv_t cd = iconv_open("UTF-16LE", "CP1256");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "glibc has no CP1256 converter";
  for (int b = 0; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    // Exactly two output bytes means one UTF-16 code unit; a byte that gave nothing, or a
    // surrogate pair of four bytes, fails here.
    ASSERT_EQ(sizeof out - outLeft, 2u) << b;
    // UTF-16LE puts the low byte first.
    const auto expected = static_cast<char16_t>(out[0] | (out[1] << 8));
    EXPECT_EQ(DecodeCp1256(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace quvex
