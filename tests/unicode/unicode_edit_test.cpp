// The Unicode edits of typing, applied in turn, build the export of the
// typed text; typed at the end of the line they never rewrite it.
#include "unicode/unicode_edit.h"

#include <gtest/gtest.h>

#include <random>

#include "hex.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

struct Step {
  std::string keys;  // typed key by key, or a named key in <>
};

void Press(ByteEdit& e, const std::string& step) {
  if (step.size() > 2 && step.front() == '<') {
    ASSERT_TRUE(PressNamedKey(e, step.substr(1, step.size() - 2)));
  } else {
    TypeText(e, step);
  }
}

TEST(UnicodeEdit, BetweenTwoExports) {
  struct Case {
    std::u16string before, after;
    UnicodeEdit edit;
  };
  const Case cases[] = {
      {u"", u"\u0628", {0, u"\u0628", false}},                    // a letter
      {u"\u0628", u"\u0628\u0628", {0, u"\u0628", false}},        // the same letter again
      {u"\u0647", u"\u06D5", {1, u"\u06D5", false}},              // HEH becomes AE
      {u"\u0621", u"\u0626\u0628", {1, u"\u0626\u0628", false}},  // HAMZA joins
      {u"12", u"1", {1, u"", false}},                             // Backspace
      {u"\u0628\u0628", u"\u0627\u0628\u0628", {2, u"\u0627\u0628\u0628", true}},  // at the start
      {u"abc", u"abxc", {1, u"xc", true}},                                         // in the middle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeEditBetween(c.before, c.after), c.edit) << ToUtf8(c.after);
    std::u16string text = c.before;
    ApplyUnicodeEdit(text, UnicodeEditBetween(c.before, c.after));
    EXPECT_EQ(text, c.after);
  }
}

// Random typing on every layout: letters (the Latin layout's letters rewrite
// the letter before them as they join it), AE by its keys and by HEH and
// Shift+Space, the non-joiner, digits, signs, spaces and Backspace.
TEST(UnicodeEdit, TypingAtTheEndBuildsTheExport) {
  const std::string keys =
      "abcdefghijklmnopqrstuvwxyzDGHJTVLARSYIZXC`[];',./0123456789 ..,,::--++//!()<>{}=?";
  std::mt19937 rng(77);
  for (int round = 0; round < 20000; ++round) {
    auto e = EmptyEditorFor(static_cast<LayoutKind>(round % 3));
    std::u16string target;
    std::string script;
    const int length = 1 + static_cast<int>(rng() % 24);
    for (int k = 0; k < length; ++k) {
      const auto r = static_cast<unsigned>(rng() % 100);
      std::string step;
      if (r < 5) {
        step = "<shift+space>";
      } else if (r < 10) {
        step = "<backspace>";
      } else if (r < 14) {
        step = "i";  // HEH, then often Shift+Space: AE the legacy way
        if (rng() % 2 == 0) step = "i<shift+space>";
      } else {
        step = std::string(1, keys[rng() % keys.size()]);
      }
      script += step;
      const GlyphString before = e->Text();
      if (step == "i<shift+space>") {
        Press(*e, "i");
        const UnicodeEdit first = UnicodeEditOf(before, e->Text());
        ASSERT_FALSE(first.rewrite) << script;
        ApplyUnicodeEdit(target, first);
        const GlyphString middle = e->Text();
        Press(*e, "<shift+space>");
        const UnicodeEdit second = UnicodeEditOf(middle, e->Text());
        ASSERT_FALSE(second.rewrite) << script;
        ApplyUnicodeEdit(target, second);
      } else {
        Press(*e, step);
        const UnicodeEdit edit = UnicodeEditOf(before, e->Text());
        ASSERT_FALSE(edit.rewrite) << script << " " << Hex(before) << " -> " << Hex(e->Text());
        ApplyUnicodeEdit(target, edit);
      }
      ASSERT_EQ(ToUtf8(target), ToUtf8(ConvertToUnicode(e->Text()))) << script;
    }
  }
}

// Typed anywhere but at the end, the edit says it retypes the rest, and
// applying it still gives the export.
TEST(UnicodeEdit, TypingInTheMiddleRewrites) {
  const std::vector<std::vector<std::string>> cases = {
      {"fff", "<home>", "h"},                 // a letter before the word
      {"fff ff", "<right>", "<right>", "l"},  // inside the first word
      {"f 123", "<right>", "<right>", "9"},   // inside a number
      {"f 123 f", "<home>", "<backspace>"},   // nothing right of the caret: no edit
      {"f 123 f", "<right>", "<right>", "<right>", "<backspace>"},
  };
  for (const auto& steps : cases) {
    for (LayoutKind kind : {LayoutKind::StandardRojhelat, LayoutKind::KurdishLatiniBadini}) {
      auto e = EmptyEditorFor(kind);
      for (std::size_t i = 0; i + 1 < steps.size(); ++i) Press(*e, steps[i]);
      const GlyphString before = e->Text();
      Press(*e, steps.back());
      const UnicodeEdit edit = UnicodeEditOf(before, e->Text());
      std::u16string text = ConvertToUnicode(before);
      ApplyUnicodeEdit(text, edit);
      EXPECT_EQ(text, ConvertToUnicode(e->Text())) << steps.front();
      EXPECT_EQ(edit.rewrite, before != e->Text()) << steps.front();
    }
  }
}

}  // namespace
}  // namespace quvex
