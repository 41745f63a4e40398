// The Keyboard Layout window: the on-screen keyboard of the active layout.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/keyboard_control.h"

namespace quvex {

class Program;

class TForm8 : public ui::Form {
 public:
  explicit TForm8(Program& program);

  ui::Button FlatButton1;
  ui::TKeyboard Keyboard1;
  ui::TAliKKeyboard AliKKeyboard1;
  ui::TUniCodeKeyboard UniCodeKeyboard1;

  // Also run with no sender by every layout choice of the main window.
  void FormShow(ui::Control* sender);
  void FlatButton1Click();

 private:
  Program& program_;
};

}  // namespace quvex
