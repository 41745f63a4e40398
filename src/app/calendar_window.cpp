/*
 * Shows a date as rows of glyph text in a right-aligned list. The user steps the date by day,
 * month or year or jumps to today, then inserts the chosen row in front of the main window's text.
 * A hidden month calendar only holds the current date: every step changes it and then calls
 * DisplayDate, which recomputes the shared calendar state in Program and rebuilds the list. Two
 * combo boxes choose how solar and Gregorian month names are written. Their choice is stored
 * through the main window's settings and read back when the window is built.
 */
#include "app/calendar_window.h"

#include "app/main_window.h"
#include "app/program.h"

namespace quvex {

TPListBox::TPListBox(ui::Form* owner, std::string name) : ui::ListBox(owner, std::move(name)) {
  ownerDrawFixed = true;
  rightAlignedRows = true;
  Font f;
  f.name = "Quvex Bitmap";
  f.bold = true;
  SetFont(f);
}

TForm4::TForm4(Program& program)
    : ui::Form(program.app, "Form4", "Calendar"),
      Calendar1(this, "Calendar1"),
      ListBox1(this, "ListBox1"),
      fcShapeBtn7(this, "fcShapeBtn7"),
      fcShapeBtn1(this, "fcShapeBtn1"),
      fcShapeBtn2(this, "fcShapeBtn2"),
      fcShapeBtn3(this, "fcShapeBtn3"),
      fcShapeBtn5(this, "fcShapeBtn5"),
      fcShapeBtn4(this, "fcShapeBtn4"),
      fcShapeBtn6(this, "fcShapeBtn6"),
      BitBtn1(this, "BitBtn1"),
      BitBtn2(this, "BitBtn2"),
      SolarMonthsLabel(this, "SolarMonthsLabel"),
      GregorianMonthsLabel(this, "GregorianMonthsLabel"),
      SolarMonths(this, "SolarMonths"),
      GregorianMonths(this, "GregorianMonths"),
      program_(program) {
  clientWidth = 470;
  clientHeight = 393;
  border = ui::FormBorder::Single;
  borderIcons = {false, false, false};
  screenCentred = true;
  Font windowFont;
  windowFont.name = "Tahoma";
  windowFont.size = 8;
  windowFont.charset = FontCharset::Arabic;
  SetFont(windowFont);

  // The calendar control is never shown; its date is the one value every button changes and
  // DisplayDate reads.
  Calendar1.bounds = {409, 266, 53, 54};
  Calendar1.visible = false;
  const LocalDateTime now = program.app.Services().clock.Now();
  Calendar1.date = {now.year, now.month, now.day};

  ListBox1.bounds = {0, 0, 305, 393};
  ListBox1.itemHeight = 30;
  Font listFont;
  listFont.name = "Quvex Keys";
  listFont.size = 14;  // 19 pixels
  listFont.bold = true;
  ListBox1.SetFont(listFont);
  // Double-clicking a row inserts it, the same as Insert Date.
  ListBox1.OnDblClick = [this](ui::Control&) { BitBtn1Click(); };

  Font buttonFont;
  buttonFont.name = "Tahoma";
  buttonFont.size = 8;
  const struct {
    ui::ShapeButton& button;
    ui::ShapeKind shape;
    Rect bounds;
    const char* caption;
    void (TForm4::*handler)();
  } buttons[] = {
      {fcShapeBtn7, ui::ShapeKind::ArrowUp, {325, 8, 140, 43}, "N. Year", &TForm4::Button5Click},
      {fcShapeBtn1, ui::ShapeKind::ArrowLeft, {325, 36, 70, 73}, "P. Month", &TForm4::Button2Click},
      {fcShapeBtn2,
       ui::ShapeKind::ArrowRight,
       {395, 36, 70, 75},
       "N. Month",
       &TForm4::Button1Click},
      {fcShapeBtn3, ui::ShapeKind::Rectangle, {353, 94, 85, 33}, "&Today", &TForm4::Button3Click},
      {fcShapeBtn5,
       ui::ShapeKind::ArrowLeft,
       {325, 112, 70, 73},
       "P. Day",
       &TForm4::fcShapeBtn5Click},
      {fcShapeBtn4,
       ui::ShapeKind::ArrowRight,
       {395, 112, 70, 75},
       "N. Day",
       &TForm4::fcShapeBtn4Click},
      {fcShapeBtn6,
       ui::ShapeKind::ArrowDown,
       {325, 172, 140, 43},
       "P. Year",
       &TForm4::Button4Click},
  };
  // Each table row wires a shape button to its member handler through a pointer-to-member; the
  // handler is copied into the lambda because the table is gone once the constructor returns.
  for (const auto& b : buttons) {
    b.button.shape = b.shape;
    b.button.bounds = b.bounds;
    b.button.caption = b.caption;
    b.button.cursor = ui::Cursor::HandPoint;
    // Only the Today button is drawn flat; the six arrows are raised.
    b.button.raised = &b.button != &fcShapeBtn3;
    b.button.SetFont(buttonFont);
    auto handler = b.handler;
    b.button.OnClick = [this, handler](ui::Control&) { (this->*handler)(); };
  }
  BitBtn1.bounds = {358, 323, 75, 25};
  BitBtn1.caption = "Insert Date";
  BitBtn1.picture = "insert";
  BitBtn1.isDefault = true;
  BitBtn1.OnClick = [this](ui::Control&) { BitBtn1Click(); };
  BitBtn2.bounds = {358, 359, 75, 25};
  BitBtn2.caption = "&No";
  BitBtn2.picture = "cancel";
  BitBtn2.isCancel = true;
  BitBtn2.OnClick = [this](ui::Control&) { BitBtn2Click(); };
  defaultButton = &BitBtn1;
  cancelButton = &BitBtn2;
  focused = &ListBox1;

  // The month-name sets, between the date steps and the buttons; the choice
  // is kept with the other settings.
  TForm1& main = program.MainWindow();
  SolarMonthsLabel.bounds = {325, 222, 140, 13};
  SolarMonthsLabel.caption = "Kurdish months:";
  SolarMonths.bounds = {325, 236, 140, 21};
  for (const SolarMonthSet set : kSolarMonthSets)
    SolarMonths.items.Edit().emplace_back(SetName(set));
  // A missing setting reads as 0, and a stored index past the end of the set list also falls back
  // to 0, e.g. a stored 9 with four sets selects the first.
  const std::uint32_t solar = main.ReadSetting(kSolarMonthSetValue).value_or(0);
  SolarMonths.SetItemIndex(solar < kSolarMonthSets.size() ? static_cast<int>(solar) : 0);
  GregorianMonthsLabel.bounds = {325, 262, 140, 13};
  GregorianMonthsLabel.caption = "Gregorian months:";
  GregorianMonths.bounds = {325, 276, 140, 21};
  for (const GregorianMonthSet set : kGregorianMonthSets) {
    GregorianMonths.items.Edit().emplace_back(SetName(set));
  }
  const std::uint32_t gregorian = main.ReadSetting(kGregorianMonthSetValue).value_or(0);
  GregorianMonths.SetItemIndex(gregorian < kGregorianMonthSets.size() ? static_cast<int>(gregorian)
                                                                      : 0);
  for (ui::ComboBox* c : {&SolarMonths, &GregorianMonths}) {
    c->listOnly = true;
    c->SetFont(buttonFont);
    c->cursor = ui::Cursor::HandPoint;
  }
  // Changing a set saves its index at once and redraws the rows, so the choice is kept without
  // pressing Insert Date.
  SolarMonths.OnChange = [this](ui::Control&) {
    program_.MainWindow().WriteSetting(kSolarMonthSetValue,
                                       static_cast<std::uint32_t>(SolarMonths.ItemIndex()));
    DisplayDate();
  };
  GregorianMonths.OnChange = [this](ui::Control&) {
    program_.MainWindow().WriteSetting(kGregorianMonthSetValue,
                                       static_cast<std::uint32_t>(GregorianMonths.ItemIndex()));
    DisplayDate();
  };

  // FormCreate runs through the application's Guard only after every control is set up, so the
  // first rows use the month sets just read.
  program.app.Guard([this] { FormCreate(); });
}

void TForm4::FormCreate() {
  DisplayDate();
}

void TForm4::Open() {
  Show();
  // Jumps to today on every opening, so a date stepped to on an earlier visit is not kept.
  Button3Click();
}

void TForm4::DisplayDate() {
  const GregorianDate& d = Calendar1.date;
  // KCalendar must run first: it fills program_.calendarState for this date, and DateRows reads
  // that state to build the rows.
  KCalendar(program_.calendarState, d.year, d.month, d.day);
  // Clearing first makes a new date replace the rows rather than add to them.
  ListBox1.Clear();
  for (GlyphString& row : DateRows(program_.calendarState, d, SolarMonthNames(SolarSet()))) {
    ListBox1.items.Edit().push_back(std::move(row));
  }
  // Named Gregorian months, when chosen: one more row, after the numbers.
  if (const NameTable13* names = GregorianMonthNames(GregorianSet())) {
    ListBox1.items.Edit().push_back(GregorianNamedRow(d, *names));
  }
}

// Index 0, an empty selection (-1) and any index past the list all give Standard; any other index
// gives the set at that position.
SolarMonthSet TForm4::SolarSet() const {
  const int i = SolarMonths.ItemIndex();
  return i > 0 && static_cast<std::size_t>(i) < kSolarMonthSets.size()
             ? kSolarMonthSets[static_cast<std::size_t>(i)]
             : SolarMonthSet::Standard;
}

// Same rule as SolarSet, with Numbers as the fallback.
GregorianMonthSet TForm4::GregorianSet() const {
  const int i = GregorianMonths.ItemIndex();
  return i > 0 && static_cast<std::size_t>(i) < kGregorianMonthSets.size()
             ? kGregorianMonthSets[static_cast<std::size_t>(i)]
             : GregorianMonthSet::Numbers;
}

void TForm4::fcShapeBtn4Click() {
  Calendar1.date.NextDay();
  DisplayDate();
}

void TForm4::fcShapeBtn5Click() {
  Calendar1.date.PrevDay();
  DisplayDate();
}

void TForm4::Button1Click() {
  Calendar1.date.NextMonth();
  DisplayDate();
}

void TForm4::Button2Click() {
  Calendar1.date.PrevMonth();
  DisplayDate();
}

void TForm4::Button5Click() {
  Calendar1.date.NextYear();
  DisplayDate();
}

void TForm4::Button4Click() {
  Calendar1.date.PrevYear();
  DisplayDate();
}

void TForm4::Button3Click() {
  // Today is read from the application's clock service each time.
  const LocalDateTime now = program_.app.Services().clock.Now();
  Calendar1.date.SetToday({now.year, now.month, now.day});
  DisplayDate();
}

void TForm4::BitBtn1Click() {
  TForm1& main = program_.MainWindow();
  // The main window is restored before the text is inserted.
  main.ReturnToMain(*this);
  const int row = ListBox1.itemIndex;
  // With no row chosen (itemIndex -1) or an index past the list, an empty glyph string is
  // inserted.
  const bool chosen = row >= 0 && static_cast<std::size_t>(row) < ListBox1.items.size();
  main.InsertInFront(chosen ? ListBox1.items[static_cast<std::size_t>(row)] : GlyphString());
}

void TForm4::BitBtn2Click() {
  // No inserts nothing and only returns to the main window.
  program_.MainWindow().ReturnToMain(*this);
}

}  // namespace quvex
