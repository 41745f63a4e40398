// The calendar window: steps through dates and inserts one of the fifteen
// written forms of the date in front of the typed text.
#pragma once

#include "calendar/date_rows.h"
#include "calendar/month_name_sets.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

// A list box that draws its rows of glyph text right-aligned.
class TPListBox : public ui::ListBox {
 public:
  TPListBox(ui::Form* owner, std::string name);
};

class TForm4 : public ui::Form {
 public:
  explicit TForm4(Program& program);

  ui::MonthCalendar Calendar1;
  TPListBox ListBox1;
  ui::ShapeButton fcShapeBtn7, fcShapeBtn1, fcShapeBtn2, fcShapeBtn3, fcShapeBtn5, fcShapeBtn4,
      fcShapeBtn6;
  ui::Button BitBtn1;
  ui::Button BitBtn2;
  // The month names of the date rows, as the user's community writes them.
  ui::Label SolarMonthsLabel, GregorianMonthsLabel;
  ui::ComboBox SolarMonths, GregorianMonths;

  void FormCreate();
  // Opens on today's date (Insert > Date...).
  void Open();
  // The date the window shows, for the status bar's hint.
  const GregorianDate& ShownDate() const { return Calendar1.date; }
  void DisplayDate();
  void fcShapeBtn4Click();  // N. Day
  void fcShapeBtn5Click();  // P. Day
  void Button1Click();      // N. Month
  void Button2Click();      // P. Month
  void Button5Click();      // N. Year
  void Button4Click();      // P. Year
  void Button3Click();      // Today
  void BitBtn1Click();      // Insert Date
  void BitBtn2Click();      // No
  SolarMonthSet SolarSet() const;
  GregorianMonthSet GregorianSet() const;

 private:
  Program& program_;
};

}  // namespace quvex
