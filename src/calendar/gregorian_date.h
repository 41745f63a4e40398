// The calendar window's current Gregorian date and its date steps.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace quvex {

struct GregorianDate {
  int year = 2000;  // 1..9999
  int month = 1;    // 1..12
  int day = 1;      // 1..length of the month

  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 9999;

  bool operator==(const GregorianDate&) const = default;

  static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  static int MonthLength(int year, int month);
  bool IsValid() const;

  std::chrono::sys_days ToSysDays() const;
  static GregorianDate FromSysDays(std::chrono::sys_days days);

  // YYYY-MM-DD (one to four year digits, one or two month and day digits);
  // nothing for a malformed or out-of-range date.
  static std::optional<GregorianDate> Parse(std::string_view text);

  // The seven date commands. None leaves 0001-01-01 .. 9999-12-31: a step
  // that would changes nothing.
  void NextDay();    // within the month only
  void PrevDay();    // within the month only
  void NextMonth();  // day clamped to the new month
  void PrevMonth();
  void NextYear();  // 29 February becomes 28
  void PrevYear();
  void SetToday(const GregorianDate& today) { *this = today; }
};

}  // namespace quvex
