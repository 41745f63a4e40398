// The keyboards show what the editors type: every key and Shift+key of a US
// keyboard, typed into an empty editor of the matching layout.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "keyboard/caption_sets.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"

namespace quvex {
namespace {

// The characters of the US keys at each caption position, normal and shifted.
constexpr std::string_view kRows[4][2] = {
    {"`1234567890-=", "~!@#$%^&*()_+"},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|"},
    {"asdfghjkl;'", "ASDFGHJKL:\""},
    {"zxcvbnm,./", "ZXCVBNM<>?"},
};

template <class Editor>
void CheckAgreement(const CaptionSet& set) {
  const std::array<const Glyph*, 8> tables = {set.numberRow.data(), set.numberRowShifted.data(),
                                              set.topRow.data(),    set.topRowShifted.data(),
                                              set.homeRow.data(),   set.homeRowShifted.data(),
                                              set.bottomRow.data(), set.bottomRowShifted.data()};
  int positions = 0;
  for (int row = 0; row < 4; ++row) {
    for (int shifted = 0; shifted < 2; ++shifted) {
      const std::string_view keys = kRows[row][shifted];
      for (std::size_t col = 0; col < keys.size(); ++col) {
        Editor editor;
        editor.Clear();
        TypeText(editor, keys.substr(col, 1));
        ASSERT_EQ(editor.Text().size(), 1u);
        const auto typed = static_cast<Glyph>(editor.Text()[0]);
        // A key that no table knows types the non-joiner; its key is blank.
        const Glyph expected = typed == kNonJoiner ? Glyph{0x20} : typed;
        EXPECT_EQ(tables[static_cast<std::size_t>(row * 2 + shifted)][col], expected)
            << "key '" << keys[col] << "'";
        ++positions;
      }
    }
  }
  EXPECT_EQ(positions, 94);
}

TEST(CaptionAgreement, Standard) {
  CheckAgreement<TKurd>(kStandardCaptions);
}
TEST(CaptionAgreement, AliK) {
  CheckAgreement<TAliKKurdish>(kAliKCaptions);
}
TEST(CaptionAgreement, KurdishLatin) {
  CheckAgreement<TLatinKurdish>(kLatinCaptions);
}

}  // namespace
}  // namespace quvex
