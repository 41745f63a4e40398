// The exit confirmation: "Are you sure you want to exit ?"
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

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

}  // namespace quvex
