/*
 * Lets the user pick a font family, size, style and colour, showing each change at once on a
 * read-only memo of sample glyph text. FormCreate fills the family and size lists from the main
 * window, and Open hides the main window and loads its current choice into the controls. Each
 * control's handler changes only its own part of the memo's font, so the memo holds the choice
 * being built. Ok gathers the memo's font and the list and radio positions into a FontChoice for
 * the main window; Cancel just returns.
 */
#include "app/font_dialog.h"

#include <charconv>

#include "app/main_window.h"
#include "app/program.h"

namespace quvex {

// Kurdish sample text, typed on the Kurdish Latin layout. Line 2 ends (at its
// left) with "....".
const std::array<GlyphString, 6> kFontSampleLines{
    // dL xoS
    Glyphs({0x78, 0xDF, 0x69, 0x20, 0xD4, 0x6A}),
    // zmany kwrdy zmanYky cwan w dewLemende bo w ....
    Glyphs({0x2E, 0x2E, 0x2E, 0x2E, 0x20, 0xBB, 0x20, 0xDF, 0x4D, 0x20, 0xED, 0x6B,
            0xBA, 0xEE, 0xB6, 0xEE, 0xD9, 0xBB, 0xED, 0x6A, 0x20, 0xBB, 0x20, 0xB7,
            0x48, 0xBC, 0x5D, 0x20, 0xC2, 0xA7, 0xDC, 0xBA, 0x49, 0xB6, 0x70, 0x20,
            0xC1, 0x6A, 0x6E, 0xBC, 0xA8, 0x20, 0xC2, 0xBA, 0x49, 0xB6, 0x70}),
    // le hemww gwnd w Sarekany kwrdstan xeLk bew cwan
    Glyphs({0xB7, 0x48, 0xBC, 0x5D, 0x20, 0xBB, 0xEE, 0x4D, 0x20, 0xA6, 0xD9, 0xEE,
            0x69, 0x20, 0xB7, 0x49, 0x54, 0x77, 0x6A, 0x6E, 0xBC, 0xA8, 0x20, 0xC2,
            0xBA, 0x49, 0xA8, 0xED, 0x6E, 0x49, 0x7B, 0x20, 0xBB, 0x20, 0x6B, 0xBA,
            0xBC, 0xAC, 0x20, 0xBB, 0xBC, 0xB6, 0xEE, 0xC0, 0x20, 0xEE, 0xB2}),
    // behar w hawyn w payyz w zstan her werzeY cwan
    Glyphs({0xB7, 0x48, 0xBC, 0x5D, 0x20, 0xDA, 0xED, 0x70, 0x6E, 0xED, 0xBB, 0x20,
            0x6E, 0xEE, 0xC0, 0x20, 0xB7, 0x49, 0x54, 0x77, 0x70, 0x20, 0xBB, 0x20,
            0x71, 0xC3, 0xC4, 0x49, 0x51, 0x20, 0xBB, 0x20, 0xB8, 0xC4, 0xBB, 0x49,
            0xC0, 0x20, 0xBB, 0x20, 0x6E, 0x49, 0xC0, 0xEE, 0x4D}),
    // ktYb w Syir w Cyrok w gorany kwrdy le naw bo
    Glyphs({0xDF, 0x4D, 0x20, 0xBB, 0x49, 0xBA, 0x20, 0xEE, 0xB2, 0x20, 0xC1,
            0x6A, 0x6E, 0xBC, 0xA8, 0x20, 0xC2, 0xBA, 0x48, 0x6E, 0xDF, 0xAC,
            0x20, 0xBB, 0x20, 0xA5, 0xDE, 0x6F, 0xC3, 0x61, 0x20, 0xBB, 0x20,
            0x6F, 0x95, 0xC3, 0x7B, 0x20, 0xBB, 0x20, 0x4B, 0xDC, 0x54, 0xA8}),
    // her Roj wSey taze fYr debyn w bekary dehYnn
    Glyphs({0xB8, 0xB9, 0xDC, 0xC0, 0xED, 0x6A, 0x20, 0xC1, 0x6E, 0x49, 0xA8,
            0xEE, 0x4D, 0x20, 0xBB, 0x20, 0xB8, 0xC3, 0x4D, 0xED, 0x6A, 0x20,
            0x6F, 0xDC, 0xCE, 0x20, 0xED, 0x70, 0x49, 0x55, 0x20, 0xC1, 0xEE,
            0x7B, 0xBB, 0x20, 0x72, 0xDE, 0xE0, 0x20, 0x6E, 0xEE, 0xC0}),
};

TForm2::TForm2(Program& program)
    : ui::Form(program.app, "Form2", "Font"),
      KurdishLabel1(this, "KurdishLabel1"),
      KurdishLabel2(this, "KurdishLabel2"),
      KurdishLabel3(this, "KurdishLabel3"),
      Edit1(this, "Edit1"),
      ListBox1(this, "ListBox1"),
      Edit2(this, "Edit2"),
      ListBox2(this, "ListBox2"),
      RadioGroup1(this, "RadioGroup1"),
      fcColorCombo1(this, "fcColorCombo1"),
      Memo1(this, "Memo1"),
      BitBtn1(this, "BitBtn1"),
      BitBtn2(this, "BitBtn2"),
      program_(program) {
  clientWidth = 623;
  clientHeight = 453;
  border = ui::FormBorder::Single;
  borderIcons = {false, false, false};
  screenCentred = true;
  const auto tahoma = [](int points) {
    Font f;
    f.name = "Tahoma";
    f.size = points;
    return f;
  };
  SetFont(tahoma(8));
  const struct {
    ui::Label& label;
    Rect bounds;
    const char* caption;
  } labels[] = {{KurdishLabel1, {10, 17, 29, 14}, "Font:"},
                {KurdishLabel2, {177, 17, 58, 14}, "Font style:"},
                {KurdishLabel3, {312, 17, 25, 14}, "Size:"}};
  for (const auto& l : labels) {
    l.label.bounds = l.bounds;
    l.label.caption = l.caption;
    l.label.SetFont(tahoma(9));
  }
  Edit1.bounds = {10, 32, 156, 21};
  Edit1.readOnly = true;
  Edit1.SetFont(tahoma(8));
  ListBox1.bounds = {10, 62, 156, 170};
  ListBox1.itemHeight = 13;
  ListBox1.SetFont(tahoma(8));
  ListBox1.OnClick = [this](ui::Control&) { ListBox1Click(); };
  Edit2.bounds = {312, 32, 47, 21};
  Edit2.readOnly = true;
  Edit2.SetFont(tahoma(8));
  ListBox2.bounds = {312, 57, 47, 175};
  ListBox2.itemHeight = 13;
  ListBox2.SetFont(tahoma(8));
  ListBox2.OnClick = [this](ui::Control&) { ListBox2Click(); };
  RadioGroup1.bounds = {176, 37, 120, 164};
  RadioGroup1.items = {"Regular", "Bold", "Italic"};
  RadioGroup1.SetItemIndex(0);
  RadioGroup1.SetFont(tahoma(10));
  RadioGroup1.cursor = ui::Cursor::HandPoint;
  RadioGroup1.OnClick = [this](ui::Control&) { RadioGroup1Click(); };
  fcColorCombo1.bounds = {176, 211, 121, 21};
  // Starts black with only the standard colours offered; Open replaces this with the current
  // colour.
  fcColorCombo1.SetColor(ui::clBlack);
  fcColorCombo1.customColors = false;
  fcColorCombo1.OnChange = [this](ui::Control&) { fcColorCombo1Change(); };
  Memo1.bounds = {0, 240, 623, 213};
  Memo1.readOnly = true;
  Memo1.rightAligned = true;
  Memo1.bothScrollBars = true;
  Font preview;
  preview.name = "Quvex Sample";
  preview.size = 16;  // 21 pixels
  preview.bold = true;
  Memo1.SetFont(preview);
  // The sample text is loaded once here; later font changes only restyle it.
  Memo1.lines.Edit().assign(kFontSampleLines.begin(), kFontSampleLines.end());
  BitBtn1.bounds = {539, 32, 75, 25};
  BitBtn1.caption = "&Ok";
  BitBtn1.picture = "ok";
  BitBtn1.isDefault = true;
  BitBtn1.OnClick = [this](ui::Control&) { BitBtn1Click(); };
  BitBtn2.bounds = {539, 68, 75, 25};
  BitBtn2.caption = "&Cancel";
  BitBtn2.picture = "cancel";
  BitBtn2.isCancel = true;
  BitBtn2.OnClick = [this](ui::Control&) { BitBtn2Click(); };
  defaultButton = &BitBtn1;
  cancelButton = &BitBtn2;
  focused = &ListBox1;

  // FormCreate reads the main window's lists, so it runs through Guard only after every control is
  // set up.
  program.app.Guard([this] { FormCreate(); });
}

void TForm2::FormCreate() {
  const TForm1& main = program_.MainWindow();
  // Items are appended rather than replaced, so the lists stay correct only if FormCreate runs
  // once per window.
  ListBox1.items.Edit().insert(ListBox1.items.end(), main.FontFamilies().begin(),
                               main.FontFamilies().end());
  ListBox2.items.Edit().insert(ListBox2.items.end(), main.FontSizes().begin(),
                               main.FontSizes().end());
}

void TForm2::Open() {
  TForm1& main = program_.MainWindow();
  // The main window is minimized and hidden while the dialog is up; both Ok and Cancel call its
  // ReturnToMain.
  main.windowState = ui::WindowState::Minimized;
  main.Hide();
  Show();
  const FontChoice choice = main.CurrentFontChoice();
  Memo1.SetFont(choice.font);
  // Positions and texts are set separately, so the edit text need not match the selected row.
  ListBox1.itemIndex = choice.familyIndex;
  Edit1.text = choice.family;
  ListBox2.itemIndex = choice.sizeIndex;
  Edit2.text = choice.size;
  RadioGroup1.SetItemIndex(choice.styleIndex);
  fcColorCombo1.SetColor(choice.font.color);
}

void TForm2::ListBox1Click() {
  // Nothing is selected (-1) when the list is empty or unclicked, and the font is then left as it
  // is.
  if (ListBox1.itemIndex < 0) return;
  Edit1.text = ListBox1.items[static_cast<std::size_t>(ListBox1.itemIndex)];
  Font f = Memo1.GetFont();
  f.name = Edit1.text;
  Memo1.SetFont(f);
}

void TForm2::ListBox2Click() {
  if (ListBox2.itemIndex < 0) return;
  Edit2.text = ListBox2.items[static_cast<std::size_t>(ListBox2.itemIndex)];
  Font f = Memo1.GetFont();
  int size = f.size;
  // from_chars parses leading digits and leaves size unchanged on failure, so "12" gives 12,
  // "10.5" gives 10 and a non-number keeps the memo's current size.
  std::from_chars(Edit2.text->data(), Edit2.text->data() + Edit2.text->size(), size);
  f.size = size;
  Memo1.SetFont(f);
}

void TForm2::RadioGroup1Click() {
  Font f = Memo1.GetFont();
  // Like every handler here, this changes a copy of the memo's font and sets it back, so the
  // family, size and colour already chosen are kept.
  ApplyStyleChoice(f, RadioGroup1.ItemIndex());
  Memo1.SetFont(f);
}

void TForm2::fcColorCombo1Change() {
  Font f = Memo1.GetFont();
  f.color = fcColorCombo1.Color();
  Memo1.SetFont(f);
}

void TForm2::BitBtn1Click() {
  TForm1& main = program_.MainWindow();
  // The memo's font already carries every change made by the handlers; the list, edit and radio
  // values travel with it, so the main window gets the selections as well as the font.
  FontChoice choice{.font = Memo1.GetFont(),
                    .familyIndex = ListBox1.itemIndex,
                    .family = Edit1.text,
                    .sizeIndex = ListBox2.itemIndex,
                    .size = Edit2.text,
                    .styleIndex = RadioGroup1.ItemIndex()};
  // The colour is set again from the combo, so the combo's colour is the one applied whatever the
  // memo's font holds.
  choice.font.color = fcColorCombo1.Color();
  // The main window is restored before the choice is applied to it.
  main.ReturnToMain(*this);
  main.ApplyFontChoice(choice);
}

void TForm2::BitBtn2Click() {
  // Cancel discards the memo's font; the main window's font is left as it was.
  program_.MainWindow().ReturnToMain(*this);
}

}  // namespace quvex
