/*
 * Turns each change between two Unicode exports into Backspace-then-type steps: UnicodeEditOf
 * converts glyph text and diffs it with UnicodeEditBetween by common prefix, and ApplyUnicodeEdit
 * replays the result by trimming the end and appending.
 */
#include "unicode/unicode_edit.h"

#include <algorithm>

#include "unicode/convert.h"

namespace quvex {

UnicodeEdit UnicodeEditBetween(std::u16string_view before, std::u16string_view after) {
  const auto [b, a] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  const auto same = static_cast<std::size_t>(b - before.begin());
  UnicodeEdit edit;
  edit.erase = before.size() - same;
  edit.insert = after.substr(same);
  // Something after the change stayed as it was: the edit retypes it.
  const std::size_t shorter = std::min(before.size(), after.size()) - same;
  // Both sides have characters past the prefix, so back() is safe; for "abc" to "aXc", same is 1,
  // erase 2, insert "Xc", and equal last characters set rewrite.
  edit.rewrite = shorter > 0 && before.back() == after.back();
  return edit;
}

UnicodeEdit UnicodeEditOf(std::string_view glyphsBefore, std::string_view glyphsAfter) {
  return UnicodeEditBetween(ConvertToUnicode(glyphsBefore), ConvertToUnicode(glyphsAfter));
}

void ApplyUnicodeEdit(std::u16string& text, const UnicodeEdit& edit) {
  text.erase(text.size() - std::min(edit.erase, text.size()));
  text += edit.insert;
}

}  // namespace quvex
