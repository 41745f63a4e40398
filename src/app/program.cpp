#include "app/program.h"

#include "app/form1.h"
#include "app/other_forms.h"
#include "calendar/calendar_window.h"
#include "fontdlg/font_dialog.h"
#include "keyboard/keyboard_window.h"

namespace quvex {

std::string ReleaseNumber() { return QUVEX_RELEASE; }

std::string ProductTitle() { return std::string(kProductName) + " " + ReleaseNumber(); }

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
  app.OnTerminate = [this] { Form1->Shutdown(); };
}

Program::~Program() = default;

}  // namespace quvex
