// Pasting Unicode Kurdish into an editor: the import at the caret, joined to
// the glyphs on either side as typing joins them.
#include "unicode/paste.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"

namespace quvex {
namespace {

// Builds each expected result by typing keys into a fresh editor, so a paste must produce the same
// glyph bytes that typing those letters would.
std::string Typed(std::string_view keys) {
  TKurd e;
  TypeText(e, keys);
  return e.Text();
}

TEST(Paste, JoinsTheGlyphsOnEitherSide) {
  const struct {
    const char* name;
    const char* before;  // typed on the Standard layout
    // Applied with SetSelStart after the typed text, so the paste lands between existing glyphs
    // that must be reshaped on both sides.
    std::size_t caret;
    std::u16string pasted;
    std::string expected;
  } cases[] = {
      {"into an empty editor", "", 0, u"ب", Typed("f")},
      {"inside a word", "ff", 1, u"ب", Typed("fff")},
      {"words inside a word", "ff", 1, u"ب ب", Typed("ff ff")},
      {"after a word", "ff", 0, u"ب", Typed("fff")},
      {"before a word", "ff", 2, u"ب", Typed("fff")},
      {"a digit splits a word", "ff", 1, u"ب1", Typed("f") + "\x31" + Typed("ff")},
      {"LAM then ALEF is the ligature", "g", 0, u"ا", Typed("gh")},
      {"after a right-joining letter", "h", 0, u"ب", Typed("hf")},
  };
  for (const auto& c : cases) {
    TKurd e;
    TypeText(e, c.before);
    e.SetSelStart(c.caret);
    PasteUnicode(e, c.pasted, LayoutKind::StandardRojhelat);
    // Comparing hex strings makes a failure show which glyph byte differs.
    EXPECT_EQ(Hex(e.Text()), Hex(c.expected)) << c.name;
  }
}

TEST(Paste, ReplacesTheSelectionAndCanBeUndone) {
  TKurd e;
  TypeText(e, "ff");
  e.SelectAll();
  PasteUnicode(e, u"سلاو", LayoutKind::StandardRojhelat);
  EXPECT_EQ(Hex(e.Text()), Hex(Typed("sgh,")));
  EXPECT_EQ(e.SelStart(), 0u) << "the caret at the text's logical end";
  // One Undo restores the typed text, so the selection's replacement and the paste undo together.
  e.Undo();
  EXPECT_EQ(Hex(e.Text()), Hex(Typed("ff")));
}

TEST(Paste, LinesBecomeOneLineAndMissingCharactersAreReported) {
  TKurd e;
  const ImportReport report = PasteUnicode(e, u"ب\r\nب x", LayoutKind::StandardRojhelat);
  // The CR LF pair collapses into one space, and the Latin x, having no glyph, counts once in
  // report.missing.
  EXPECT_EQ(Hex(e.Text()), "3F 20 4A 20 4A");
  EXPECT_EQ(report.missing, 1u);
}

TEST(Paste, ArabicScriptTellsKurdishFromGlyphBytes) {
  EXPECT_TRUE(HasArabicScript(u"abc ب"));
  EXPECT_TRUE(HasArabicScript(u"\uFEFB"));
  EXPECT_FALSE(HasArabicScript(u"J\u00C1\u00ED 12"));  // glyph bytes as Latin-1 text
  // U+FEFF alone is a byte order mark, while U+FEFB lies in the Arabic presentation forms block.
  EXPECT_FALSE(HasArabicScript(u"\uFEFF"));
}

}  // namespace
}  // namespace quvex
