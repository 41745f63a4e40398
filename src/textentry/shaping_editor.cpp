/*
 * Builds the layout editors: each is a ByteEdit bound to its layout and set to the creation font,
 * and EmptyEditorFor returns one with no text.
 */
#include "textentry/shaping_editor.h"

#include <algorithm>

namespace quvex {

ShapingEditor::ShapingEditor(const Layout& layout) : ByteEdit(&layout) {
  MutableFont().name = kCreationFontName;
}

int ShapingEditor::FittedHeight(int fontHeight, int systemFontHeight, int borderHeight) {
  // E.g. font 20, system 16, border 1: 20 + 16/4 + 4 = 28; the division truncates.
  return fontHeight + std::min(systemFontHeight, fontHeight) / 4 + 4 * borderHeight;
}

std::unique_ptr<ShapingEditor> EmptyEditorFor(LayoutKind layout) {
  std::unique_ptr<ShapingEditor> e;
  switch (layout) {
    case LayoutKind::StandardRojhelat:
      e = std::make_unique<TKurd>();
      break;
    case LayoutKind::AliK:
      e = std::make_unique<TAliKKurdish>();
      break;
    case LayoutKind::KurdishLatiniBadini:
      e = std::make_unique<TLatinKurdish>();
      break;
  }
  e->Clear();
  return e;
}

}  // namespace quvex
