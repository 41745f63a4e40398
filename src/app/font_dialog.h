// The font dialog: family, style, size and colour with a live preview of
// Kurdish sample text, applied to the editors and the main window's boxes.
#pragma once

#include <array>

#include "textentry/glyph_encoding.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

// Six preview lines in the glyph encoding: 6, 47, 47, 45, 44 and 43 bytes.
extern const std::array<GlyphString, 6> kFontSampleLines;

class TForm2 : public ui::Form {
 public:
  explicit TForm2(Program& program);

  ui::Label KurdishLabel1, KurdishLabel2, KurdishLabel3;
  ui::PlainEdit Edit1;
  ui::ListBox ListBox1;
  ui::PlainEdit Edit2;
  ui::ListBox ListBox2;
  ui::RadioGroup RadioGroup1;
  ui::ColorCombo fcColorCombo1;
  ui::Memo Memo1;
  ui::Button BitBtn1;
  ui::Button BitBtn2;

  void FormCreate();
  void Open();  // the main window's FormatFont1Execute
  void ListBox1Click();
  void ListBox2Click();
  void RadioGroup1Click();
  void fcColorCombo1Change();
  void BitBtn1Click();  // Ok
  void BitBtn2Click();  // Cancel

 private:
  Program& program_;
};

}  // namespace quvex
