// The on-screen keyboard as a control: a panel of keys whose clicks raise
// events and type into a linked control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "keyboard/keyboard_model.h"
#include "ui/control.h"
#include "ui/controls.h"

namespace quvex::ui {

class TKeyboard : public Control, public KeyboardModel {
 public:
  using TKeyEvent = std::function<void(TKeyboard& sender, std::uint8_t ch)>;
  using TSpecialKeyEvent = std::function<void(TKeyboard& sender, TSpecialKey key)>;
  using TShiftStateChange = std::function<void(TKeyboard& sender, bool shiftOn)>;
  using TCapsStateChange = std::function<void(TKeyboard& sender, bool capsOn)>;

  explicit TKeyboard(Form* owner = nullptr, std::string name = "Keyboard")
      : TKeyboard(owner, std::move(name), KeyboardVariant{&kStandardCaptions, false, true}) {}
  ControlKind Kind() const override { return ControlKind::Keyboard; }

  bool BeepOnKeyPressed = false;
  // Where the clicked characters go: its key-down and character steps.
  Control* LinkedControl = nullptr;
  TKeyEvent OnKey;
  TSpecialKeyEvent OnSpecialKey;
  TShiftStateChange OnShiftStateChange;
  TCapsStateChange OnCapsStateChange;
  std::function<void(TKeyboard& sender)> OnResize;

  // The panel.
  BevelCut BevelInner = BevelCut::None;
  BevelCut BevelOuter = BevelCut::None;
  int BevelWidth = 1;
  int BorderWidth = 0;
  std::string Caption;

  Rect Bounds() const { return bounds; }
  void SetBounds(const Rect& r);  // lays the keys out when the size changes
  void SetLeft(int v) { SetBounds({v, bounds->top, bounds->width, bounds->height}); }
  void SetTop(int v) { SetBounds({bounds->left, v, bounds->width, bounds->height}); }
  void SetWidth(int v) { SetBounds({bounds->left, bounds->top, v, bounds->height}); }
  void SetHeight(int v) { SetBounds({bounds->left, bounds->top, bounds->width, v}); }

 protected:
  TKeyboard(Form* owner, std::string name, const KeyboardVariant& variant);
  void KeyClicked(KeyButton& key) override;

 private:
  void Send(std::uint8_t ch, bool withKeyDown);
  void DoBeep();
};

// The Ali K keyboard.
class TAliKKeyboard : public TKeyboard {
 public:
  explicit TAliKKeyboard(Form* owner = nullptr, std::string name = "AliKKeyboard")
      : TKeyboard(owner, std::move(name), KeyboardVariant{&kAliKCaptions, true, false}) {}
};

// The Kurdish Latin keyboard.
class TUniCodeKeyboard : public TKeyboard {
 public:
  explicit TUniCodeKeyboard(Form* owner = nullptr, std::string name = "UniCodeKeyboard")
      : TKeyboard(owner, std::move(name), KeyboardVariant{&kLatinCaptions, true, false}) {}
};

}  // namespace quvex::ui
