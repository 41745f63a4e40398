#include "app/about_box.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "app/window_design.h"

namespace quvex {

std::string FileVersionText(const std::optional<FileVersion>& version) {
  if (!version) return "not available";
  char buf[32];
  // unsigned{} widens each part so it matches %u.
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", unsigned{(*version)[0]}, unsigned{(*version)[1]},
                unsigned{(*version)[2]}, unsigned{(*version)[3]});
  return buf;
}

TAboutBox::TAboutBox(Program& program)
    : ui::Form(program.app, "AboutBox", "About"),
      Panel1(this, "Panel1"),
      ProgramIcon(this, "ProgramIcon"),
      ProductName(this, "ProductName"),
      Label1(this, "Label1"),
      Version(this, "Version"),
      Label3(this, "Label3"),
      Notice(this, "Label2"),
      RzURLLabel1(this, "RzURLLabel1"),
      OKButton(this, "OKButton"),
      Button1(this, "Button1"),
      program_(program) {
  // Client size and the bounds below are fixed pixel values; nothing here scales them.
  clientWidth = 298;
  clientHeight = 201;
  border = ui::FormBorder::Dialog;
  borderIcons = {false, false, false};
  alwaysOnTop = true;
  screenCentred = true;
  SetFont(MakeFont("Tahoma", 8, false, FontCharset::Arabic));
  Panel1.bounds = {8, 8, 281, 158};
  Panel1.inner = ui::BevelCut::Raised;
  Panel1.outer = ui::BevelCut::Lowered;
  // Only these seven controls get Panel1 as container; OKButton and Button1 sit on the form below
  // the panel.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &ProgramIcon, &ProductName, &Label1, &Version, &Label3, &Notice, &RzURLLabel1}) {
    c->container = &Panel1;
  }
  ProgramIcon.bounds = {15, 18, 32, 32};
  ProgramIcon.picture = "icon";
  ProductName.bounds = {65, 10, 0, 0};
  ProductName.caption = kMakerLine;
  Label1.bounds = {65, 27, 109, 25};
  Label1.caption = ProductTitle();
  Label1.SetFont(MakeFont("Tahoma", 16, true, FontCharset::Arabic));  // 21 pixels
  // Below the product name's 25 pixels, not across them.
  Version.bounds = {88, 53, 0, 0};
  Version.caption = "Kurdish typing tool";
  Label3.bounds = {59, 81, 0, 0};
  // A placeholder until FormShow replaces it with the version when the dialog is shown.
  Label3.caption = "Program Version: ";
  Label3.SetFont(MakeFont("Tahoma", 8));
  Notice.bounds = {29, 122, 0, 0};
  Notice.caption = "Copyright (C) ORVIMATIC Corp. All rights reserved.";
  RzURLLabel1.bounds = {86, 138, 0, 0};
  RzURLLabel1.caption = kMakerWebAddress;
  RzURLLabel1.url = kMakerWebAddress;
  RzURLLabel1.SetFont(MakeFont("MS Sans Serif", 8));
  OKButton.bounds = {71, 170, 75, 25};
  OKButton.caption = "OK";
  OKButton.OnClick = [this](ui::Control&) { OKButtonClick(); };
  Button1.bounds = {153, 170, 75, 25};
  Button1.caption = "More...";
  Button1.OnClick = [this](ui::Control&) { Button1Click(); };
  OnShow = [this](ui::Form&) { FormShow(); };
}

void TAboutBox::FormShow() {
  ui::Application& app = program_.app;
  // Both the pattern and the version text go through app.Text, and the version fills the pattern's
  // {}.
  Label3.caption = app.Text("Program Version: {}",
                            {app.Text(FileVersionText(app.Services().system.ReadFileVersion()))});
}

void TAboutBox::OKButtonClick() {
  // The box is hidden before the main window is enabled again.
  Hide();
  program_.MainWindow().EnableAgain();
}

void TAboutBox::Button1Click() {
  // The About box is not hidden here, so the splash appears beside it.
  program_.Splash().Show();
}

}  // namespace quvex
