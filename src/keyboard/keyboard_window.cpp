#include "keyboard/keyboard_window.h"

#include "app/form1.h"
#include "app/program.h"

namespace quvex {

TForm8::TForm8(Program& program)
    : ui::Form(program.app, "Form8", "Keyboard Layout"),
      FlatButton1(this, "FlatButton1"),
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
  Keyboard1.PanelFont = board;
  Keyboard1.BevelOuter = TBevelCut::bvNone;
  Keyboard1.Hint = "Kurdish Keyboard Layout";
  Keyboard1.ShowHint = false;
  Keyboard1.SetBounds({0, 0, 643, 222});  // aligned to the top, full width
  Keyboard1.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
  Keyboard1.HighlightColor = 0;
  Keyboard1.SetOptions({});

  AliKKeyboard1.BevelOuter = TBevelCut::bvNone;
  AliKKeyboard1.Caption = "AliKKeyboard1";
  AliKKeyboard1.PanelFont = windowFont;
  AliKKeyboard1.SetBounds({4, 2, 185, 41});
  AliKKeyboard1.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
  AliKKeyboard1.SetOptions({});

  UniCodeKeyboard1.BevelOuter = TBevelCut::bvNone;
  UniCodeKeyboard1.Caption = "UniCodeKeyboard1";
  UniCodeKeyboard1.PanelFont = windowFont;
  UniCodeKeyboard1.SetBounds({3, 45, 185, 41});
  UniCodeKeyboard1.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
  UniCodeKeyboard1.SetOptions({});

  FlatHint1Font.name = "MS Sans Serif";
  FlatHint1Font.size = 8;
  OnShow = [this](ui::Form&) { FormShow(this); };
}

void TForm8::FormShow(ui::Control* /*sender*/) {
  const Rect k = Keyboard1.Bounds();
  for (TKeyboard* kb : {static_cast<TKeyboard*>(&AliKKeyboard1),
                        static_cast<TKeyboard*>(&UniCodeKeyboard1)}) {
    kb->SetTop(k.top);
    kb->SetWidth(k.width);
    kb->SetLeft(k.left);
    kb->SetHeight(k.height);
  }
  const TForm1& main = *program_.Form1;
  Keyboard1.Visible = main.StandardRojhelatLayout1->checked;
  AliKKeyboard1.Visible = main.AliKLayout1->checked;
  UniCodeKeyboard1.Visible = main.KurdishLatiniBadiniLayout1->checked;
}

void TForm8::FlatButton1Click() {
  TForm1& main = *program_.Form1;
  main.windowState = ui::WindowState::Normal;
  main.Show();
  Hide();
  main.suiSkinEngine1.SetActive(true);
}

}  // namespace quvex
