/*
 * Tests GregorianDate stepping and parsing, and the text built from a filled CalendarState.
 * KCalendar must fill the state for a date before DateRows or DateHint read it. DateRows gives the
 * date as Kurdish-year, Hijri-year and Gregorian rows. ClockText trims a clock string, and
 * DateHint joins the three dates into one multi-line hint.
 */
#include <gtest/gtest.h>

#include "calendar/calendar_names.h"
#include "calendar/date_rows.h"
#include "calendar/gregorian_date.h"
#include "calendar/kcalendar.h"

namespace quvex {
namespace {

// One value per stepping method, so each table row can name the call it makes.
enum class Step { NextDay, PrevDay, NextMonth, PrevMonth, NextYear, PrevYear };

struct StepCase {
  GregorianDate from;
  Step step;
  GregorianDate to;
};

TEST(GregorianDate, Steps) {
  // Day steps stay inside the month: on the last or first day they leave the date as it is. Month
  // and year steps keep the day but clamp it to the new month's length, so 31 January 2024 plus a
  // month is 29 February. A step that would leave years 1 to 9999 changes nothing at all, day
  // included.
  const StepCase cases[] = {
      {{2024, 1, 31}, Step::NextDay, {2024, 1, 31}},
      {{2024, 1, 30}, Step::NextDay, {2024, 1, 31}},
      {{2024, 3, 1}, Step::PrevDay, {2024, 3, 1}},
      {{2024, 3, 2}, Step::PrevDay, {2024, 3, 1}},
      {{2024, 1, 31}, Step::NextMonth, {2024, 2, 29}},
      {{2023, 1, 31}, Step::NextMonth, {2023, 2, 28}},
      {{2024, 12, 15}, Step::NextMonth, {2025, 1, 15}},
      {{2024, 3, 31}, Step::PrevMonth, {2024, 2, 29}},
      {{2025, 1, 31}, Step::PrevMonth, {2024, 12, 31}},
      {{2024, 2, 29}, Step::NextYear, {2025, 2, 28}},
      {{2024, 2, 29}, Step::PrevYear, {2023, 2, 28}},
      {{2025, 2, 28}, Step::PrevYear, {2024, 2, 28}},
      {{1900, 2, 28}, Step::NextDay, {1900, 2, 28}},  // 1900 is no leap year
      {{2000, 2, 28}, Step::NextDay, {2000, 2, 29}},  // 2000 is
      // The span is never left.
      {{9999, 12, 31}, Step::NextDay, {9999, 12, 31}},
      {{9999, 12, 31}, Step::NextMonth, {9999, 12, 31}},
      {{9999, 6, 30}, Step::NextYear, {9999, 6, 30}},
      {{1, 1, 1}, Step::PrevDay, {1, 1, 1}},
      {{1, 1, 31}, Step::PrevMonth, {1, 1, 31}},
      {{1, 5, 5}, Step::PrevYear, {1, 5, 5}},
      {{9998, 12, 31}, Step::NextMonth, {9999, 1, 31}},
  };
  for (const StepCase& c : cases) {
    // Each row starts from its own copy, so exactly one step is tested per row.
    GregorianDate d = c.from;
    // clang-format off
    switch (c.step) {
      case Step::NextDay: d.NextDay(); break;
      case Step::PrevDay: d.PrevDay(); break;
      case Step::NextMonth: d.NextMonth(); break;
      case Step::PrevMonth: d.PrevMonth(); break;
      case Step::NextYear: d.NextYear(); break;
      case Step::PrevYear: d.PrevYear(); break;
    }
    // clang-format on
    EXPECT_EQ(d, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " step "
                       << static_cast<int>(c.step);
  }
}

TEST(GregorianDate, Parse) {
  EXPECT_EQ(GregorianDate::Parse("2024-03-20"), (GregorianDate{2024, 3, 20}));
  EXPECT_EQ(GregorianDate::Parse("1-1-1"), (GregorianDate{1, 1, 1}));
  EXPECT_EQ(GregorianDate::Parse("2024-02-29"), (GregorianDate{2024, 2, 29}));
  // Only year-month-day joined by '-' is accepted, with the year from 1 to 9999 and a day that
  // exists in that month, so 2023-02-29 fails. Padding is optional, as 1-1-1 shows, but a sign,
  // another separator, a missing part or trailing text is refused.
  for (const char* bad :
       {"", "2023-02-29", "0000-01-01", "10000-01-01", "2024-13-01", "2024-00-10", "2024-1-32",
        "2024/03/20", "2024-03", "2024-03-20x", "-2024-03-20", "2024-+3-20", "20240320"}) {
    EXPECT_FALSE(GregorianDate::Parse(bad).has_value()) << bad;
  }
}

TEST(DateRows, FifteenRowsOn20March2024) {
  // The state is filled by KCalendar for the same date that DateRows is given.
  CalendarState s;
  const GregorianDate date{2024, 3, 20};
  KCalendar(s, 2024, 3, 20);
  const auto rows = DateRows(s, date);
  // Day names are indexed by the weekday number, which is 4 for this Wednesday. In the row the
  // name follows a space and a comma.
  const std::string kw = " ," + std::string(KurdishDayNames[4]);  // Wednesday
  const std::string pw = " ," + std::string(PersianDayNames[4]);
  const std::string km(KurdishMonthNames[1]);
  const std::string pm(PersianMonthNames[1]);
  // Seven rows carry the Kurdish year and seven the Hijri year, in the same order within each
  // group: numeric month, then with Kurdish or Persian month or day names. The last row is the
  // Gregorian date.
  const std::string expected[kDateRowCount] = {
      "2724/1/1",
      "2724/1/1" + kw,
      "2724/" + km + "/1",
      "2724/" + km + "/1" + kw,
      "2724/1/1" + pw,
      "2724/" + pm + "/1",
      "2724/" + pm + "/1" + pw,
      "1403/1/1",
      "1403/1/1" + kw,
      "1403/" + km + "/1",
      "1403/" + km + "/1" + kw,
      "1403/1/1" + pw,
      "1403/" + pm + "/1",
      "1403/" + pm + "/1" + pw,
      "2024/3/20",
  };
  for (std::size_t i = 0; i < kDateRowCount; ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
  // Row 1 starts with the eight characters of 2724/1/1, so characters 8 and 9 are the space and
  // the comma, in that order.
  EXPECT_EQ(rows[1].substr(8, 2), "\x20\x2C") << "space, then comma";
}

TEST(DateRows, NegativeHijriYear) {
  CalendarState s;
  KCalendar(s, 500, 6, 1);
  const auto rows = DateRows(s, {500, 6, 1});
  // Year 500 comes before the Hijri epoch, so the Hijri year is -121 and keeps its minus sign. The
  // Kurdish year is the Hijri year plus 1321, so it is 1200.
  EXPECT_EQ(rows[7].substr(0, 5), "-121/");
  EXPECT_EQ(rows[0].substr(0, 5), "1200/");
}

TEST(StatusClock, ClockTextAndDateHint) {
  // ClockText keeps the part before the space, dropping an AM/PM suffix, leaves a 24-hour time
  // unchanged and keeps empty text empty.
  EXPECT_EQ(ClockText("10:35:12 AM"), "10:35:12");
  EXPECT_EQ(ClockText("22:35:12"), "22:35:12");
  EXPECT_EQ(ClockText(""), "");
  CalendarState s;
  KCalendar(s, 2024, 3, 20);
  // The hint has three labelled lines split by CR LF and ends in '|'. At year 100 the Hijri year
  // is -522 and the Kurdish year is 799, again 1321 apart.
  EXPECT_EQ(DateHint(s, {2024, 3, 20}),
            "Kurdish Date:  2724/1/1\r\nHijri Shamsi   : 1403/1/1\r\nGregorian     :  2024/3/20|");
  KCalendar(s, 100, 1, 1);
  EXPECT_EQ(DateHint(s, {100, 1, 1}),
            "Kurdish Date:  799/10/11\r\nHijri Shamsi   : -522/10/11\r\nGregorian     :  100/1/1|");
}

}  // namespace
}  // namespace quvex
