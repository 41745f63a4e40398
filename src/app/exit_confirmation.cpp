/*
 * Asks whether to quit. No is the focused button, first in tab order and the cancel button, so
 * Enter or Escape on a fresh window keeps the program running. Yes shuts the main window down and
 * then ends the application, while No hands control back to the main window.
 */
#include "app/exit_confirmation.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/window_design.h"

namespace quvex {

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
  // No comes before Yes in tab order, though Yes sits to its left.
  CancelBtn.tabOrder = 0;
  CancelBtn.isCancel = true;
  CancelBtn.OnClick = [this](ui::Control&) { CancelBtnClick(); };
  cancelButton = &CancelBtn;
  focused = &CancelBtn;
}

void TForm9::OKBtnClick() {
  // The main window's shutdown runs first, before the application is told to terminate.
  program_.MainWindow().Shutdown();
  program_.app.Terminate();
}

void TForm9::CancelBtnClick() {
  program_.MainWindow().ReturnToMain(*this);
}

}  // namespace quvex
