// The retained control model: every control holds its own state and is the
// single source of truth; a backend mirrors it on screen and feeds input back
// as calls on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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

  Rect bounds;
  Control* container = nullptr;  // bounds are relative to it, when set
  bool visible = true;
  bool enabled = true;
  std::string hint;
  bool showHint = false;
  int tabOrder = 0;
  Cursor cursor = Cursor::Default;
  std::uint32_t color = clBtnFace;

  virtual const Font& GetFont() const { return font_; }
  virtual void SetFont(const Font& font) { font_ = font; }
  Font& MutableFont() { return font_; }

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
};

}  // namespace quvex::ui
