// The ordinary controls of the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calendar/gregorian_date.h"
#include "textentry/byte_edit.h"
#include "ui/control.h"

namespace quvex::ui {

using Handler = std::function<void(Control& sender)>;

class Label : public Control {
 public:
  using Control::Control;
  std::string caption;
  bool transparent = false;
  bool rightAligned = false;
};

class Button : public Control {
 public:
  using Control::Control;
  std::string caption;
  std::string picture;    // resource name of the glyph, if any
  bool isDefault = false;  // answers Enter
  bool isCancel = false;   // answers Esc
  Handler OnClick;
  void Click();
};

enum class ShapeKind : std::uint8_t { Rectangle, ArrowUp, ArrowDown, ArrowLeft, ArrowRight };

class ShapeButton : public Button {
 public:
  using Button::Button;
  ShapeKind shape = ShapeKind::Rectangle;
  bool raised = true;
};

class RadioGroup : public Control {
 public:
  using Control::Control;
  std::string caption;
  std::vector<std::string> items;
  int columns = 1;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index) { itemIndex_ = index; }
  void Choose(int index);  // a user's choice: raises OnClick
  Handler OnClick;

 private:
  int itemIndex_ = -1;
};

// An editable combo box.
class ComboBox : public Control {
 public:
  using Control::Control;
  std::vector<std::string> items;
  bool sorted = false;
  bool rightToLeft = false;
  const std::string& Text() const { return text_; }
  void SetText(std::string text);  // programmatic: raises nothing
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // the text follows; no OnChange
  void TypeText(std::string text);    // the user edits the box
  void ChooseItem(int index);         // the user picks from the list
  Handler OnChange;

 private:
  std::string text_;
  int itemIndex_ = -1;
};

class ListBox : public Control {
 public:
  using Control::Control;
  std::vector<std::string> items;  // byte strings
  int itemHeight = 13;
  bool ownerDrawFixed = false;
  int itemIndex = -1;
  void Clear() {
    items.clear();
    itemIndex = -1;
  }
  void Select(int index);       // a click on a row
  void DoubleClick(int index);  // selects, then raises OnDblClick
  Handler OnClick;
  Handler OnDblClick;
};

class Memo : public Control {
 public:
  using Control::Control;
  std::vector<std::string> lines;
  bool readOnly = false;
  bool rightAligned = false;
  bool bothScrollBars = false;
};

class Image : public Control {
 public:
  using Control::Control;
  std::string picture;
  bool stretch = false;
  bool center = false;
  bool transparent = false;
  Handler OnClick;
  void Click();
};

enum class BevelShape : std::uint8_t { Box, Frame };

class Bevel : public Control {
 public:
  using Control::Control;
  BevelShape shape = BevelShape::Box;
};

class Panel : public Control {
 public:
  using Control::Control;
  TBevelCut bevelInner = TBevelCut::bvNone;
  TBevelCut bevelOuter = TBevelCut::bvRaised;
};

// A label that opens its web address when clicked.
class LinkLabel : public Control {
 public:
  using Control::Control;
  std::string caption;
  std::string url;
  bool visited = false;
  void Click();
};

class ColorCombo : public Control {
 public:
  using Control::Control;
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t c) { color_ = c; }
  void Choose(std::uint32_t c);  // the user picks: raises OnChange
  int dropDownCount = 8;
  bool customColors = false;
  Handler OnChange;

 private:
  std::uint32_t color_ = clBlack;
};

// A month-grid calendar that is never shown: it holds a date.
class MonthCalendar : public Control {
 public:
  using Control::Control;
  GregorianDate date;
  bool weekStartsSaturday = false;
};

// A single-line edit for plain text.
class PlainEdit : public Control {
 public:
  using Control::Control;
  std::string text;
  bool readOnly = false;
};

// A Unicode-capable edit (never shown): its text goes to the clipboard as
// Unicode.
class UnicodeEdit : public Control {
 public:
  using Control::Control;
  std::u16string text;
  std::size_t selStart = 0, selLength = 0;
  void SelectAll() {
    selStart = 0;
    selLength = text.size();
  }
  void CopyToClipboard(Clipboard& clipboard) const {
    clipboard.SetUnicodeText(std::u16string_view(text).substr(selStart, selLength));
  }
};

// The height an editor fits to its font: the window-size rule with the
// screen's metrics.
int FittedEditorHeight(const Control& editor, const Font& font);

// A glyph editor control, whatever its layout.
class GlyphEditorControl : public Control {
 public:
  using Control::Control;
  virtual ByteEdit& Edit() = 0;
};

// One of the layout editors as a control of a form. Its height follows its
// font whenever it is resized or its font changes.
template <class Editor>
class EditorControl : public GlyphEditorControl {
 public:
  EditorControl(Form* owner, std::string name) : GlyphEditorControl(owner, std::move(name)) {}
  Editor edit;
  ByteEdit& Edit() override { return edit; }
  bool borderless = true;
  bool autoSelect = false;
  bool WantsAllKeys() const override { return true; }
  const Font& GetFont() const override { return edit.GetFont(); }
  void SetFont(const Font& font) override {
    edit.SetFont(font);
    bounds.height = FittedEditorHeight(*this, font);
  }
  void SetBounds(const Rect& r) {
    bounds = r;
    bounds.height = FittedEditorHeight(*this, edit.GetFont());
  }
  bool KeyDown(VirtualKey key, ShiftState shift) override {
    Fire([&] { edit.PressKey(key, shift); });
    return true;
  }
  void KeyChar(std::uint8_t ch) override {
    Fire([&] { edit.TypeChar(ch); });
  }
};

}  // namespace quvex::ui
