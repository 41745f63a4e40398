/*
 * Runs the splash window, a borderless, centred, always-on-top 400x300 picture. ShowAtStartup
 * shows it and starts its timer. The timer's tick hides it, re-enables the main window and stops
 * the timer so that it fires once.
 */
#include "app/splash_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/window_design.h"

namespace quvex {

TForm6::TForm6(Program& program)
    : ui::Form(program.app, "Form6", "Splash"),
      Image1(this, "Image1"),
      Timer1(program.app, 2000, false),
      program_(program) {
  border = ui::FormBorder::None;
  borderIcons = {false, false, false};
  clientWidth = 400;
  clientHeight = 300;
  alwaysOnTop = true;
  screenCentred = true;
  Image1.bounds = {0, 0, 400, 300};
  Image1.picture = "splash";
  Image1.title = ProductTitle();
  Image1.glyphLine = kKurdistanGlyphs;
  Image1.cursor = ui::Cursor::HandPoint;
  Image1.OnClick = [this](ui::Control&) { Image1Click(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm6::Timer1Timer() {
  Hide();
  program_.MainWindow().EnableAgain();
  Timer1.SetEnabled(false);
}

void TForm6::ShowAtStartup() {
  SetVisible(true);
  Timer1.SetEnabled(true);
}

// This only hides the window; a timer that is still running ticks later and re-enables the main
// window.
void TForm6::Image1Click() {
  Hide();
}

}  // namespace quvex
