// The ordinary controls of the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/clipboard.h"
#include "calendar/gregorian_date.h"
#include "ui/control.h"

namespace quvex::ui {

using Handler = std::function<void(Control& sender)>;

class Label : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Label; }
  OnScreen<std::string> caption{this};
  bool rightAligned = false;
};

class Button : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Button; }
  OnScreen<std::string> caption{this};
  std::string picture;     // resource name of the glyph, if any
  bool isDefault = false;  // answers Enter
  bool isCancel = false;   // answers Esc
  Handler OnClick;
  void Click();
};

enum class ShapeKind : std::uint8_t { Rectangle, ArrowUp, ArrowDown, ArrowLeft, ArrowRight };

class ShapeButton : public Button {
 public:
  using Button::Button;
  ControlKind Kind() const override { return ControlKind::ShapeButton; }
  ShapeKind shape = ShapeKind::Rectangle;
  bool raised = true;
};

class RadioGroup : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::RadioGroup; }
  std::string caption;
  std::vector<std::string> items;
  int columns = 1;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index) {
    itemIndex_ = index;
    Changed();
  }
  void Choose(int index);  // a user's choice: raises OnClick
  Handler OnClick;

 private:
  int itemIndex_ = -1;
};

// An editable combo box.
class ComboBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ComboBox; }
  OnScreen<std::vector<std::string>> items{this};
  // The user picks from the list and cannot type: the items are interface
  // texts, shown in the user's language.
  bool listOnly = false;
  const std::string& Text() const { return text_; }
  void SetText(std::string text);  // programmatic: raises nothing
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);     // the text follows; no OnChange
  void TypeText(std::string text);  // the user edits the box
  void ChooseItem(int index);       // the user picks from the list
  Handler OnChange;

 private:
  std::string text_;
  int itemIndex_ = -1;
};

class ListBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ListBox; }
  OnScreen<std::vector<std::string>> items{this};  // byte strings
  int itemHeight = 13;
  bool ownerDrawFixed = false;
  // Rows of glyph text drawn right-aligned, as the calendar's list shows them.
  bool rightAlignedRows = false;
  OnScreen<int> itemIndex{this, -1};
  void Clear() {
    items = {};
    itemIndex = -1;
  }
  void Select(int index);       // a click on a row
  void DoubleClick(int index);  // selects, then raises OnDblClick
  Handler OnClick;
  Handler OnDblClick;
  Handler OnPaint;  // after the list has been drawn
  void Paint();

  struct Origin {
    int x, y;
  };
  // Where right-aligned row text of the given width is drawn in its cell:
  // a 4-pixel margin on the right, at the top of the cell.
  static Origin ItemTextOrigin(const Rect& cell, int textWidth) {
    return {cell.left + cell.width - textWidth - 4, cell.top};
  }
};

class Memo : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Memo; }
  OnScreen<std::vector<std::string>> lines{this};  // glyph text
  bool readOnly = false;
  bool rightAligned = false;
  bool bothScrollBars = false;
};

class Image : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Image; }
  OnScreen<std::string> picture{this};
  // What a drawn picture shows: a headline and a line of glyph text.
  std::string title;
  std::string glyphLine;
  Handler OnClick;
  void Click();
};

enum class BevelShape : std::uint8_t { Box, Frame };
enum class BevelCut : std::uint8_t { None, Lowered, Raised };

// A bevel or a panel: a frame that other controls stand on.
class Frame : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Frame; }
  BevelShape shape = BevelShape::Box;
  BevelCut inner = BevelCut::None;
  BevelCut outer = BevelCut::Raised;
};
using Bevel = Frame;
using Panel = Frame;

// A label that opens its web address when clicked.
class LinkLabel : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::LinkLabel; }
  OnScreen<std::string> caption{this};
  std::string url;
  OnScreen<bool> visited{this};
  void Click();
};

class ColorCombo : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ColorCombo; }
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t c) {
    color_ = c;
    Changed();
  }
  void Choose(std::uint32_t c);  // the user picks: raises OnChange
  bool customColors = false;     // the system dialog's custom-colour part
  Handler OnChange;

 private:
  std::uint32_t color_ = clBlack;
};

// A month-grid calendar that is never shown: it holds a date.
class MonthCalendar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Hidden; }
  GregorianDate date;
};

// A single-line edit for plain text.
class PlainEdit : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::PlainEdit; }
  OnScreen<std::string> text{this};
  bool readOnly = false;
};

// How much of a task is done, as a bar.
class ProgressBar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ProgressBar; }
  OnScreen<int> position{this};  // 0 to 100
};

}  // namespace quvex::ui
