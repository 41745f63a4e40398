/*
 * Builds a fixed-size, always-on-top window whose picture fills the whole client area, with five
 * link labels laid over it, each set from one row of a table. The border icons are all off, so
 * clicking the picture is the way out: it hides the window and has the main window take input
 * again.
 */
#include "app/award_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/window_design.h"

namespace quvex {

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
  Image1.title = "Quvex Award";
  Image1.glyphLine = kKurdistanGlyphs;
  Image1.cursor = ui::Cursor::HandPoint;
  Image1.OnClick = [this](ui::Control&) { Image1Click(); };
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
  // Each row gives one label its place, caption, address and font, so adding a site means adding a
  // member and a row.
  for (const auto& l : links) {
    l.label.bounds = l.bounds;
    l.label.caption = l.caption;
    l.label.url = l.url;
    l.label.SetFont(MakeFont("MS Sans Serif", 8));
  }
}

void TForm7::Image1Click() {
  Hide();
  program_.MainWindow().EnableAgain();
}

}  // namespace quvex
