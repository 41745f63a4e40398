/*
 * Sets up the Keyboard Layout window with a Close button and three keyboard panels; the main
 * window's layout menu checks decide which panels show. Only Keyboard1 gets its real size in the
 * constructor. FormShow copies Keyboard1's bounds onto the other two each time, so all three cover
 * the same area. Close hands control back to the main window.
 */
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

  // Designed small; moved over Keyboard1 when shown.
  const struct {
    TKeyboard& keyboard;
    const char* caption;
    Rect designed;
  } others[] = {{AliKKeyboard1, "AliKKeyboard1", {4, 2, 185, 41}},
                {UniCodeKeyboard1, "UniCodeKeyboard1", {3, 45, 185, 41}}};
  // These two panels get the window's Tahoma font rather than Keyboard1's board font.
  for (const auto& o : others) {
    o.keyboard.BevelOuter = TBevelCut::bvNone;
    o.keyboard.Caption = o.caption;
    o.keyboard.PanelFont = windowFont;
    o.keyboard.SetBounds(o.designed);
    o.keyboard.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
    o.keyboard.SetOptions({});
  }

  FlatHint1Font.name = "MS Sans Serif";
  FlatHint1Font.size = 8;
  OnShow = [this](ui::Form&) { FormShow(this); };
}

void TForm8::FormShow(ui::Control* /*sender*/) {
  // The bounds are copied field by field from Keyboard1 as they stand at this moment.
  const Rect k = Keyboard1.Bounds();
  for (TKeyboard* kb : {static_cast<TKeyboard*>(&AliKKeyboard1),
                        static_cast<TKeyboard*>(&UniCodeKeyboard1)}) {
    kb->SetTop(k.top);
    kb->SetWidth(k.width);
    kb->SetLeft(k.left);
    kb->SetHeight(k.height);
  }
  const TForm1& main = *program_.Form1;
  // Each panel follows its own menu item independently; nothing here forces exactly one panel to
  // show.
  Keyboard1.Visible = main.StandardRojhelatLayout1->checked;
  AliKKeyboard1.Visible = main.AliKLayout1->checked;
  UniCodeKeyboard1.Visible = main.KurdishLatiniBadiniLayout1->checked;
}

void TForm8::FlatButton1Click() {
  TForm1& main = *program_.Form1;
  // The main window is restored and shown before this one hides, and only then is its skin engine
  // switched back on.
  main.windowState = ui::WindowState::Normal;
  main.Show();
  Hide();
  main.suiSkinEngine1.SetActive(true);
}

}  // namespace quvex
