// The bidirectional algorithm against the Unicode conformance suite that
// Debian's unicode-data ships (BidiCharacterTest.txt).
#include "bidi/bidi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace quvex
