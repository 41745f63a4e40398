/*
 * Builds the calendar window's fifteen date strings, the Gregorian row with month names, the clock
 * text and the status-bar date hint. Every form joins year, month and day with "/". The year,
 * month number, month names and weekday are all read from a CalendarState, so KCalendar must fill
 * that state for the same date before these functions are called.
 */
#include "calendar/date_rows.h"

#include "calendar/calendar_names.h"

namespace quvex {

std::array<GlyphString, kDateRowCount> DateRows(const CalendarState& s, const GregorianDate& date,
                                                const NameTable13& kurdishMonths) {
  const std::string k = std::to_string(s.KurdishYear);
  const std::string h = std::to_string(s.HijriYear());
  const std::string m = std::to_string(s.SolarMonth);
  const std::string d = std::to_string(s.SolarDay);
  // The weekday suffix is " ," followed by the day's name. WeekDay (1..7) indexes the name tables
  // directly.
  const std::string kw = " ," + std::string(KurdishDayNames[s.WeekDay]);
  const std::string pw = " ," + std::string(PersianDayNames[s.WeekDay]);
  // The state's name is the standard set's; another set names the same month.
  const std::string km = &kurdishMonths == &KurdishMonthNames
                             ? s.KurdishMonthName
                             : std::string(kurdishMonths[s.SolarMonth]);
  const std::string& pm = s.PersianMonthName;
  // The order here fixes the row numbers. Each year, Kurdish then Hijri, gets: numeric; numeric
  // with Kurdish weekday; Kurdish month name; Kurdish name with weekday; numeric with Persian
  // weekday; Persian month name; Persian name with weekday. For example, rows 0 and 7 differ only
  // in the year, k versus h.
  return {
      k + "/" + m + "/" + d,
      k + "/" + m + "/" + d + kw,
      k + "/" + km + "/" + d,
      k + "/" + km + "/" + d + kw,
      k + "/" + m + "/" + d + pw,
      k + "/" + pm + "/" + d,
      k + "/" + pm + "/" + d + pw,
      h + "/" + m + "/" + d,
      h + "/" + m + "/" + d + kw,
      h + "/" + km + "/" + d,
      h + "/" + km + "/" + d + kw,
      h + "/" + m + "/" + d + pw,
      h + "/" + pm + "/" + d,
      h + "/" + pm + "/" + d + pw,
      std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day),
  };
}

GlyphString GregorianNamedRow(const GregorianDate& date, const NameTable13& names) {
  // The month (1..12) indexes the 13-entry table directly, so entry 0 is never read.
  return std::to_string(date.year) + "/" +
         std::string(names[static_cast<std::size_t>(date.month)]) + "/" + std::to_string(date.day);
}

std::string ClockText(std::string_view longTime) {
  // With no space, find returns npos and substr(0, npos) keeps the whole text. For example,
  // "10:30:05 PM" gives "10:30:05".
  return std::string(longTime.substr(0, longTime.find(' ')));
}

std::string DateHint(const CalendarState& s, const GregorianDate& date,
                     const DateHintLabels& labels, const DateHintNames& names) {
  // The Kurdish and Hijri lines share this month/day part and differ only in their year. A chosen
  // solar month name follows both of them in parentheses.
  const std::string md = "/" + std::to_string(s.SolarMonth) + "/" + std::to_string(s.SolarDay);
  const std::string solar = names.solar.empty() ? "" : " (" + names.solar + ")";
  const std::string gregorian = names.gregorian.empty() ? "" : " (" + names.gregorian + ")";
  return std::string(labels.kurdish) + std::to_string(s.KurdishYear) + md + solar + "\r\n" +
         std::string(labels.hijri) + std::to_string(s.HijriYear()) + md + solar + "\r\n" +
         std::string(labels.gregorian) + std::to_string(date.year) + "/" +
         std::to_string(date.month) + "/" + std::to_string(date.day) + gregorian + "|";
}

}  // namespace quvex
