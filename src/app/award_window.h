// The award window: a picture and five download sites.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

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
