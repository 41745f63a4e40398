#include "textentry/shaping_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hex.h"
#include "textentry/key_script.h"
#include "typing_cases.h"

namespace quvex {
namespace {

template <class T>
std::string CaseName(const testing::TestParamInfo<T>& p) {
  return p.param.name;
}

// Steps: text is typed key by key; "<name>" presses a named key.
void RunSteps(ShapingEditor& e, const std::vector<std::string>& steps) {
  for (const std::string& s : steps) {
    if (s.size() > 2 && s.front() == '<' && s.back() == '>') {
      ASSERT_TRUE(PressNamedKey(e, s.substr(1, s.size() - 2))) << s;
    } else {
      TypeText(e, s);
    }
  }
}

using typing_tables::Case;
using typing_tables::kAliKCases;
using typing_tables::kLatinCases;
using typing_tables::kStandardCases;
constexpr auto Std = LayoutKind::StandardRojhelat;
constexpr auto AliK = LayoutKind::AliK;
constexpr auto Latin = LayoutKind::KurdishLatiniBadini;

class Typing : public testing::TestWithParam<Case> {};

TEST_P(Typing, GivesBytesAndCaret) {
  const Case& c = GetParam();
  auto e = EmptyEditorFor(c.layout);
  RunSteps(*e, c.steps);
  EXPECT_EQ(Hex(e->Text()), c.bytes);
  EXPECT_EQ(e->SelStart(), c.caret);
  EXPECT_EQ(e->SelLength(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Standard, Typing, testing::ValuesIn(kStandardCases), CaseName<Case>);

INSTANTIATE_TEST_SUITE_P(AliK, Typing, testing::ValuesIn(kAliKCases), CaseName<Case>);

INSTANTIATE_TEST_SUITE_P(Latin, Typing, testing::ValuesIn(kLatinCases), CaseName<Case>);

TEST(ShapingEditor, BackspaceAndDeleteNeverReshape) {
  TKurd e;
  TypeText(e, "fff");  // 4B 4C 4D
  PressNamedKey(e, "right");
  PressNamedKey(e, "backspace");  // removes 4C: neighbours keep their forms
  EXPECT_EQ(Hex(e.Text()), "4B 4D");
  PressNamedKey(e, "delete");
  EXPECT_EQ(Hex(e.Text()), "4D");
}

TEST(ShapingEditor, EveryByteIsHandled) {
  for (LayoutKind kind : {Std, AliK, Latin}) {
    auto e = EmptyEditorFor(kind);
    std::size_t expected = 0;
    for (int b = 0; b < 256; ++b) {
      e->TypeChar(static_cast<std::uint8_t>(b));
      // 0 is swallowed and Backspace deletes; everything else adds one glyph
      // (a ligature replaces one).
      if (b == 8) {
        expected = e->Text().size();
      } else if (b != 0) {
        EXPECT_GE(e->Text().size(), expected) << b;
        expected = e->Text().size();
      }
      EXPECT_LE(e->SelStart(), e->Text().size());
    }
    EXPECT_GT(e->Text().size(), 200u);
  }
}

// Every key that changes the text raises one change, on the finished text
// with the caret in place: letters that rewrite their neighbour, ligatures,
// a space that unjoins, the non-joiner, digits that move a separator, signs,
// Backspace and Delete, with and without a selection.
TEST(ShapingEditor, ChangeFiresOncePerKeyOnFinishedText) {
  const std::vector<std::string> steps = {"f",
                                          "f",
                                          "f",
                                          "g",
                                          "h",
                                          " ",
                                          "<shift+space>",
                                          "1",
                                          "2",
                                          ".",
                                          "5",
                                          "<backspace>",
                                          "f",
                                          "<right>",
                                          "<right>",
                                          "<delete>",
                                          "<shift+left>",
                                          "x",
                                          "!",
                                          "<backspace>"};
  for (LayoutKind kind : {Std, AliK, Latin}) {
    auto e = EmptyEditorFor(kind);
    int changes = 0;
    std::string textAtChange;
    std::size_t caretAtChange = 0;
    e->OnChange = [&](ByteEdit& sender) {
      ++changes;
      textAtChange = sender.Text();
      caretAtChange = sender.SelStart();
    };
    for (const std::string& step : steps) {
      const std::string before = e->Text();
      changes = 0;
      RunSteps(*e, {step});
      const bool changed = e->Text() != before;
      EXPECT_EQ(changes, changed ? 1 : 0) << static_cast<int>(kind) << " " << step;
      if (changed) {
        EXPECT_EQ(textAtChange, e->Text()) << step;
        EXPECT_EQ(caretAtChange, e->SelStart()) << step;
      }
    }
  }
}

TEST(ShapingEditor, KeyDownHandlerRunsFirstAndCanSwallow) {
  TKurd e;
  std::vector<VirtualKey> seen;
  e.OnKeyDown = [&](ByteEdit&, VirtualKey& key, ShiftState) {
    seen.push_back(key);
    if (key == vk::Delete) key = 0;
  };
  TypeText(e, "ff");
  PressNamedKey(e, "right");
  PressNamedKey(e, "delete");
  EXPECT_EQ(Hex(e.Text()), "4B 4D");
  EXPECT_EQ(seen.back(), vk::Delete);
}

TEST(ShapingEditor, CreationDefaultsAndNames) {
  TKurd kurd;
  TAliKKurdish alik;
  TLatinKurdish latin;
  EXPECT_EQ(kurd.GetFont().name, "Quvex Base");
  EXPECT_EQ(latin.GetFont().name, "Quvex Base");
  EXPECT_EQ(kurd.Text(), "");
  EXPECT_EQ(Hex(latin.Text()), "C1 6A 6E BC A8 20 C1 6E 24 77 BB BC BA");

  // A control dropped on a form: the text equals the name, and then follows
  // the new name as the layout's default text.
  kurd.SetName("Kurd1");
  EXPECT_EQ(Hex(kurd.Text()), "C1 6A 6F A8 20 6E BC 54 C4 6A 48");
  alik.SetName("AliKKurdish1");
  EXPECT_EQ(Hex(alik.Text()), "C1 6A 6E BC A8 20 C1 6E 24 77 BB BC BA");

  // Loaded with a form: only the renaming happens.
  TKurd loaded;
  loaded.SetName("Kurd2", /*ownerLoading=*/true);
  EXPECT_EQ(loaded.Text(), "");
  // A text of its own is kept.
  loaded.SetText("x");
  loaded.SetName("Kurd3");
  EXPECT_EQ(loaded.Text(), "x");
}

TEST(ShapingEditor, FittedHeight) {
  // H + min(S, H) div 4 + 4 * border
  EXPECT_EQ(ShapingEditor::FittedHeight(75, 16, 1), 75 + 4 + 4);
  EXPECT_EQ(ShapingEditor::FittedHeight(10, 16, 1), 10 + 2 + 4);
  EXPECT_EQ(ShapingEditor::FittedHeight(29, 16, 2), 29 + 4 + 8);
}

}  // namespace
}  // namespace quvex
