/*
 * Keeps the rules for Gregorian dates in years 1..9999: validity, conversion to and from
 * std::chrono day counts, YYYY-MM-DD parsing, and the calendar's step commands. MonthLength is the
 * single source of month lengths for validation, parsing and every step. Each month or year step
 * checks kFirstYear and kLastYear before it changes anything, and a refused step leaves the date
 * untouched.
 */
#include "calendar/gregorian_date.h"

#include <charconv>

namespace quvex {

// The month must be 1..12. IsValid guarantees this by testing the month before calling here, since
// && stops at the first false test.
int GregorianDate::MonthLength(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool GregorianDate::IsValid() const {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}

std::chrono::sys_days GregorianDate::ToSysDays() const {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
}

GregorianDate GregorianDate::FromSysDays(std::chrono::sys_days days) {
  const std::chrono::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<GregorianDate> GregorianDate::Parse(std::string_view text) {
  int parts[3] = {};
  const std::size_t maxDigits[3] = {4, 2, 2};
  // Fields are split at '-': the first two end at the next dash and the third runs to the end. For
  // example, "2024-3-05" gives 2024, 3, 5; "12345-1-1" fails on the four-digit year limit.
  for (int i = 0; i < 3; ++i) {
    std::size_t end = i < 2 ? text.find('-') : text.size();
    if (end == std::string_view::npos || end == 0 || end > maxDigits[i]) return std::nullopt;
    const std::string_view field = text.substr(0, end);
    for (char c : field) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    // Every field is nonempty and all digits, with at most four of them, so the parse always fits
    // in an int.
    std::from_chars(field.data(), field.data() + field.size(), parts[i]);
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  const GregorianDate date{parts[0], parts[1], parts[2]};
  // Range and month length are checked only after parsing. For example, "2023-02-29" splits fine
  // but is rejected here.
  if (!date.IsValid()) return std::nullopt;
  return date;
}

void GregorianDate::NextDay() {
  // On the month's last day nothing happens; there is no rollover into the next month.
  if (day + 1 <= MonthLength(year, month)) ++day;
}

void GregorianDate::PrevDay() {
  if (day - 1 >= 1) --day;
}

// The day is clamped to the new month's length. For example, 2024-01-31 becomes 2024-02-29, while
// December 9999 stays put.
void GregorianDate::NextMonth() {
  int y = year;
  int m = month + 1;
  if (m > 12) {
    m = 1;
    ++y;
  }
  if (y > kLastYear) return;
  const int length = MonthLength(y, m);
  *this = {y, m, day < length ? day : length};
}

void GregorianDate::PrevMonth() {
  int y = year;
  int m = month - 1;
  if (m < 1) {
    m = 12;
    --y;
  }
  if (y < kFirstYear) return;
  const int length = MonthLength(y, m);
  *this = {y, m, day < length ? day : length};
}

void GregorianDate::NextYear() {
  if (year + 1 > kLastYear) return;
  // For example, 2024-02-29 becomes 2025-02-28. Keeping 29 would make an invalid date, because the
  // years on either side of a leap year are never leap.
  if (month == 2 && day == 29) day = 28;
  ++year;
}

void GregorianDate::PrevYear() {
  if (year - 1 < kFirstYear) return;
  if (month == 2 && day == 29) day = 28;
  --year;
}

}  // namespace quvex
