#include "textentry/shaping_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hex.h"
#include "textentry/key_script.h"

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

struct Case {
  const char* name;
  LayoutKind layout;
  std::vector<std::string> steps;
  const char* bytes;
  std::size_t caret;
};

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

const Case kStandardCases[] = {
    {"LetterOnEmpty", Std, {"f"}, "4A", 0},
    {"SecondLetterJoins", Std, {"ff"}, "4B 4D", 0},
    {"ThreeLettersMedial", Std, {"fff"}, "4B 4C 4D", 0},
    {"LamAlef", Std, {"gh"}, "AF", 0},
    {"LamAlefFinal", Std, {"fgh"}, "B0 4D", 0},
    {"LamSmallVAlef", Std, {"Gh"}, "D6", 0},
    {"LamSmallVAlefFinal", Std, {"fGh"}, "D7 4D", 0},
    {"HamzaAlone", Std, {"m"}, "45", 0},
    {"HamzaJoinsAsYehHamza", Std, {"mf"}, "4B 47", 0},
    {"HamzaMedial", Std, {"fmf"}, "4B 46 4D", 0},
    {"RightJoiningStopsJoin", Std, {"hf"}, "4A 48", 0},
    {"DalThenLetterIsolated", Std, {"fnf"}, "4A 6B 4D", 0},
    {"TatweelJoinsBothSides", Std, {"fJf"}, "4B 40 4D", 0},
    {"LetterAtRightEndIsIsolated", Std, {"f", "<home>", "f"}, "4A 4A", 1},
    // Numbers read as typed: digits run left to right, the caret waits left
    // of the number, and what is typed next goes there (it is read after it).
    {"DigitsRunLeftToRight", Std, {"f", "12"}, "31 32 4A", 0},
    {"TextAfterNumberGoesLeftOfIt", Std, {"f", "12", "h"}, "48 31 32 4A", 0},
    {"LetterNumberLetter", Std, {"f", "12", "f"}, "4A 31 32 4A", 0},
    {"NumberThenWord", Std, {"12 fhf"}, "4A 49 4D 20 31 32", 0},
    {"DecimalPoint", Std, {"3.14"}, "33 2E 31 34", 0},
    {"DateWithSlashes", Std, {"2024/5/12"}, "32 30 32 34 2F 35 2F 31 32", 0},
    {"DateAfterWord", Std, {"f 2024/5/12"}, "32 30 32 34 2F 35 2F 31 32 20 4A", 0},
    {"Time", Std, {"f10:30"}, "31 30 3A 33 30 4A", 0},
    {"Thousands", Std, {"f1&000"}, "31 2C 30 30 30 4A", 0},
    {"FullStopAfterNumberStaysOutside", Std, {"f12."}, "2E 31 32 4A", 0},
    {"BackspaceTakesTheLastDigit", Std, {"f123", "<backspace>"}, "31 32 4A", 0},
    {"BackspaceTakesTheSeparatorBack", Std, {"f3.1", "<backspace>"}, "2E 33 4A", 0},
    {"SpaceAfterIsolated", Std, {"f "}, "20 4A", 0},
    {"SpaceAfterInitialMakesIsolated", Std, {"ff", "<right>", " "}, "4B 20 4A", 1},
    {"SpaceAfterMedialMakesFinal", Std, {"fff", "<right>", " "}, "4B 20 4B 4D", 1},
    {"WordThenSpaceThenWord", Std, {"ff ff"}, "4B 4D 20 4B 4D", 0},
    {"ShiftSpaceTypesNonJoiner", Std, {"f", "<shift+space>", "f"}, "4A 23 4A", 0},
    {"LegacyAe", Std, {"i", "<shift+space>"}, "23 BD", 0},
    {"LetterAfterLegacyAeIsolated", Std, {"i", "<shift+space>", "f"}, "4A 23 BD", 0},
    {"Brackets", Std, {"{}M"}, "45 3E 3C", 0},
    {"Punctuation",
     Std,
     {".!@#$%:&*()-+=/?"},
     "3F 2F 3D 2B 2D 29 28 2A 2C 3A 25 E2 3B 22 21 2E",
     0},
    {"UnknownUpperCaseIsNonJoiner", Std, {"ABC"}, "23 23 23", 0},
    {"TabAndEnterAreNonJoiners", Std, {"<tab>", "<enter>"}, "23 23", 0},
    {"BackspaceDeletesLastTyped", Std, {"fff", "<backspace>"}, "4C 4D", 0},
    {"BackspaceAtRightEndDoesNothing", Std, {"ff", "<home>", "<backspace>"}, "4B 4D", 2},
    {"BackspaceWithSelection", Std, {"fff", "<shift+right>", "<backspace>"}, "4D", 0},
    {"BackspaceSelectionAtRightEnd", Std, {"ff", "<home>", "<shift+left>", "<backspace>"}, "4B", 1},
    {"DeleteRemovesGlyphLeftOfCaret", Std, {"fff", "<right>", "<delete>"}, "4C 4D", 0},
    {"DeleteAtLeftEndOnlySelection", Std, {"ff", "<shift+right>", "<delete>"}, "4D", 0},
    {"DeleteAtLeftEndNothing", Std, {"ff", "<delete>"}, "4B 4D", 0},
    {"HomeGoesToRightEnd", Std, {"ff", "<home>"}, "4B 4D", 2},
    {"EndGoesToLeftEnd", Std, {"ff", "<home>", "<end>"}, "4B 4D", 0},
};
INSTANTIATE_TEST_SUITE_P(Standard, Typing, testing::ValuesIn(kStandardCases), CaseName<Case>);

const Case kAliKCases[] = {
    {"LigatureKey", AliK, {"b"}, "AF", 0},
    {"LigatureKeyJoined", AliK, {"fb"}, "B0 4D", 0},
    {"LamThenAlefStillLigates", AliK, {"gh"}, "AF", 0},
    {"SmallVLigatureKey", AliK, {"B"}, "D6", 0},
    {"AeFinal", AliK, {"fm"}, "EE 4D", 0},
    {"LetterAfterAeIsolated", AliK, {"fmf"}, "4A EE 4D", 0},
    {"DAndNSame", AliK, {"d", "<esc>", "n"}, "C1 23 C1", 0},
    {"TAndSlashSame", AliK, {"T/"}, "D1 D3", 0},
    {"FullStopIsZain", AliK, {"."}, "70", 0},
    {"GreaterIsFullStop", AliK, {">"}, "2E", 0},
    {"LIsSlash", AliK, {"L"}, "2F", 0},
    {"Brackets", AliK, {"CFM"}, "45 3E 3C", 0},
    {"UnknownIsNonJoiner", AliK, {"A"}, "23", 0},
    {"ByteBAIsPunctuation", AliK, {"\xBA"}, "BA", 0},
};
INSTANTIATE_TEST_SUITE_P(AliK, Typing, testing::ValuesIn(kAliKCases), CaseName<Case>);

const Case kLatinCases[] = {
    {"LamAlef", Latin, {"la"}, "AF", 0},
    {"LamAlefFinal", Latin, {"bla"}, "B0 4D", 0},
    {"LamSmallVAlef", Latin, {"La"}, "D6", 0},
    {"HIsHehNotLigature", Latin, {"ha"}, "49 C0", 0},
    {"AeFinal", Latin, {"be"}, "EE 4D", 0},
    {"LetterAfterAeIsolated", Latin, {"beb"}, "4A EE 4D", 0},
    {"TatweelJoins", Latin, {"Mb"}, "4B 40", 0},
    {"BracketsAndPunctuation", Latin, {"[]<>{},;"}, "3B 2C 3E 3C 3E 3C 3E 3C", 0},
    {"UnknownUpperCase", Latin, {"BEFHKNOQUW"}, "23 23 23 23 23 23 23 23 23 23", 0},
    {"Kurdish", Latin, {"kwrdy"}, "C1 6A 6E BC A8", 0},
};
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
