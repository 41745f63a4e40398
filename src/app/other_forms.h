// The splash, exit confirmation, About and award windows.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

// Shown once at start-up for two seconds, and again from the About box.
class TForm6 : public ui::Form {
 public:
  explicit TForm6(Program& program);
  ui::Image Image1;
  ui::Timer Timer1;
  void Timer1Timer();
  void Image1Click();

 private:
  Program& program_;
};

// "Are you sure you want to exit ?"
class TForm9 : public ui::Form {
 public:
  explicit TForm9(Program& program);
  ui::Bevel Bevel1;
  ui::Label kurdishLabel1;
  ui::Button OKBtn;
  ui::Button CancelBtn;
  void OKBtnClick();
  void CancelBtnClick();

 private:
  Program& program_;
};

// The four numbers of the program file's version as "%d.%d.%d.%d".
std::string FileVersionText(const std::optional<FileVersion>& version);

class TAboutBox : public ui::Form {
 public:
  explicit TAboutBox(Program& program);
  ui::Panel Panel1;
  ui::Image ProgramIcon;
  ui::Label ProductName;
  ui::Label Label1;
  ui::Label Version;
  ui::Label Label3;
  ui::Label Notice;
  ui::LinkLabel RzURLLabel1;
  ui::Button OKButton;
  ui::Button Button1;
  void FormShow();
  void OKButtonClick();
  void Button1Click();

 private:
  Program& program_;
};

class TForm7 : public ui::Form {
 public:
  explicit TForm7(Program& program);
  ui::Image Image1;
  ui::LinkLabel RzURLLabel1, RzURLLabel2, RzURLLabel3, RzURLLabel4, RzURLLabel5;
  void Image1Click();

 private:
  Program& program_;
};

}  // namespace quvex
