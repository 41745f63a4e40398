#include "unicode/convert.h"

#include <gtest/gtest.h>

#include <set>

#include "textentry/glyph_encoding.h"

namespace quvex {
namespace {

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

const ExportCase kExportCases[] = {
    {"BehLamAlef", Glyphs({0xB0, 0x4D}), u"\u0628\u0644\u0627"},
    {"NumberKeepsOrder", Glyphs({0x31, 0x32, 0x20, 0x4A}), u"\u0628 12"},
    {"DigitsGluedToLettersReverse", Glyphs({0x31, 0x32, 0x4A}), u"\u062821"},
    {"NegativeNumber", Glyphs({0x2D, 0x31, 0x32}), u"-12"},
    {"TrailingHyphenIsNoNumber", Glyphs({0x31, 0x32, 0x2D}), u"-21"},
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
    {"UnknownBytePassesAsCp1256", Glyphs({0x24, 0xA0, 0x80}), u"\u20AC\u00A0$"},
    {"Empty", "", u""},
};
INSTANTIATE_TEST_SUITE_P(Cases, Export, testing::ValuesIn(kExportCases), CaseName<ExportCase>);

TEST(Convert, LongTextConvertedWhole) {
  std::string glyphs;
  for (int i = 0; i < 100000; ++i) glyphs += Glyphs({0xB0, 0x4D, 0x20});
  const std::u16string out = ConvertToUnicode(glyphs);
  EXPECT_EQ(out.size(), 100000u * 4u);
  EXPECT_EQ(out.substr(0, 4), u" \u0628\u0644\u0627");
}

TEST(ReverseWords, MirrorsWordsAndKeepsNumbers) {
  EXPECT_EQ(ReverseWords(u"abc def"), u"fed cba");
  EXPECT_EQ(ReverseWords(u"12 ab"), u"ba 12");
  EXPECT_EQ(ReverseWords(u" a"), u"a ");
  EXPECT_EQ(ReverseWords(u"   "), u"   ");
  EXPECT_EQ(ReverseWords(u""), u"");
  EXPECT_EQ(ReverseWords(u"$1F x 0x10"), u"0x10 x $1F");
}

TEST(IsNumber, IntegerLiterals) {
  const std::pair<std::u16string, bool> cases[] = {
      {u"0", true},           {u"007", true},          {u"+5", true},
      {u"-12", true},         {u"2147483647", true},   {u"2147483648", false},
      {u"-2147483648", true}, {u"-2147483649", false}, {u"99999999999999999999", false},
      {u"$FF", true},         {u"x1a", true},          {u"X1A", true},
      {u"0x10", true},        {u"0XfF", true},         {u"$FFFFFFFF", true},
      {u"$100000000", false}, {u"$00000000FF", true},  {u"-$1", false},
      {u"", false},           {u"-", false},           {u"+", false},
      {u"$", false},          {u"0x", false},          {u"x", false},
      {u"12-", false},        {u"1.5", false},         {u"\u0661", false},
      {u"$G", false},
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(IsNumber(word), expected) << ToUtf8(word);
  }
}

TEST(ToUtf8, EncodesAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUtf8(u"a\u06D5\u20AC"), "a\xDB\x95\xE2\x82\xAC");
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quvex
