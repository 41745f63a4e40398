// Where the glyphs of an editor line stand, checked against plain scans of
// the line.
#include "ui/glyph_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace quvex::ui {
namespace {

// One draw sets about a quarter of the codes to zero width, and a second draw gives the others 0
// to 19, so zero advances are common and several caret positions often share one x.
std::array<int, 256> RandomAdvances(std::mt19937& rng) {
  std::array<int, 256> a{};
  for (int& w : a) w = static_cast<int>(rng() % 4 == 0 ? 0 : rng() % 20);  // zero-width marks too
  return a;
}

TEST(GlyphLine, HitIsTheNearestCaretPosition) {
  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    GlyphLine line;
    const auto advances = RandomAdvances(rng);
    line.SetAdvances(advances);
    std::string text(rng() % 40, '\0');
    for (char& c : text) c = static_cast<char>(rng() % 256);
    line.SetText(text);
    ASSERT_EQ(line.Positions(), text.size() + 1);
    // The scan starts 5 before the left end and stops 5 past the right end, to check that Hit
    // clamps to the first and the last position.
    for (long long x = -5; x <= line.Width() + 5; ++x) {
      // The nearest position; of two as near, the one further left.
      std::size_t best = 0;
      for (std::size_t i = 1; i < line.Positions(); ++i) {
        if (std::llabs(line.X(i) - x) < std::llabs(line.X(best) - x)) best = i;
      }
      // Only the x of the chosen position is compared with the x of best, because zero-width
      // glyphs give several positions the same x, and any of them is a right answer.
      ASSERT_EQ(line.X(line.Hit(x)), line.X(best)) << "x " << x;
    }
  }
}

TEST(GlyphLine, VisibleIsEveryGlyphThatShows) {
  std::mt19937 rng(4);
  for (int round = 0; round < 300; ++round) {
    GlyphLine line;
    line.SetAdvances(RandomAdvances(rng));
    std::string text(rng() % 40, '\0');
    for (char& c : text) c = static_cast<char>(rng() % 256);
    line.SetText(text);
    const auto width = static_cast<long long>(rng() % 60);
    // Origins run from the whole line lying left of the window to past its right edge, so lines
    // that are hidden, partly shown and fully shown all occur.
    for (long long origin = -line.Width() - 10; origin <= width + 10; ++origin) {
      const GlyphLine::Range r = line.Visible(origin, width);
      ASSERT_LE(r.begin, r.end);
      ASSERT_LE(r.end, text.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        const long long left = origin + line.X(i);
        const long long right = origin + line.X(i + 1);
        // A glyph shows when it has positive width and overlaps [0, width). The test checks only
        // that every such glyph falls in the range, so the range may also hold glyphs that do not
        // show.
        const bool shows = right > 0 && left < width && right > left;
        if (shows) {
          ASSERT_TRUE(i >= r.begin && i < r.end) << i << " origin " << origin;
        }
      }
    }
  }
}

TEST(GlyphLine, EditsLeaveThePositionsOfTheTextAsLaidOutAfresh) {
  std::mt19937 rng(5);
  const auto advances = RandomAdvances(rng);
  // A kerned font: pairs among a few codes, which the text is made of mostly.
  std::map<std::pair<int, int>, int> kerning;
  std::vector<GlyphLine::KernPair> pairs;
  for (int k = 0; k < 20; ++k) {
    const auto left = static_cast<unsigned char>(rng() % 6);
    const auto right = static_cast<unsigned char>(rng() % 6);
    // A pair of codes gets only one amount: a repeated draw is skipped, so the list can hold fewer
    // than 20 pairs.
    if (kerning.count({left, right}) != 0) continue;
    // rng() % 9 gives 0 to 8, so the amounts run from -6 to 2 and are mostly negative.
    const int amount = static_cast<int>(rng() % 9) - 6;
    kerning[{left, right}] = amount;
    pairs.push_back({left, right, amount});
  }
  // The unkerned run and the kerned run use the same advances. The generator goes on between them,
  // so the two runs see different texts.
  for (const bool kerned : {false, true}) {
    GlyphLine line;
    line.SetAdvances(advances);
    if (kerned) line.SetKerning(pairs);
    std::string text;
    for (int round = 0; round < 3000; ++round) {
      // Insertions and deletions anywhere, at the left end most often, as typing.
      const std::size_t at = rng() % 3 == 0 ? 0 : rng() % (text.size() + 1);
      // The removal is clipped to what lies right of at, so the replace never runs past the end of
      // the text.
      const std::size_t remove = std::min<std::size_t>(rng() % 4, text.size() - at);
      std::string insert(rng() % 4, '\0');
      // Half of the inserted bytes are among the six codes that can be kerned, so kerned pairs
      // appear often.
      for (char& c : insert) c = static_cast<char>(rng() % 2 == 0 ? rng() % 6 : rng() % 256);
      text.replace(at, remove, insert);
      line.SetText(text);
      ASSERT_EQ(line.Positions(), text.size() + 1);
      // Each glyph's advance, and its kerning with the glyph right of it.
      long long x = 0;
      for (std::size_t i = 0; i <= text.size(); ++i) {
        ASSERT_EQ(line.X(i), x) << i;
        if (i == text.size()) break;
        const auto g = static_cast<unsigned char>(text[i]);
        x += advances[g];
        if (kerned && i + 1 < text.size()) {
          const auto it = kerning.find({g, static_cast<unsigned char>(text[i + 1])});
          if (it != kerning.end()) x += it->second;
        }
        // Step(i) is the distance from glyph i to the next position, so it includes the glyph's
        // kerning with the glyph right of it.
        ASSERT_EQ(line.Step(i), x - line.X(i)) << i;
      }
    }
  }
}

TEST(GlyphLine, FollowsTheTextAndTheFont) {
  GlyphLine line;
  std::array<int, 256> advances{};
  advances['a'] = 10;
  advances['b'] = 3;
  line.SetAdvances(advances);
  line.SetText("aab");
  // The advances are 10 + 10 + 3 = 23, so the positions stand at 0, 10, 20 and 23.
  EXPECT_EQ(line.Width(), 23);
  // x 14 is nearer to 10 than to 20, so it hits position 1; x 16 is nearer to 20, so it hits
  // position 2.
  EXPECT_EQ(line.Hit(14), 1u);
  EXPECT_EQ(line.Hit(16), 2u);
  EXPECT_EQ(line.Hit(1000), 3u);
  EXPECT_EQ(line.Hit(-1000), 0u);
  line.SetText("");
  EXPECT_EQ(line.Width(), 0);
  EXPECT_EQ(line.Visible(0, 100).end, 0u);
  advances['b'] = 5;
  line.SetAdvances(advances);
  line.SetText("bb");
  EXPECT_EQ(line.Width(), 10);
  EXPECT_EQ(line.Step(1), 5);
  // Kerning moves the glyph right of a pair; a new font's kerning, all.
  line.SetKerning({{'b', 'b', -2}});
  EXPECT_EQ(line.Width(), 8);
  EXPECT_EQ(line.X(1), 3);
  EXPECT_EQ(line.Step(0), 3);
}

}  // namespace
}  // namespace quvex::ui
