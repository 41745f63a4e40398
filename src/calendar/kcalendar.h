// A Gregorian date in the Kurdish and Solar Hijri calendars.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/gregorian_date.h"
#include "textentry/glyph_encoding.h"

namespace quvex {

// The one program-wide record of the calendar window's date, written only by
// KCalendar.
struct CalendarState {
  std::uint8_t WeekDay = 1;       // 1 Sunday .. 7 Saturday
  std::uint16_t SolarMonth = 1;   // shared by the Kurdish and Solar Hijri calendars
  std::uint16_t SolarDay = 1;     // 1..31
  std::uint16_t KurdishYear = 0;  // Solar Hijri year + 1321
  std::string KurdishDateText;    // KurdishYear/SolarMonth/SolarDay
  std::string HijriDateText;      // (KurdishYear - 1321)/SolarMonth/SolarDay
  GlyphString KurdishMonthName;
  GlyphString PersianMonthName;

  // The Solar Hijri year, negative before the year 622.
  int HijriYear() const { return int{KurdishYear} - kKurdishYearOffset; }

  static constexpr int kKurdishYearOffset = 1321;

  bool operator==(const CalendarState&) const = default;
};

// Solar Hijri date of a Gregorian date, by the 33-year arithmetic rule (a year y
// has 366 days exactly when (25y + 11) mod 33 < 8).
struct SolarHijriDate {
  int year;
  int month;  // 1..12: months 1-6 have 31 days, 7-11 30, 12 29 or 30
  int day;
  bool operator==(const SolarHijriDate&) const = default;
};
SolarHijriDate ToSolarHijri(const GregorianDate& date);
bool IsSolarHijriLeapYear(int year);

// Rewrites every field of the state for a valid Gregorian date.
void KCalendar(CalendarState& state, int year, int month, int day);

}  // namespace quvex
