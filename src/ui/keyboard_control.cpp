/*
 * Turns clicks on the on-screen keyboard's keys into events and into typing in the linked control.
 * Shift and Caps clicks toggle their state, raise events and relabel the keys; other clicks raise
 * OnSpecialKey or OnKey and send the character, after which a pending one-shot Shift is released.
 * Resizing lays the keys out again inside the bevels and the border.
 */
#include "ui/keyboard_control.h"

#include "ui/form.h"

namespace quvex::ui {

TKeyboard::TKeyboard(Form* owner, std::string name, const KeyboardVariant& variant)
    : Control(owner, std::move(name)), KeyboardModel(variant) {}

void TKeyboard::SetBounds(const Rect& r) {
  // Moving without resizing keeps the key layout, so Arrange runs only on a change of size.
  const bool resized = r.width != bounds->width || r.height != bounds->height;
  bounds = r;
  if (!resized) return;
  if (OnResize) OnResize(*this);
  // Each bevel that is cut takes BevelWidth; for example, both cut with width 1 and a border of 2
  // give an inset of 4 on every side.
  const int bevel = (BevelInner != BevelCut::None ? BevelWidth : 0) +
                    (BevelOuter != BevelCut::None ? BevelWidth : 0);
  const int inset = bevel + BorderWidth;
  Arrange({inset, inset, r.width - 2 * inset, r.height - 2 * inset});
}

void TKeyboard::DoBeep() {
  if (BeepOnKeyPressed && Owner() != nullptr) Owner()->App().Services().shell.Beep();
}

void TKeyboard::Send(std::uint8_t ch, bool withKeyDown) {
  if (LinkedControl == nullptr) return;
  // Backspace is sent as a Back key-down followed by its character.
  if (withKeyDown) LinkedControl->KeyDown(vk::Back, kNoShift);
  LinkedControl->KeyChar(ch);
}

void TKeyboard::KeyClicked(KeyButton& key) {
  DoBeep();
  const KeyAction action = ActionOf(key);
  if (action.role == KeyRole::Shift) {
    ToggleShift();
    if (OnSpecialKey) OnSpecialKey(*this, action.special);
    if (OnShiftStateChange) OnShiftStateChange(*this, ShiftOn());
    UpdateCaptions();
    return;
  }
  if (action.role == KeyRole::Caps) {
    ToggleCaps();
    if (OnSpecialKey) OnSpecialKey(*this, action.special);
    if (OnCapsStateChange) OnCapsStateChange(*this, CapsOn());
    if (OnShiftStateChange) OnShiftStateChange(*this, false);
    UpdateCaptions();
    return;
  }
  // Shift is one-shot: the click releases it even when a handler fails, and
  // the error then goes on to the caller.
  const auto release = [this] {
    // When ReleaseShift reports nothing to release, no relabelling or event follows.
    if (!ReleaseShift()) return;
    UpdateCaptions();
    if (OnShiftStateChange) OnShiftStateChange(*this, false);
  };
  try {
    switch (action.role) {
      case KeyRole::Function:
        if (OnSpecialKey) OnSpecialKey(*this, action.special);
        break;
      case KeyRole::Tab:
      case KeyRole::Enter:
      case KeyRole::Backspace:
        if (OnSpecialKey) OnSpecialKey(*this, action.special);
        Send(action.ch, action.role == KeyRole::Backspace);
        break;
      case KeyRole::Character:
        if (OnKey) OnKey(*this, action.ch);
        Send(action.ch, false);
        break;
      default:
        break;
    }
  } catch (...) {
    try {
      release();
    } catch (...) {
      // The first error is the one the caller sees.
    }
    throw;
  }
  release();
}

}  // namespace quvex::ui
