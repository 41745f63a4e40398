#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quvex {
namespace {

TEST(Utf8, ToUtf16AndBack) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"C:\\Quvex\\", u"C:\\Quvex\\"},
      {"C:\\Users\\Z\xC3\xAAr\xC3\xAEn\\", u"C:\\Users\\Z\u00EAr\u00EEn\\"},  // Zêrîn
      {"\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C", u"\u06A9\u0648\u0631\u062F\u06CC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // beyond the Basic Multilingual Plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
  }
  // Bytes that are not UTF-8 each become U+FFFD; the rest is kept.
  EXPECT_EQ(ToUtf16("a\xFF"
                    "b\xC3"),
            u"a\uFFFDb\uFFFD");
}

}  // namespace
}  // namespace quvex
