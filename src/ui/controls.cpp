/*
 * Handles user input on concrete controls: state is updated first, then the handler runs through
 * Fire, which shows any exception in an error box. Setters such as SetText and SetItemIndex change
 * state without running OnChange, while TypeText and ChooseItem also take the focus and run it.
 */
#include "ui/controls.h"

#include <algorithm>

#include "ui/form.h"

namespace quvex::ui {

void Button::Click() {
  // A hidden or disabled button ignores clicks.
  if (enabled && visible && OnClick) Fire([&] { OnClick(*this); });
}

void RadioGroup::Choose(int index) {
  SetItemIndex(index);
  if (OnClick) Fire([&] { OnClick(*this); });
}

void ComboBox::SetText(std::string text) {
  text_ = std::move(text);
  // The text is matched exactly against the items: with items {"a","b"}, "b" gives index 1 and "c"
  // gives -1.
  const auto it = std::find(items->begin(), items->end(), text_);
  itemIndex_ = it == items->end() ? -1 : static_cast<int>(it - items->begin());
  Changed();
}

void ComboBox::SetItemIndex(int index) {
  itemIndex_ = index;
  // An out-of-range index such as -1 is still stored, but the text is kept.
  if (index >= 0 && static_cast<std::size_t>(index) < items->size()) {
    text_ = (*items)[static_cast<std::size_t>(index)];
  }
  Changed();
}

void ComboBox::TypeText(std::string text) {
  SetFocus();  // the user is in the box
  const auto it = std::find(items->begin(), items->end(), text);
  itemIndex_ = it == items->end() ? -1 : static_cast<int>(it - items->begin());
  text_ = std::move(text);
  Changed();
  if (OnChange) Fire([&] { OnChange(*this); });
}

void ComboBox::ChooseItem(int index) {
  // An index out of range is ignored and no handler runs.
  if (index < 0 || static_cast<std::size_t>(index) >= items->size()) return;
  SetFocus();
  itemIndex_ = index;
  text_ = (*items)[static_cast<std::size_t>(index)];
  Changed();
  if (OnChange) Fire([&] { OnChange(*this); });
}

void ListBox::Select(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items->size()) return;
  itemIndex = index;
  if (OnClick) Fire([&] { OnClick(*this); });
}

void ListBox::DoubleClick(int index) {
  // For an index in range, OnClick runs before OnDblClick.
  Select(index);
  if (OnDblClick) Fire([&] { OnDblClick(*this); });
}

void ListBox::Paint() {
  if (OnPaint) Fire([&] { OnPaint(*this); });
}

void Image::Click() {
  if (enabled && visible && OnClick) Fire([&] { OnClick(*this); });
}

void LinkLabel::Click() {
  // Without an owner there is no application to open the link with.
  if (Owner() == nullptr) return;
  Fire([&] {
    Owner()->App().Services().shell.OpenUrl(url);
    // If OpenUrl throws, visited stays false and the error box shows the message.
    visited = true;
  });
}

void ColorCombo::Choose(std::uint32_t c) {
  SetColor(c);
  if (OnChange) Fire([&] { OnChange(*this); });
}

}  // namespace quvex::ui
