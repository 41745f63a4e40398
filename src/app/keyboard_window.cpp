/*
 * Sets up the keyboard layout window: a close button and three on-screen keyboards, one per
 * layout. The two alternate keyboards are laid out small, and each time the window shows, or the
 * main window picks a layout, ShowActiveLayout stretches them over Keyboard1 and leaves visible
 * only the one matching the main window's active layout. The close button hands control back to
 * the main window and turns its skin on again.
 */
#include "app/keyboard_window.h"

#include "app/main_window.h"
#include "app/program.h"

namespace quvex {

TForm8::TForm8(Program& program)
    : ui::Form(program.app, "Form8", "Keyboard Layout"),
      FlatButton1(this, "FlatButton1"),
      Keyboard1(this, "Keyboard1"),
      AliKKeyboard1(this, "AliKKeyboard1"),
      UniCodeKeyboard1(this, "UniCodeKeyboard1"),
      program_(program) {
  clientWidth = 643;
  clientHeight = 262;
  border = ui::FormBorder::Single;
  borderIcons = {false, false, false};
  screenCentred = true;
  color = ui::clBtnFace;
  Font windowFont;
  windowFont.name = "Tahoma";
  windowFont.size = 8;  // 11 pixels
  windowFont.charset = FontCharset::Arabic;
  SetFont(windowFont);

  FlatButton1.bounds = {288, 230, 64, 25};
  FlatButton1.caption = "&Close";
  FlatButton1.tabOrder = 0;
  FlatButton1.OnClick = [this](ui::Control&) { FlatButton1Click(); };
  focused = &FlatButton1;

  Font board;
  board.name = "Quvex Board";
  board.size = 22;  // 29 pixels
  board.bold = true;
  Keyboard1.SetFont(board);
  Keyboard1.BevelOuter = ui::BevelCut::None;
  Keyboard1.hint = "Kurdish Keyboard Layout";
  Keyboard1.showHint = false;
  // Keyboard1's bounds are the reference rectangle that ShowActiveLayout copies onto the other two
  // keyboards.
  Keyboard1.SetBounds({0, 0, 643, 222});  // aligned to the top, full width
  Keyboard1.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
  Keyboard1.SetOptions({});

  // Designed small; moved over Keyboard1 when shown.
  const struct {
    ui::TKeyboard& keyboard;
    const char* caption;
    Rect designed;
  } others[] = {{AliKKeyboard1, "AliKKeyboard1", {4, 2, 185, 41}},
                {UniCodeKeyboard1, "UniCodeKeyboard1", {3, 45, 185, 41}}};
  // Each alternate keyboard gets the window's Arabic-charset font rather than the bold board font,
  // and its small design bounds.
  for (const auto& o : others) {
    o.keyboard.BevelOuter = ui::BevelCut::None;
    o.keyboard.Caption = o.caption;
    o.keyboard.SetFont(windowFont);
    o.keyboard.SetBounds(o.designed);
    o.keyboard.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
    o.keyboard.SetOptions({});
  }

  Font flatHint;  // the tooltips' font
  flatHint.name = "MS Sans Serif";
  flatHint.size = 8;
  hintFont = flatHint;
  OnShow = [this](ui::Form&) { FormShow(this); };
}

void TForm8::FormShow(ui::Control* /*sender*/) {
  ShowActiveLayout();
}

void TForm8::ShowActiveLayout() {
  // Reads Keyboard1's bounds each time, so the other keyboards follow any later change to it.
  const Rect k = Keyboard1.Bounds();
  for (ui::TKeyboard* kb : {static_cast<ui::TKeyboard*>(&AliKKeyboard1),
                            static_cast<ui::TKeyboard*>(&UniCodeKeyboard1)}) {
    kb->SetTop(k.top);
    kb->SetWidth(k.width);
    kb->SetLeft(k.left);
    kb->SetHeight(k.height);
  }
  // Exactly one keyboard stays visible for each of the three layouts.
  const LayoutKind layout = program_.MainWindow().ActiveLayout();
  Keyboard1.visible = layout == LayoutKind::StandardRojhelat;
  AliKKeyboard1.visible = layout == LayoutKind::AliK;
  UniCodeKeyboard1.visible = layout == LayoutKind::KurdishLatiniBadini;
}

void TForm8::FlatButton1Click() {
  TForm1& main = program_.MainWindow();
  // The skin is turned back on after returning, undoing HelpKLayout1Execute.
  main.ReturnToMain(*this);
  main.SetSkinActive(true);
}

}  // namespace quvex
