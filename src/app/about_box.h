// The About box: product, version, copyright and the maker's web site.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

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

}  // namespace quvex
