#include "unicode/paste.h"

#include "textentry/joining.h"

namespace quvex {

bool HasArabicScript(std::u16string_view text) {
  for (const char16_t c : text) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF && c != 0xFEFF)) {
      return true;
    }
  }
  return false;
}

ImportReport PasteUnicode(ByteEdit& edit, std::u16string_view text, LayoutKind layout) {
  // A one-line editor: each line break becomes a space.
  const std::u32string cps = CodePoints(text);
  std::u32string line;
  line.reserve(cps.size());
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const bool crlf = cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n';
    line.push_back(cps[i] == U'\r' || cps[i] == U'\n' ? U' ' : cps[i]);
    if (crlf) ++i;
  }
  const GlyphString& old = edit.Text();
  std::size_t from = edit.SelStart();
  std::size_t to = from + edit.SelLength();
  // The glyph right of the selection was typed before it; the one left of it
  // after.
  const bool hasRight = to < old.size();
  const bool hasLeft = from > 0;
  const Glyph right = hasRight ? static_cast<Glyph>(old[to]) : kSpace;
  const Glyph left = hasLeft ? static_cast<Glyph>(old[from - 1]) : kSpace;

  UnicodeImporter importer(layout);
  std::string block;
  importer.AppendLine(line, block, 1, right);

  // The right side: the first letter joined it, or it loses its join forward.
  std::string rightPart;
  if (hasRight) {
    int change = importer.BeforeChange();
    const bool letterFirst =
        !block.empty() && WithJoinBack(static_cast<Glyph>(block.back()), true) >= 0;
    if (change == -1 && !letterFirst) change = WithJoinForward(right, false);
    if (change != -2) rightPart.push_back(static_cast<char>(change >= 0 ? change : right));
    ++to;
  }
  // The left side: it joins the last letter if that letter joins forward.
  std::string leftPart;
  if (hasLeft && WithJoinBack(left, false) >= 0) {
    const int last = block.empty() ? -1 : WithJoinForward(static_cast<Glyph>(block.front()), true);
    const bool joins = last >= 0 && kJoinsForward.Contains(static_cast<Glyph>(last));
    if (joins) block.front() = static_cast<char>(last);
    leftPart.push_back(static_cast<char>(WithJoinBack(left, joins)));
    --from;
  }
  const std::string bytes = leftPart + block + rightPart;
  edit.Edit(from, to - from, bytes, from + leftPart.size());
  return importer.Report();
}

}  // namespace quvex
