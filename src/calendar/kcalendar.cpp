#include "calendar/kcalendar.h"

#include <chrono>

#include "calendar/calendar_names.h"

namespace quvex {
namespace {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1 Farvardin of year 1 to 1 Farvardin of year y. The leap years
// before y number floor((8y + 21) / 33), for every y, negative ones included.
constexpr std::int64_t YearStart(std::int64_t y) {
  return 365 * (y - 1) + FloorDiv(8 * y + 21, 33);
}

// Days of 1 Farvardin of year 1 on the sys_days scale, from 1 Farvardin 1403 =
// 20 March 2024.
constexpr std::int64_t kEpoch =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 20}.time_since_epoch().count() -
    YearStart(1403);

std::string DateText(int year, int month, int day) {
  return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

}  // namespace

bool IsSolarHijriLeapYear(int year) {
  const std::int64_t a = 25 * std::int64_t{year} + 11;
  return a - FloorDiv(a, 33) * 33 < 8;
}

SolarHijriDate ToSolarHijri(const GregorianDate& date) {
  const std::int64_t d = date.ToSysDays().time_since_epoch().count() - kEpoch;  // days since 1/1/1
  // 12053 days in 33 years: a first guess, then set right by the year starts.
  std::int64_t y = FloorDiv(33 * d, 12053) + 1;
  while (YearStart(y + 1) <= d) ++y;
  while (YearStart(y) > d) --y;
  const auto dayOfYear = static_cast<int>(d - YearStart(y));  // 0..365
  SolarHijriDate out{static_cast<int>(y), 0, 0};
  if (dayOfYear < 186) {
    out.month = dayOfYear / 31 + 1;
    out.day = dayOfYear % 31 + 1;
  } else {
    out.month = (dayOfYear - 186) / 30 + 7;
    out.day = (dayOfYear - 186) % 30 + 1;
  }
  return out;
}

void KCalendar(CalendarState& state, int year, int month, int day) {
  const GregorianDate date{year, month, day};
  const std::chrono::weekday weekday{date.ToSysDays()};
  const SolarHijriDate solar = ToSolarHijri(date);
  state.WeekDay = static_cast<std::uint8_t>(weekday.c_encoding() + 1);
  state.SolarMonth = static_cast<std::uint16_t>(solar.month);
  state.SolarDay = static_cast<std::uint16_t>(solar.day);
  state.KurdishYear = static_cast<std::uint16_t>(solar.year + CalendarState::kKurdishYearOffset);
  state.KurdishMonthName = GlyphString(KurdishMonthNames[state.SolarMonth]);
  state.PersianMonthName = GlyphString(PersianMonthNames[state.SolarMonth]);
  state.KurdishDateText = DateText(state.KurdishYear, solar.month, solar.day);
  state.HijriDateText = DateText(state.HijriYear(), solar.month, solar.day);
}

}  // namespace quvex
