// The splash window: shown once at start-up for two seconds, and again from
// the About box.
#pragma once

#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

class TForm6 : public ui::Form {
 public:
  explicit TForm6(Program& program);
  ui::Image Image1;
  ui::Timer Timer1;
  void Timer1Timer();
  void Image1Click();
  // The first timer tick of the main window shows it for its two seconds.
  void ShowAtStartup();

 private:
  Program& program_;
};

}  // namespace quvex
