// The bidirectional algorithm against the Unicode conformance suite that
// Debian's unicode-data ships (BidiCharacterTest.txt), and the number rule
// that the export and the import share with it.
#include "bidi/bidi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bidi/number_rule.h"

namespace quvex {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(s);
  while (std::getline(in, field, sep)) out.push_back(field);
  return out;
}

TEST(BidiConformance, BidiCharacterTest) {
  std::ifstream file(QUVEX_UCD_DIR "/BidiCharacterTest.txt");
  ASSERT_TRUE(file) << "unicode-data is not installed";
  std::string line;
  int cases = 0;
  int failures = 0;
  BidiParagraph bidi;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, ';');
    ASSERT_EQ(f.size(), 5u) << line;
    std::vector<char32_t> text;
    for (const std::string& cp : Split(f[0], ' ')) {
      if (!cp.empty()) text.push_back(static_cast<char32_t>(std::stoul(cp, nullptr, 16)));
    }
    const int direction = std::stoi(f[1]);
    bidi.Resolve(text, direction == 2 ? -1 : direction);
    ++cases;
    bool ok = bidi.ParagraphLevel() == std::stoi(f[2]);
    std::vector<std::string> levels;
    for (const std::string& l : Split(f[3], ' ')) {
      if (!l.empty()) levels.push_back(l);
    }
    for (std::size_t i = 0; i < text.size() && ok; ++i) {
      if (levels[i] != "x") ok = std::stoi(levels[i]) == bidi.Levels()[i];
    }
    std::vector<std::uint32_t> expected;
    for (const std::string& v : Split(f[4], ' ')) {
      if (!v.empty()) expected.push_back(static_cast<std::uint32_t>(std::stoul(v)));
    }
    std::vector<std::uint32_t> visual;
    for (std::uint32_t i : bidi.VisualOrder()) {
      if (levels[i] != "x") visual.push_back(i);
    }
    ok = ok && visual == expected;
    if (!ok && ++failures <= 10) ADD_FAILURE() << line;
  }
  EXPECT_EQ(failures, 0) << "of " << cases;
  EXPECT_GT(cases, 90000);
}

// Classes written as letters: E = EN, A = AN, c = CS, s = ES, t = ET,
// o = ON; what the rule makes of each, written in place as the full
// algorithm does (W4 must not see what W5 made).
TEST(NumberRule, JoinsSeparatorsAndTerminatorsAsTheWeakRulesDo) {
  const auto decode = [](char ch) {
    switch (ch) {
      case 'E':
        return Bidi::EN;
      case 'A':
        return Bidi::AN;
      case 'c':
        return Bidi::CS;
      case 's':
        return Bidi::ES;
      case 't':
        return Bidi::ET;
      default:
        return Bidi::ON;
    }
  };
  const auto encode = [](Bidi c) { return c == Bidi::EN ? 'E' : c == Bidi::AN ? 'A' : '.'; };
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"EcE", "EEE"},   {"EsE", "EEE"},     {"AcA", "AAA"}, {"AsA", "A.A"},
      {"EcA", "E.A"},   {"EccE", "E..E"},   {"cE", ".E"},   {"Ec", "E."},
      {"ttE", "EEE"},   {"Ett", "EEE"},     {"tAt", ".A."}, {"tot", "..."},
      {"EtcE", "EE.E"}, {"EcEcE", "EEEEE"}, {"tsE", "..E"}, {"oEtoAcAo", ".EE.AAA."},
  };
  for (const auto& c : cases) {
    std::vector<Bidi> classes;
    for (const char* p = c.in; *p != 0; ++p) classes.push_back(decode(*p));
    const std::vector<Bidi> before = classes;
    JoinNumbers(
        0, classes.size(), [&](std::size_t k) { return classes[k]; },
        [&](std::size_t k, Bidi cls) { classes[k] = cls; });
    std::string got;
    for (std::size_t k = 0; k < classes.size(); ++k) {
      got += classes[k] == before[k] && !IsNumberClass(classes[k]) ? '.' : encode(classes[k]);
    }
    EXPECT_EQ(got, c.out) << c.in;
  }
  // After an Arabic letter European digits are Arabic numbers, which neither
  // a European separator nor a terminator joins.
  EXPECT_EQ(NumberKind(Bidi::EN, true), Bidi::AN);
  EXPECT_EQ(SeparatorJoins(Bidi::ES, Bidi::AN, Bidi::AN), Bidi::ON);
  EXPECT_FALSE(TerminatorsJoin(Bidi::AN, Bidi::AN));
}

}  // namespace
}  // namespace quvex
