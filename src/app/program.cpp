#include "app/program.h"

#include "app/about_box.h"
#include "app/award_window.h"
#include "app/calendar_window.h"
#include "app/convert_dialog.h"
#include "app/exit_confirmation.h"
#include "app/font_dialog.h"
#include "app/keyboard_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"

namespace quvex {

std::string ReleaseNumber() {
  return QUVEX_RELEASE;
}

std::string ProductTitle() {
  return std::string(kProductName) + " " + ReleaseNumber();
}

Program::Program(Platform platform) : app(platform) {
  app.title = ProductTitle();
  Form1 = std::make_unique<TForm1>(*this);
  Form1->Show();  // its design marks it visible
  Form2 = std::make_unique<TForm2>(*this);
  Form4 = std::make_unique<TForm4>(*this);
  Form6 = std::make_unique<TForm6>(*this);
  Form8 = std::make_unique<TForm8>(*this);
  Form9 = std::make_unique<TForm9>(*this);
  AboutBox = std::make_unique<TAboutBox>(*this);
  Form7 = std::make_unique<TForm7>(*this);
  ConvertDialog = std::make_unique<TConvertDialog>(*this);
  // Only once every window is there: the box's message loop runs the
  // timers, and the start-up timer shows the splash.
  Form1->CheckFonts();
  app.OnTerminate = [this] { Form1->Shutdown(); };
  app.OnReopen = [this] { Form1->Show1Execute(); };
}

Program::~Program() = default;

}  // namespace quvex
