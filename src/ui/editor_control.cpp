/*
 * Makes a byte editor a form control: keys pass through Fire to the editor, and setting the font
 * or the bounds refits the height from the owning form's screen metrics.
 */
#include "ui/editor_control.h"

#include "textentry/shaping_editor.h"
#include "ui/form.h"

namespace quvex::ui {

int FittedEditorHeight(const Control& editor, const Font& font) {
  // Without an owning form there are no metrics, so the height stays as it was set.
  if (editor.Owner() == nullptr) return editor.bounds->height;
  const SystemInfo& sys = editor.Owner()->App().Services().system;
  return ShapingEditor::FittedHeight(sys.FontCharHeight(font), sys.SystemFontCharHeight(),
                                     sys.BorderHeight());
}

bool GlyphEditorControl::KeyDown(VirtualKey key, ShiftState shift) {
  Fire([&] { Edit().PressKey(key, shift); });
  return true;
}

void GlyphEditorControl::KeyChar(std::uint8_t ch, ShiftState shift) {
  Fire([&] { Edit().TypeChar(ch, shift); });
}

void GlyphEditorControl::SetFont(const Font& font) {
  Edit().SetFont(font);
  Changed();  // the font is the editor's, not the control's own
  bounds.Edit().height = FittedEditorHeight(*this, font);
}

void GlyphEditorControl::SetBounds(const Rect& r) {
  bounds = r;
  // Only the height is refitted; left, top and width stay as given.
  bounds.Edit().height = FittedEditorHeight(*this, Edit().GetFont());
}

}  // namespace quvex::ui
