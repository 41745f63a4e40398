// The retained control model: every control holds its own state and is the
// single source of truth; a backend mirrors it on screen and feeds input back
// as calls on it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/font.h"
#include "base/geometry.h"
#include "base/keys.h"
#include "ui/application.h"

namespace quvex::ui {

enum class Cursor : std::uint8_t { Default, HandPoint };

inline constexpr std::uint32_t clWhite = 0xFFFFFF;
inline constexpr std::uint32_t clBlack = 0x000000;
inline constexpr std::uint32_t clBtnFace = 0x80000000 | 15;  // system colours
inline constexpr std::uint32_t clMenu = 0x80000000 | 4;
inline constexpr std::uint32_t clHighlight = 0x80000000 | 13;
inline constexpr std::uint32_t clPurple = 0x800080;

class Form;
class Control;

template <class T>
concept Sequence = requires(const T& t) {
  t.begin();
  t.end();
  t.size();
  t.empty();
  t[0];
};

// A value that shows on screen. Writing a different value, or editing it in
// place, marks its owner (a control, a command) changed: a backend looks at
// it again only when its mark moved.
template <class T, class Owner = Control>
class OnScreen {
 public:
  explicit OnScreen(Owner* owner, T value = T{}) : owner_(owner), value_(std::move(value)) {}
  OnScreen(const OnScreen&) = delete;
  OnScreen& operator=(const OnScreen& other) { return *this = other.value_; }
  OnScreen& operator=(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ == value) return *this;
    }
    value_ = std::move(value);
    Touch();
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const             // NOLINT(google-explicit-constructor)
      requires std::same_as<T, std::string> {
    return value_;
  }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  // Read-only looks into a list or a text, as into the value itself.
  auto begin() const requires Sequence<T> { return value_.begin(); }
  auto end() const requires Sequence<T> { return value_.end(); }
  auto size() const requires Sequence<T> { return value_.size(); }
  bool empty() const requires Sequence<T> { return value_.empty(); }
  const auto& operator[](std::size_t i) const requires Sequence<T> { return value_[i]; }

  // The value to change in place (an element, one side of a rectangle).
  T& Edit() {
    Touch();
    return value_;
  }
  friend bool operator==(const OnScreen& a, const T& b) { return a.value_ == b; }

 private:
  void Touch() { owner_->Changed(); }
  Owner* owner_;
  T value_;
};

// What a backend needs to know to give a control its native face.
// clang-format off
enum class ControlKind : std::uint8_t {
  Form, Label, Button, ShapeButton, RadioGroup, ComboBox, ListBox, Memo, Image, Frame, LinkLabel,
  ColorCombo, PlainEdit, GlyphEditor, Keyboard, ToolBar, StatusBar, ProgressBar,
  Hidden,  // a control that holds data and is never shown
};
// clang-format on

class Control {
 public:
  Control(Form* owner, std::string name);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  Form* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  virtual ControlKind Kind() const = 0;

  OnScreen<Rect> bounds{this};
  OnScreen<Control*> container{this};  // bounds are relative to it, when set
  OnScreen<bool> visible{this, true};
  OnScreen<bool> enabled{this, true};
  OnScreen<std::string> hint{this};
  bool showHint = false;
  int tabOrder = 0;
  Cursor cursor = Cursor::Default;
  std::uint32_t color = clBtnFace;

  virtual const Font& GetFont() const { return font_; }
  virtual void SetFont(const Font& font) {
    font_ = font;
    Changed();
  }
  Font& MutableFont() {
    Changed();
    return font_;
  }

  // Something of the control that shows changed: its mark moves on.
  void Changed() { ++changes_; }
  // The control's mark together with its containers': it moves whenever the
  // control's place, visibility or anything else of it on screen may have.
  std::uint64_t Mark() const;

  // The pointer rests on the control: its hint goes to the status bar.
  void Hover();
  // Gives the control the keyboard focus (on its form).
  void SetFocus();
  bool Focused() const;
  // A key-down for this control, when it has the focus; true when handled.
  virtual bool KeyDown(VirtualKey key, ShiftState shift);
  // Editors take Enter and Esc themselves instead of the dialog buttons.
  virtual bool WantsAllKeys() const { return false; }
  virtual void KeyChar(std::uint8_t ch, ShiftState shift = kNoShift);

 protected:
  // Runs a handler through the application's error box.
  void Fire(const std::function<void()>& handler) const;

 private:
  Form* owner_;
  std::string name_;
  Font font_;
  std::uint64_t changes_ = 0;
};

}  // namespace quvex::ui
