// The layout editors as controls of a form.
#pragma once

#include <string>

#include "textentry/byte_edit.h"
#include "ui/control.h"

namespace quvex::ui {

// The height an editor fits to its font: the window-size rule with the
// screen's metrics.
int FittedEditorHeight(const Control& editor, const Font& font);

// A glyph editor control, whatever its layout.
class GlyphEditorControl : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::GlyphEditor; }
  virtual ByteEdit& Edit() = 0;
  const ByteEdit& Edit() const { return const_cast<GlyphEditorControl*>(this)->Edit(); }
  bool WantsAllKeys() const override { return true; }
  bool KeyDown(VirtualKey key, ShiftState shift) override;
  void KeyChar(std::uint8_t ch, ShiftState shift = kNoShift) override;
  const Font& GetFont() const override { return Edit().GetFont(); }
  // The height follows the font.
  void SetFont(const Font& font) override;
  void SetBounds(const Rect& r);
};

// One of the layout editors as a control.
template <class Editor>
class EditorControl : public GlyphEditorControl {
 public:
  using GlyphEditorControl::GlyphEditorControl;
  Editor edit;
  ByteEdit& Edit() override { return edit; }
};

}  // namespace quvex::ui
