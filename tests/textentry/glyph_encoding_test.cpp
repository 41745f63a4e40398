/*
 * Checks the tables of an 8-bit glyph encoding: four forms for each letter, fixed-text codes and
 * sign codes. Every code must belong to exactly one row. Letters that join only backward must
 * reuse their final and isolated codes for their medial and initial forms. The joins-forward set
 * must be exactly the medial and initial sets plus four more codes.
 */
#include "textentry/glyph_encoding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quvex {
namespace {

// The letters these tests treat as joining only to the letter before them. Any letter not listed,
// apart from Hamza and Tatweel, is checked as dual-joining.
bool IsRightJoining(Letter l) {
  switch (l) {
    case Letter::Alef:
    case Letter::AlefMadda:
    case Letter::AlefHamza:
    case Letter::Dal:
    case Letter::Thal:
    case Letter::Reh:
    case Letter::Zain:
    case Letter::Jeh:
    case Letter::RehSmallV:
    case Letter::Waw:
    case Letter::Oe:
    case Letter::Ae:
    case Letter::LamAlef:
    case Letter::LamSmallVAlef:
      return true;
    default:
      return false;
  }
}

// A code may repeat within its own row, as when a letter's medial equals its final, but a second
// row claiming it fails.
TEST(GlyphEncoding, EveryCodeBelongsToOneRowOnly) {
  std::map<Glyph, int> owner;  // row number: letters, then fixed-text codes, then signs
  int row = 0;
  const auto claim = [&](Glyph g) {
    auto [it, inserted] = owner.emplace(g, row);
    EXPECT_TRUE(inserted || it->second == row) << "glyph 0x" << std::hex << int{g};
  };
  for (const LetterForms& f : kLetterForms) {
    EXPECT_EQ(&FormsOf(f.letter), &f) << "rows follow the Letter order";
    for (Glyph g : {f.isolated, f.final, f.medial, f.initial}) claim(g);
    ++row;
  }
  for (const FixedTextGlyph& f : kFixedTextGlyphs) {
    claim(f.code);
    ++row;
  }
  for (const SignGlyph& s : kNonLetterGlyphs) {
    claim(s.code);
    ++row;
  }
}

// Right-joining letters must have medial equal to final and initial equal to isolated, and neither
// may join forward. Every other letter except Hamza and Tatweel must have true medial and initial
// forms. There are 28 such dual-joining letters.
TEST(GlyphEncoding, JoiningClassesShapeTheForms) {
  int dualJoining = 0;
  for (const LetterForms& f : kLetterForms) {
    if (IsRightJoining(f.letter)) {
      EXPECT_EQ(f.medial, f.final);
      EXPECT_EQ(f.initial, f.isolated);
      for (Glyph g : {f.isolated, f.final}) EXPECT_FALSE(kJoinsForward.Contains(g));
    } else if (f.letter != Letter::Hamza && f.letter != Letter::Tatweel) {
      ++dualJoining;
      EXPECT_TRUE(kMedial.Contains(f.medial));
      EXPECT_TRUE(kInitial.Contains(f.initial));
      EXPECT_FALSE(kJoinsForward.Contains(f.final));
    }
  }
  EXPECT_EQ(dualJoining, 28);
}

// kJoinsForward.Contains is compared with the set for all 256 byte values, so no code outside the
// 62 may be reported as joining forward.
TEST(GlyphEncoding, JoinsForwardIsMedialAndInitialPlusFour) {
  std::set<Glyph> expected(kMedialSet.begin(), kMedialSet.end());
  expected.insert(kInitialSet.begin(), kInitialSet.end());
  expected.insert({0x40, 0x46, 0x87, 0x8B});
  const std::set<Glyph> joins(kJoinsForwardSet.begin(), kJoinsForwardSet.end());
  EXPECT_EQ(joins, expected);
  EXPECT_EQ(joins.size(), 62u);
  for (int g = 0; g < 256; ++g) {
    const auto glyph = static_cast<Glyph>(g);
    EXPECT_EQ(kJoinsForward.Contains(glyph), joins.count(glyph) == 1) << g;
  }
  EXPECT_TRUE(kInitial.Contains(0xA0));
}

}  // namespace
}  // namespace quvex
