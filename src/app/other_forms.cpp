/*
 * Builds four secondary windows in code: a splash image, an exit confirmation, an About box and an
 * award page of links. Each is always on top and centred on screen, with controls placed by bounds
 * and their events bound to member handlers. Each window keeps the Program and reaches the main
 * window through it. The About and award windows close by hiding and then, through BringMainBack,
 * enabling and raising the main window again; the splash does the same when its timer fires. The
 * confirmation ends the program on Yes and restores the main window on No.
 */
#include "app/other_forms.h"

#include <cstdio>

#include "app/form1.h"
#include "app/program.h"

namespace quvex {
namespace {

// Only name, size, bold and charset are set; the rest keep Font's defaults.
Font MakeFont(const char* name, int points, bool bold = false,
              FontCharset charset = FontCharset::Default) {
  Font f;
  f.name = name;
  f.size = points;
  f.bold = bold;
  f.charset = charset;
  return f;
}

// Does what TForm1::EnableAgain does, for windows that reach the main window through Program.
void BringMainBack(Program& program) {
  program.Form1->enabled = true;
  program.Form1->BringToFront();
}

}  // namespace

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
  // The picture fills the whole 400 by 300 client area, so a click anywhere on the splash hides
  // it.
  Image1.bounds = {0, 0, 400, 300};
  Image1.picture = "splash";
  Image1.cursor = ui::Cursor::HandPoint;
  Image1.OnClick = [this](ui::Control&) { Image1Click(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
}

// The timer turns itself off, so this runs once each time the timer is enabled.
void TForm6::Timer1Timer() {
  Hide();
  BringMainBack(program_);
  Timer1.SetEnabled(false);
}

// A click only hides the splash; it neither enables the main window nor stops the timer.
void TForm6::Image1Click() { Hide(); }

TForm9::TForm9(Program& program)
    : ui::Form(program.app, "Form9", "Confirm"),
      Bevel1(this, "Bevel1"),
      kurdishLabel1(this, "kurdishLabel1"),
      OKBtn(this, "OKBtn"),
      CancelBtn(this, "CancelBtn"),
      program_(program) {
  clientWidth = 320;
  clientHeight = 92;
  border = ui::FormBorder::Single;
  borderIcons = {.systemMenu = true, .minimize = false, .maximize = false};
  alwaysOnTop = true;
  screenCentred = true;
  SetFont(MakeFont("Tahoma", 8));
  Bevel1.bounds = {0, 0, 320, 50};
  Bevel1.shape = ui::BevelShape::Frame;
  kurdishLabel1.bounds = {86, 15, 176, 14};
  kurdishLabel1.caption = "Are you sure you want to exit ?";
  kurdishLabel1.rightAligned = true;
  kurdishLabel1.transparent = true;
  kurdishLabel1.SetFont(MakeFont("Tahoma", 9));  // 12 pixels
  OKBtn.bounds = {80, 67, 75, 25};
  OKBtn.caption = "&Yes";
  OKBtn.cursor = ui::Cursor::HandPoint;
  OKBtn.hint = "Yes";
  OKBtn.tabOrder = 1;
  OKBtn.OnClick = [this](ui::Control&) { OKBtnClick(); };
  CancelBtn.bounds = {166, 67, 75, 25};
  CancelBtn.caption = "&No";
  CancelBtn.cursor = ui::Cursor::HandPoint;
  CancelBtn.hint = "No";
  // No takes tab order 0, the first focus and the form's cancel slot, so the dialog opens with No
  // focused.
  CancelBtn.tabOrder = 0;
  CancelBtn.isCancel = true;
  CancelBtn.OnClick = [this](ui::Control&) { CancelBtnClick(); };
  cancelButton = &CancelBtn;
  focused = &CancelBtn;
}

// Shutdown releases the hook, the hot keys and the tray icon before the application ends.
void TForm9::OKBtnClick() {
  program_.Form1->Shutdown();
  program_.app.Terminate();
}

// The main window that FileExit1Execute hid is shown again in its normal state.
void TForm9::CancelBtnClick() {
  program_.Form1->windowState = ui::WindowState::Normal;
  program_.Form1->SetVisible(true);
  Hide();
}

std::string FileVersionText(const std::optional<FileVersion>& version) {
  if (!version) return "not available";
  char buf[32];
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
  clientWidth = 298;
  clientHeight = 201;
  border = ui::FormBorder::Dialog;
  borderIcons = {false, false, false};
  alwaysOnTop = true;
  screenCentred = true;
  SetFont(MakeFont("Tahoma", 8, false, FontCharset::Arabic));
  Panel1.bounds = {8, 8, 281, 158};
  Panel1.bevelInner = TBevelCut::bvRaised;
  Panel1.bevelOuter = TBevelCut::bvLowered;
  // These seven controls live inside Panel1.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&ProgramIcon, &ProductName, &Label1,
                                                            &Version, &Label3, &Notice,
                                                            &RzURLLabel1}) {
    c->container = &Panel1;
  }
  ProgramIcon.bounds = {15, 18, 32, 32};
  ProgramIcon.picture = "icon";
  ProgramIcon.center = ProgramIcon.stretch = ProgramIcon.transparent = true;
  ProductName.bounds = {65, 10, 0, 0};
  ProductName.caption = kMakerLine;
  Label1.bounds = {65, 27, 109, 25};
  Label1.caption = ProductTitle();
  Label1.SetFont(MakeFont("Tahoma", 16, true, FontCharset::Arabic));  // 21 pixels
  Version.bounds = {88, 40, 0, 0};
  Version.caption = "Kurdish typing tool";
  Label3.bounds = {59, 81, 0, 0};
  Label3.caption = "Program Version: ";
  Label3.transparent = true;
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

// The version is read each time the box shows, replacing the caption set in the constructor.
void TAboutBox::FormShow() {
  Label3.caption =
      "Program Version: " + FileVersionText(program_.app.Services().system.ReadFileVersion());
}

// Hides the box and gives the main window back its input.
void TAboutBox::OKButtonClick() {
  Hide();
  BringMainBack(program_);
}

// Shows the splash over the About box, which stays open.
void TAboutBox::Button1Click() { program_.Form6->Show(); }

TForm7::TForm7(Program& program)
    : ui::Form(program.app, "Form7", "Award"),
      Image1(this, "Image1"),
      RzURLLabel1(this, "RzURLLabel1"),
      RzURLLabel2(this, "RzURLLabel2"),
      RzURLLabel3(this, "RzURLLabel3"),
      RzURLLabel4(this, "RzURLLabel4"),
      RzURLLabel5(this, "RzURLLabel5"),
      program_(program) {
  clientWidth = 281;
  clientHeight = 164;
  border = ui::FormBorder::Single;
  borderIcons = {false, false, false};
  alwaysOnTop = true;
  screenCentred = true;
  Image1.bounds = {0, 0, 281, 164};
  Image1.picture = "award";
  Image1.transparent = true;
  Image1.cursor = ui::Cursor::HandPoint;
  Image1.OnClick = [this](ui::Control&) { Image1Click(); };
  // Each row ties a link label to its bounds, caption and address; the loop applies them with one
  // shared font.
  const struct {
    ui::LinkLabel& label;
    Rect bounds;
    const char* caption;
    const char* url;
  } links[] = {
      {RzURLLabel1, {9, 141, 76, 13}, "Kurdish Tools", "https://orvimatic.example/quvex/tools"},
      {RzURLLabel2, {5, 64, 84, 13}, "Kurdish Fonts", "https://orvimatic.example/quvex/fonts"},
      {RzURLLabel3, {106, 64, 68, 13}, "Downloads", "https://orvimatic.example/quvex/download"},
      {RzURLLabel4, {115, 141, 51, 13}, "Reviews", "https://orvimatic.example/quvex/reviews"},
      {RzURLLabel5, {214, 64, 45, 13}, "News", "https://orvimatic.example/quvex/news"},
  };
  for (const auto& l : links) {
    l.label.bounds = l.bounds;
    l.label.caption = l.caption;
    l.label.url = l.url;
    l.label.SetFont(MakeFont("MS Sans Serif", 8));
  }
}

// Clicking the picture closes the page the same way the About box's OK does.
void TForm7::Image1Click() {
  Hide();
  BringMainBack(program_);
}

}  // namespace quvex
