// The calendar's month-name sets: every name is glyph text that exports to
// the name as its community writes it, and the rows that carry a name carry
// the chosen set's.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/utf8.h"
#include "calendar/date_rows.h"
#include "calendar/month_name_sets.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

// The names as the sources write them, mistakes of the sources mended (see
// each line).
struct Expected {
  const NameTable13& glyphs;
  const char* source;
  std::array<const char*, 12> names;
};

const Expected kSets[] = {
    {KurdistanRegionMonthNames,
     "Kurdistan Region: the common Sorani solar names",
     {"خاکەلێوە", "گوڵان", "جۆزەردان", "پووشپەڕ", "گەلاوێژ", "خەرمانان", "ڕەزبەر", "گەڵاڕێزان",
      "سەرماوەز", "بەفرانبار", "ڕێبەندان", "ڕەشەمە"}},
    {EasternKurdistanMonthNames,
     "CLDR ckb Persian calendar; month 12's plain ر written ڕ",
     {"خاکەلێوە", "بانەمەڕ", "جۆزەردان", "پووشپەڕ", "گەلاوێژ", "خەرمانان", "ڕەزبەر", "خەزەڵوەر",
      "سەرماوەز", "بەفرانبار", "ڕێبەندان", "ڕەشەمێ"}},
    {IraqiSoraniGregorianNames,
     "CLDR ckb Gregorian; December spelled with وو as January is",
     {"کانوونی دووەم", "شوبات", "ئازار", "نیسان", "ئایار", "حوزەیران", "تەمووز", "ئاب", "ئەیلوول",
      "تشرینی یەکەم", "تشرینی دووەم", "کانوونی یەکەم"}},
    {BadiniGregorianNames,
     "Badini (Duhok); December's Arabic ك written ک",
     {"کانونا دووێ", "شوبات", "ئادار", "نیسان", "گولان", "حزیران", "تیرمەه", "تەباخ", "ئەیلول",
      "چریا ئێکێ", "چریا دووێ", "کانونا ئێکێ"}},
};

TEST(MonthNameSets, EveryNameExportsAsItsCommunityWritesIt) {
  for (const Expected& set : kSets) {
    SCOPED_TRACE(set.source);
    EXPECT_TRUE(set.glyphs[0].empty());
    for (std::size_t m = 1; m <= 12; ++m) {
      EXPECT_EQ(ToUtf8(ConvertToUnicode(set.glyphs[m])), set.names[m - 1]) << "month " << m;
    }
  }
}

TEST(MonthNameSets, TheRowsCarryTheChosenSet) {
  // 20 March 2024 is 1 Xakelêwe; 15 August 2024 is 25 Gelawêj.
  for (const GregorianDate d : {GregorianDate{2024, 3, 20}, GregorianDate{2024, 8, 15}}) {
    CalendarState state;
    KCalendar(state, d.year, d.month, d.day);
    const auto standard = DateRows(state, d);
    const auto eastern = DateRows(state, d, SolarMonthNames(SolarMonthSet::EasternKurdistan));
    EXPECT_EQ(DateRows(state, d, SolarMonthNames(SolarMonthSet::Standard)), standard);
    for (std::size_t row = 0; row < kDateRowCount; ++row) {
      const bool named = row == 2 || row == 3 || row == 9 || row == 10;
      if (!named) {
        EXPECT_EQ(eastern[row], standard[row]) << "row " << row;
        continue;
      }
      const std::string name(EasternKurdistanMonthNames[state.SolarMonth]);
      EXPECT_NE(eastern[row].find("/" + name + "/"), std::string::npos) << "row " << row;
    }
  }
  // The Gregorian row with a name: year / name / day, in visual order.
  EXPECT_EQ(GregorianNamedRow({2024, 1, 5}, BadiniGregorianNames),
            "2024/" + std::string(BadiniGregorianNames[1]) + "/5");
  EXPECT_EQ(ToUtf8(ConvertToUnicode(GregorianNamedRow({2024, 1, 5}, IraqiSoraniGregorianNames))),
            "5/کانوونی دووەم/2024");
}

}  // namespace
}  // namespace quvex
