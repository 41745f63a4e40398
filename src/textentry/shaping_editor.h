// The layout editors: each key press becomes the glyph of the right letter
// form, and the glyph right of the caret is rewritten when the new letter joins
// it (textentry/typing.h). Text grows leftwards (visual order); numbers run
// left to right.
#pragma once

#include <memory>

#include "textentry/byte_edit.h"
#include "textentry/layouts.h"

namespace quvex {

class ShapingEditor : public ByteEdit {
 public:
  explicit ShapingEditor(const Layout& layout);

  const Layout& GetLayout() const { return *TypingLayout(); }

  // The height that fits a font of the given character height, with the
  // system font's height S and the border height SM_CYBORDER: the editor
  // keeps its height fitted to its font.
  static int FittedHeight(int fontHeight, int systemFontHeight, int borderHeight);

  static constexpr const char* kCreationFontName = "Quvex Base";
};

// Standard (Rojhelat) layout.
class TKurd : public ShapingEditor {
 public:
  TKurd() : ShapingEditor(kStandardLayout) {}
};

// Ali K layout.
class TAliKKurdish : public ShapingEditor {
 public:
  TAliKKurdish() : ShapingEditor(kAliKLayout) {}
};

// Kurdish Latin (Badini) layout; starts with its default text.
class TLatinKurdish : public ShapingEditor {
 public:
  TLatinKurdish() : ShapingEditor(kLatinLayout) { SetText(GetLayout().DefaultText()); }
};

// A new editor of the layout, with no text (the Latin one's default cleared).
std::unique_ptr<ShapingEditor> EmptyEditorFor(LayoutKind layout);

}  // namespace quvex
