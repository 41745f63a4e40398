// The layout editors: each key press becomes the glyph of the right letter form,
// and the glyph right of the caret is rewritten when the new letter joins it.
// Text grows leftwards (visual order); digits run left to right.
#pragma once

#include <memory>
#include <string>

#include "textentry/byte_edit.h"
#include "textentry/layouts.h"

namespace quvex {

class ShapingEditor : public ByteEdit {
 public:
  explicit ShapingEditor(const Layout& layout);

  const Layout& GetLayout() const { return layout_; }

  void SetName(const std::string& name, bool ownerLoading = false) override;

  // The window-size step: the height that fits a font of the given character
  // height, with the system font's height S and the border height SM_CYBORDER.
  static int FittedHeight(int fontHeight, int systemFontHeight, int borderHeight);

  static constexpr const char* kCreationFontName = "Quvex Base";

 protected:
  void KeyDown(VirtualKey& key, ShiftState shift) override;
  void KeyPress(std::uint8_t& ch) override;
  void Change() override;

 private:
  void ReplacePrev(std::string_view bytes);

  const Layout& layout_;
  bool fShiftSpace_ = false;  // Shift+Space: the next character becomes the non-joiner
  bool fNoJoin_ = false;      // the non-joiner was just typed: do not reshape before it
  bool fCaretBack_ = false;   // step the caret left after the coming insertion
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
