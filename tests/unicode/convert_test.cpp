/*
 * Checks the conversion of editor glyph bytes into Unicode text in reading order. The cases are
 * each letter form on its own, table cases mixing letters, numbers, brackets and spaces, very long
 * input, and a line written in pieces compared with the same line written whole. Glyphs builds a
 * byte string from a list of glyph codes, ConvertToUnicode returns UTF-16, and UnicodeExporter
 * appends UTF-8 for a chosen digit style.
 */
#include "unicode/convert.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "hex.h"
#include "textentry/glyph_encoding.h"
#include "thread_share.h"

namespace quvex {
namespace {

// Names each parameterized case after its name field, so the names must be unique and valid as
// test names.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& p) {
  return p.param.name;
}

std::u16string Convert(std::initializer_list<int> glyphs) {
  return ConvertToUnicode(Glyphs(glyphs));
}

TEST(Convert, EachLetterFormGivesItsLetter) {
  for (const LetterForms& f : kLetterForms) {
    const Glyph forms[] = {f.isolated, f.final, f.medial, f.initial};
    // The forms are taken in the order isolated, final, medial, initial. For Hamza only index 0,
    // its isolated form, gives its own letter.
    for (int i = 0; i < 4; ++i) {
      std::u16string expected(f.unicode);
      if (f.letter == Letter::Hamza && i > 0) expected = u"\u0626";  // YEH WITH HAMZA ABOVE
      EXPECT_EQ(Convert({forms[i]}), expected) << "glyph 0x" << std::hex << int{forms[i]};
    }
  }
}

struct ExportCase {
  const char* name;
  std::string glyphs;
  std::u16string unicode;
};

class Export : public testing::TestWithParam<ExportCase> {};

TEST_P(Export, GivesLogicalOrder) {
  EXPECT_EQ(ConvertToUnicode(GetParam().glyphs), GetParam().unicode);
}

// The glyphs are listed in screen order, left to right, and the Unicode text in reading order. In
// NumberKeepsOrder, for example, the letter at the right end comes first, while the digits keep
// their left-to-right order.
const ExportCase kExportCases[] = {
    {"BehLamAlef", Glyphs({0xB0, 0x4D}), u"\u0628\u0644\u0627"},
    {"NumberKeepsOrder", Glyphs({0x31, 0x32, 0x20, 0x4A}), u"\u0628 12"},
    {"DigitsGluedToLettersKeepTheirOrder", Glyphs({0x31, 0x32, 0x4A}), u"\u062812"},
    // A hyphen left of a number stands after it in right-to-left reading.
    {"HyphenLeftOfNumber", Glyphs({0x2D, 0x31, 0x32}), u"12-"},
    {"HyphenRightOfNumber", Glyphs({0x31, 0x32, 0x2D}), u"-12"},
    {"DateKeepsItsOrder", Glyphs({0x32, 0x37, 0x32, 0x36, 0x2F, 0x39, 0x2F, 0x32, 0x31}),
     u"2726/9/21"},
    {"TimeKeepsItsOrder", Glyphs({0x31, 0x30, 0x3A, 0x33, 0x30}), u"10:30"},
    {"PercentAfterArabicLetter", Glyphs({0x35, 0x30, 0x25, 0x20, 0x4A}), u"\u0628 %50"},
    {"PercentAlone", Glyphs({0x35, 0x30, 0x25}), u"50%"},
    {"LegacyAeIsAe", Glyphs({0x23, 0xBD}), u"\u06D5"},
    {"AeGlyphIsAe", Glyphs({0xED}), u"\u06D5"},
    {"LegacyAeFinalHeh", Glyphs({0x23, 0xBE, 0x4D}), u"\u0628\u06D5"},
    {"NonJoinerAfterOtherLetter", Glyphs({0x23, 0x4A}), u"\u0628\u200C"},
    {"NonJoinerAfterAe", Glyphs({0x23, 0xED}), u"\u06D5\u200C"},
    {"ParenthesesMirror", Glyphs({0x28, 0x4A, 0x29}), u"(\u0628)"},
    {"GuillemetsMirror", Glyphs({0x3C, 0x4A, 0x3E}), u"\u00AB\u0628\u00BB"},
    {"SpacesMirror", Glyphs({0x20, 0x4A, 0x20, 0x20, 0x4A}), u"\u0628  \u0628 "},
    {"KurdishLetters", Glyphs({0xDA, 0xD6, 0xDE, 0xE0, 0x9B}),
     u"\u0641\u0695\u06C6\u06B5\u0627\u06CE"},
    {"DollarSignPassesThrough", Glyphs({0xE2}), u"\u00E2"},
    {"CalendarNameGlyphs", Glyphs({0x24, 0xA0}), u"\u0641\u06D5"},
    {"UnknownBytePassesAsCp1256", Glyphs({0x26, 0x80}), u"\u20AC&"},
    {"Empty", "", u""},
};
INSTANTIATE_TEST_SUITE_P(Cases, Export, testing::ValuesIn(kExportCases), CaseName<ExportCase>);

TEST(Convert, LongTextConvertedWhole) {
  std::string glyphs;
  // Each group of three glyphs gives four characters: three from the first two glyphs plus the
  // space. The line is read from its right end, so the output starts with the last space.
  for (int i = 0; i < 100000; ++i) glyphs += Glyphs({0xB0, 0x4D, 0x20});
  const std::u16string out = ConvertToUnicode(glyphs);
  EXPECT_EQ(out.size(), 100000u * 4u);
  EXPECT_EQ(out.substr(0, 4), u" \u0628\u0644\u0627");
}

TEST(Convert, ALongLineInPiecesIsWrittenAsTheWholeLine) {
  // Any glyph bytes, letters most, with paragraph separators and brackets.
  std::mt19937 rng(505);
  std::vector<std::uint8_t> letters;
  for (const LetterForms& f : kLetterForms)
    letters.push_back(f.isolated), letters.push_back(f.medial);
  ThreadShare share(3);
  for (const DigitStyle digits : {DigitStyle::Latin, DigitStyle::Kurdish}) {
    for (int round = 0; round < 3000; ++round) {
      // Every other line in pieces on three threads.
      const bool shared = round % 2 == 0;
      std::string glyphs;
      const int length = 2 + static_cast<int>(rng() % 120);
      for (int k = 0; k < length; ++k) {
        const unsigned r = static_cast<unsigned>(rng() % 10);
        // About half of the bytes are letter forms, one in ten is a space, one in ten a bracket or
        // digit, and now and then one of three separator bytes comes; the rest are any byte.
        glyphs.push_back(static_cast<char>(r < 5   ? letters[rng() % letters.size()]
                                           : r < 6 ? ' '
                                           : r < 7 ? "()0123456789"[rng() % 12]
                                           : r == 7 && rng() % 4 == 0
                                               ? "\r\n\x1C"[rng() % 3]
                                               : static_cast<char>(rng() % 256)));
      }
      UnicodeExporter whole(digits);
      std::string expected;
      whole.AppendLineUtf8(glyphs, expected);
      UnicodeExporter pieces(digits);
      // Pieces of 1 to 10 glyphs, so a piece often cuts through a number, a bracket pair or a
      // word.
      pieces.SetPieceSize(1 + rng() % 10);
      std::string got;
      std::string out;
      // Finished output comes through the callback, which moves it into got and clears the buffer.
      // On shared rounds the pieces are spread over the three threads of share, and the result
      // must still match the single pass byte for byte.
      pieces.AppendLongLineUtf8(
          glyphs, out,
          [&](std::string& done) {
            got += done;
            done.clear();
          },
          shared ? &share : nullptr);
      // What the call leaves in out comes after everything the callback was given, so it is
      // appended last.
      got += out;
      ASSERT_EQ(got, expected) << Hex(glyphs);
    }
  }
}

TEST(ToUtf8, EncodesAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUtf8(u"a\u06D5\u20AC"), "a\xDB\x95\xE2\x82\xAC");
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  // A lone high surrogate becomes U+FFFD, which is the three bytes EF BF BD in UTF-8.
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quvex
