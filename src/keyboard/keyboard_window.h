// The Keyboard Layout window: the on-screen keyboard of the active layout.
#pragma once

#include "keyboard/keyboard.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

class TForm8 : public ui::Form {
 public:
  explicit TForm8(Program& program);

  ui::Button FlatButton1;
  TKeyboard Keyboard1;
  TAliKKeyboard AliKKeyboard1;
  TUniCodeKeyboard UniCodeKeyboard1;
  Font FlatHint1Font;

  // Also run with no sender by every layout choice of the main window.
  void FormShow(ui::Control* sender);
  void FlatButton1Click();

 private:
  Program& program_;
};

}  // namespace quvex
