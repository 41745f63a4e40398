// The layout editors: each key press becomes the glyph of the right letter form,
// and the glyph right of the caret is rewritten when the new letter joins it.
// Text grows leftwards (visual order); digits run left to right.
#pragma once

#include <string>

#include "textentry/byte_edit.h"
#include "textentry/layout.h"

namespace quvex {

class ShapingEditor : public ByteEdit {
 public:
  explicit ShapingEditor(const Layout& layout);

  const Layout& GetLayout() const { return layout_; }

  void SetName(const std::string& name, bool ownerLoading = false) override;

  // The window-size step: the height that fits a font of the given character
  // height, with the system font's height S and the border height SM_CYBORDER.
  static int FittedHeight(int fontHeight, int systemFontHeight, int borderHeight);

  // Native window class and the style bits it adds (right-aligned, multi-line).
  static constexpr const char* kWindowClass = "EDIT";
  static constexpr unsigned kExtraStyle = 0x2 | 0x4;  // ES_RIGHT | ES_MULTILINE
  static constexpr const char* kCreationFontName = "Quvex Base";

  bool ShiftSpacePending() const { return fShiftSpace_; }
  bool NoJoinPending() const { return fNoJoin_; }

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
  TKurd() : ShapingEditor(StandardLayout()) {}
};

// Ali K layout.
class TAliKKurdish : public ShapingEditor {
 public:
  TAliKKurdish() : ShapingEditor(AliKLayout()) {}
};

// Kurdish Latin (Badini) layout; starts with its default text.
class TLatinKurdish : public ShapingEditor {
 public:
  TLatinKurdish() : ShapingEditor(LatinLayout()) { SetText(GetLayout().DefaultText()); }
};

}  // namespace quvex
