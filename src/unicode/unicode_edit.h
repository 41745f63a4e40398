// What typing changes in the Unicode export, as a program that receives the
// typed text sees it: the text is typed at its end, so every change is some
// characters taken back with Backspace, then new ones typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textentry/glyph_encoding.h"

namespace quvex {

struct UnicodeEdit {
  std::size_t erase = 0;  // characters deleted before the insertion point
  std::u16string insert;  // then typed there
  // The change does not lie at the end of the text (typing in the middle of
  // a line, or a key that makes the algorithm read a run in another order):
  // `erase` and `insert` then retype everything from the change onwards.
  bool rewrite = false;

  bool operator==(const UnicodeEdit&) const = default;
};

// From one export of a line to the next, at the end of the line.
UnicodeEdit UnicodeEditBetween(std::u16string_view before, std::u16string_view after);

// From glyph text before a key to glyph text after it.
UnicodeEdit UnicodeEditOf(std::string_view glyphsBefore, std::string_view glyphsAfter);

// Applies an edit to the text a program holds.
void ApplyUnicodeEdit(std::u16string& text, const UnicodeEdit& edit);

}  // namespace quvex
