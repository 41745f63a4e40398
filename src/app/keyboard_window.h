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

  void FormShow(ui::Control* sender);
  // Shows the keyboard of the layout ticked in the main window; each layout
  // choice asks for it, whether this window is shown or not.
  void ShowActiveLayout();
  void FlatButton1Click();

 private:
  Program& program_;
};

}  // namespace quvex
