/*
 * Tests the Gregorian to solar Hijri and Kurdish conversion behind KCalendar in several ways:
 * against hand-checked edge dates, and against a four-year table rule over the span where that
 * rule holds. It also checks the official leap years and, when ICU is built in, ICU's Persian
 * calendar from 1900 to 2100. A day-by-day walk over years 1 to 9999 requires the converted dates
 * to advance with no gap or jump.
 */
#include "calendar/kcalendar.h"

#include <gtest/gtest.h>
#ifndef QUVEX_NO_ICU
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#endif

#include <chrono>
#include <memory>
#include <set>

#include "calendar/calendar_names.h"

namespace quvex {

// gtest finds this overload by argument-dependent lookup to print SolarHijriDate values in failed
// assertions. That is why it sits in quvex beside the type and not in the unnamed namespace.
void PrintTo(const SolarHijriDate& d, std::ostream* os) {
  *os << d.year << "/" << d.month << "/" << d.day;
}

namespace {

// Builds and fills a state in one expression, so results can be compared directly.
CalendarState StateFor(int y, int m, int d) {
  CalendarState s;
  KCalendar(s, y, m, d);
  return s;
}

// One expected outcome per Gregorian date. The Kurdish and Hijri texts share month and day and
// differ only in the year.
struct Row {
  GregorianDate date;
  int weekDay;
  int kurdishYear;
  int month;
  int day;
  const char* kurdishText;
  const char* hijriText;
};

// The rows inside 1996-2028 follow the published table; 2100 and year 1 follow
// the official calendar.
TEST(KCalendar, EdgeCaseTable) {
  // Covers both sides of Nowruz in 2024, whose twelfth month has 29 days, and in 2021, whose
  // twelfth month has 30. It also covers year end, 2100, and 1 January of year 1, whose Hijri year
  // is negative.
  const Row rows[] = {
      {{2024, 3, 19}, 3, 2723, 12, 29, "2723/12/29", "1402/12/29"},
      {{2024, 3, 20}, 4, 2724, 1, 1, "2724/1/1", "1403/1/1"},
      {{2024, 2, 29}, 5, 2723, 12, 10, "2723/12/10", "1402/12/10"},
      {{2024, 12, 31}, 3, 2724, 10, 11, "2724/10/11", "1403/10/11"},
      {{2025, 1, 1}, 4, 2724, 10, 12, "2724/10/12", "1403/10/12"},
      {{2021, 3, 20}, 7, 2720, 12, 30, "2720/12/30", "1399/12/30"},
      {{2021, 3, 21}, 1, 2721, 1, 1, "2721/1/1", "1400/1/1"},
      {{2100, 3, 20}, 7, 2799, 12, 30, "2799/12/30", "1478/12/30"},
      {{2100, 3, 21}, 1, 2800, 1, 1, "2800/1/1", "1479/1/1"},
      {{1, 1, 1}, 2, 700, 10, 11, "700/10/11", "-621/10/11"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.date.year) + "-" + std::to_string(r.date.month) + "-" +
                 std::to_string(r.date.day));
    const CalendarState s = StateFor(r.date.year, r.date.month, r.date.day);
    EXPECT_EQ(s.WeekDay, r.weekDay);
    EXPECT_EQ(s.KurdishYear, r.kurdishYear);
    EXPECT_EQ(s.SolarMonth, r.month);
    EXPECT_EQ(s.SolarDay, r.day);
    EXPECT_EQ(s.KurdishDateText, r.kurdishText);
    EXPECT_EQ(s.HijriDateText, r.hijriText);
    // Month names are indexed by month number from 1, so index 0 of each name table is not used
    // for a month.
    EXPECT_EQ(s.KurdishMonthName, KurdishMonthNames[static_cast<std::size_t>(r.month)]);
    EXPECT_EQ(s.PersianMonthName, PersianMonthNames[static_cast<std::size_t>(r.month)]);
  }
  EXPECT_EQ(StateFor(2024, 3, 20), StateFor(2024, 3, 20)) << "recomputing gives the same state";
}

// A fixed month-boundary table with a four-year leap shift, the short cut
// many converters take: it agrees with the 33-year rule from 1996 to
// 19 March 2029 only.
SolarHijriDate TableRule(int y, int m, int d) {
  struct Boundary {
    int t, before, a, from, b;
  };
  static constexpr Boundary kTable[12] = {
      {21, 10, 10, 11, 20}, {20, 11, 11, 12, 19}, {21, 12, 9, 1, 20}, {21, 1, 11, 2, 20},
      {22, 2, 10, 3, 21},   {22, 3, 10, 4, 21},   {23, 4, 9, 5, 22},  {23, 5, 9, 6, 22},
      {23, 6, 9, 7, 22},    {23, 7, 8, 8, 22},    {22, 8, 9, 9, 21},  {22, 9, 9, 10, 21},
  };
  // The day is counted one later from March of a Gregorian year divisible by four through February
  // of the next. This is the four-year shift.
  const int shifted = d + (((y % 4 == 0 && m >= 3) || (y % 4 == 1 && m <= 2)) ? 1 : 0);
  // Before 21 March, once shifted, the Kurdish year is the Gregorian year plus 699; from then on
  // it is plus 700.
  const int kurdishYear = (m <= 2 || (m == 3 && shifted < 21)) ? y + 699 : y + 700;
  const Boundary& row = kTable[m - 1];
  // In March of a Kurdish year divisible by four, the days before the boundary fall in a 30-day
  // twelfth month, so the offset is 10 instead of the row's 9. For example, 20 March 2025 is not
  // shifted, lands in Kurdish 2724, and gives month 12, day 20+10=30.
  const int a = (m == 3 && kurdishYear % 4 == 0) ? 10 : row.a;
  // The Hijri year is the Kurdish year less 1321.
  SolarHijriDate out{kurdishYear - 1321, 0, 0};
  // A worked case: 20 March 2024 shifts to 21, which is not below t=21. That gives month 1, day
  // 21-20=1, and year 2724-1321=1403.
  if (shifted < row.t) {
    out.month = row.before;
    out.day = shifted + a;
  } else {
    out.month = row.from;
    out.day = shifted - row.b;
  }
  return out;
}

TEST(KCalendar, AgreesWithTheTableRuleFrom1996To2029) {
  using namespace std::chrono;
  // std::chrono day arithmetic walks every date in the span. ASSERT stops at the first
  // disagreement instead of reporting thousands.
  for (sys_days day = sys_days{year{1996} / 1 / 1}; day <= sys_days{year{2029} / 3 / 19};
       day += days{1}) {
    const GregorianDate g = GregorianDate::FromSysDays(day);
    ASSERT_EQ(ToSolarHijri(g), TableRule(g.year, g.month, g.day))
        << g.year << "-" << g.month << "-" << g.day;
  }
  // From 20 March 2029 on the table rule is a day off in official leap years.
  EXPECT_EQ(ToSolarHijri({2029, 3, 20}), (SolarHijriDate{1408, 1, 1}));
  // The two rules give different dates for the same day here, so the span above cannot be widened.
  EXPECT_EQ(TableRule(2029, 3, 20), (SolarHijriDate{1407, 12, 30}));
}

// A Hijri year is leap when 20 March of the next Gregorian year is still day 30 of month 12. The
// expected years step by four in two runs, and the cycle moves from 2025 to 2030.
TEST(KCalendar, OfficialLeapYears) {
  std::set<int> esfand30;
  for (int y = 1997; y <= 2025; y += 4) esfand30.insert(y);
  for (int y = 2030; y <= 2058; y += 4) esfand30.insert(y);
  for (int y = 1997; y <= 2058; ++y) {
    const SolarHijriDate d = ToSolarHijri({y, 3, 20});
    EXPECT_EQ(d.month == 12 && d.day == 30, esfand30.count(y) == 1) << y;
    // If 20 March is already in month 1, the year that just ended is d.year less one.
    EXPECT_EQ(IsSolarHijriLeapYear(d.month == 12 ? d.year : d.year - 1), esfand30.count(y) == 1)
        << y;
  }
}

#ifndef QUVEX_NO_ICU
TEST(KCalendar, AgreesWithIcuPersianCalendarFrom1900To2100) {
  // The calendar is set to GMT, so the times set below map to days with no zone offset.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> persian(icu::Calendar::createInstance(
      icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=persian"), status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  using namespace std::chrono;
  for (sys_days day = sys_days{year{1900} / 1 / 1}; day <= sys_days{year{2100} / 12 / 31};
       day += days{1}) {
    // Each day is set to noon: days times 86,400,000 ms, plus 43,200,000 ms. Leap seconds and
    // rounding therefore cannot move it to a neighbouring day.
    const double ms = static_cast<double>(day.time_since_epoch().count()) * 86400000.0 + 43200000.0;
    persian->setTime(ms, status);
    // ICU counts months from 0, hence the +1. The extended year is used so that the year is a
    // single running number rather than an era year.
    const SolarHijriDate expected{persian->get(UCAL_EXTENDED_YEAR, status),
                                  persian->get(UCAL_MONTH, status) + 1,
                                  persian->get(UCAL_DATE, status)};
    ASSERT_TRUE(U_SUCCESS(status));
    const GregorianDate g = GregorianDate::FromSysDays(day);
    ASSERT_EQ(ToSolarHijri(g), expected) << g.year << "-" << g.month << "-" << g.day;
  }
}

#endif

TEST(KCalendar, EveryDayOfTheWholeSpan) {
  using namespace std::chrono;
  // The walk starts from 1 January of year 1 and compares each day with the one before it.
  SolarHijriDate previous = ToSolarHijri({1, 1, 1});
  std::uint8_t weekDay = StateFor(1, 1, 1).WeekDay;
  for (sys_days day = sys_days{year{1} / 1 / 2}; day <= sys_days{year{9999} / 12 / 31};
       day += days{1}) {
    const GregorianDate g = GregorianDate::FromSysDays(day);
    const SolarHijriDate d = ToSolarHijri(g);
    // Each day follows the one before: the next day of the month, or day 1 of
    // the next month after a full month.
    const int lastDay = previous.month <= 6 ? 31 : previous.month <= 11 ? 30 : 0;
    if (d.day == previous.day + 1) {
      ASSERT_EQ(d.month, previous.month);
      ASSERT_EQ(d.year, previous.year);
    } else {
      ASSERT_EQ(d.day, 1) << g.year << "-" << g.month << "-" << g.day;
      if (lastDay != 0)
        ASSERT_EQ(previous.day, lastDay);
      else
        ASSERT_EQ(previous.day, IsSolarHijriLeapYear(previous.year) ? 30 : 29);
      // Month 12 wraps to 1, and only then does the year go up by one.
      ASSERT_EQ(d.month, previous.month % 12 + 1);
      ASSERT_EQ(d.year, previous.year + (d.month == 1 ? 1 : 0));
    }
    previous = d;
    // The running weekday cycles through 1 to 7, so 7 wraps to 1.
    weekDay = static_cast<std::uint8_t>(weekDay % 7 + 1);
    // On the first of each Gregorian month, the full state's weekday and Hijri year must match the
    // running count and the converted date.
    if (g.day == 1) {  // the full state on the first of each month
      const CalendarState s = StateFor(g.year, g.month, g.day);
      ASSERT_EQ(s.WeekDay, weekDay);
      ASSERT_EQ(s.HijriYear(), d.year);
    }
  }
}

}  // namespace
}  // namespace quvex
