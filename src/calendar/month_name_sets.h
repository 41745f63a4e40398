// The month-name sets the calendar offers: the names Kurdish communities
// write, in the glyph encoding, 1-based (entry 0 is empty). Their Unicode
// forms and sources are in the tests, which export each set.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/calendar_names.h"

namespace quvex {

// The solar months of the Kurdish and Solar Hijri rows.
enum class SolarMonthSet : std::uint8_t { Standard, KurdistanRegion, EasternKurdistan };
inline constexpr std::array<SolarMonthSet, 3> kSolarMonthSets{
    SolarMonthSet::Standard, SolarMonthSet::KurdistanRegion, SolarMonthSet::EasternKurdistan};

// Names for the Gregorian months: none keeps the Gregorian date in numbers.
enum class GregorianMonthSet : std::uint8_t { Numbers, IraqiSorani, Badini };
inline constexpr std::array<GregorianMonthSet, 3> kGregorianMonthSets{
    GregorianMonthSet::Numbers, GregorianMonthSet::IraqiSorani, GregorianMonthSet::Badini};

// clang-format off
// Kurdistan Region (Iraq): the solar months as written there.
inline constexpr NameTable13 KurdistanRegionMonthNames{
    "",
    "\x23\xBD\xBC\xDC\xB2\x23\xBE\xA8\x49\x69",  // خاکەلێوە
    "\xB7\xD6\xBC\xAC",  // گوڵان
    "\xB7\x48\x6A\x6E\x23\xBD\x70\xDF\x5D",  // جۆزەردان
    "\xE0\x23\xBE\x50\x7B\xBB\xBC\x51",  // پووشپەڕ
    "\x73\xDD\xBB\xAF\x23\xBE\xAC",  // گەلاوێژ
    "\xB7\x49\xBA\x49\xB6\x6E\x23\xBE\x69",  // خەرمانان
    "\x6E\x23\xBE\x4D\x70\x23\xBD\xE0",  // ڕەزبەر
    "\xB7\x48\x71\xDD\xE0\xD6\x23\xBE\xAC",  // گەڵاڕێزان
    "\x70\x23\xBD\xBB\x49\xB6\x6E\x23\xBE\x77",  // سەرماوەز
    "\x6E\x49\x4C\xBA\x48\x6F\xCE\x23\xBE\x4D",  // بەفرانبار
    "\xB7\x48\x6B\xBA\x23\xBE\x4C\xDD\xE0",  // ڕێبەندان
    "\x23\xBE\xB6\x23\xBE\x7B\x23\xBD\xE0",  // ڕەشەمە
};

// Eastern Kurdistan (Iran): CLDR ckb, its plain ر of month 12 written ڕ.
inline constexpr NameTable13 EasternKurdistanMonthNames{
    "",
    "\x23\xBD\xBC\xDC\xB2\x23\xBE\xA8\x49\x69",  // خاکەلێوە
    "\xE0\x23\xBE\xB6\x23\xBE\xBA\x49\x4D",  // بانەمەڕ
    "\xB7\x48\x6A\x6E\x23\xBD\x70\xDF\x5D",  // جۆزەردان
    "\xE0\x23\xBE\x50\x7B\xBB\xBC\x51",  // پووشپەڕ
    "\x73\xDD\xBB\xAF\x23\xBE\xAC",  // گەلاوێژ
    "\xB7\x49\xBA\x49\xB6\x6E\x23\xBE\x69",  // خەرمانان
    "\x6E\x23\xBE\x4D\x70\x23\xBD\xE0",  // ڕەزبەر
    "\x6E\x23\xBD\xBC\xD9\x23\xBD\x70\x23\xBE\x69",  // خەزەڵوەر
    "\x70\x23\xBD\xBB\x49\xB6\x6E\x23\xBE\x77",  // سەرماوەز
    "\x6E\x49\x4C\xBA\x48\x6F\xCE\x23\xBE\x4D",  // بەفرانبار
    "\xB7\x48\x6B\xBA\x23\xBE\x4C\xDD\xE0",  // ڕێبەندان
    "\xDB\xB6\x23\xBE\x7B\x23\xBD\xE0",  // ڕەشەمێ
};

// Gregorian months in Iraqi Sorani: CLDR ckb, December spelled as January is.
inline constexpr NameTable13 IraqiSoraniGregorianNames{
    "",
    "\xB3\x23\xBD\xBB\xBB\x6A\x20\xC2\xBA\xBB\xBC\xBA\x49\xA8",  // کانوونی دووەم
    "\x52\x49\x4D\xBC\x7B",  // شوبات
    "\x6E\x48\x70\x49\x47",  // ئازار
    "\xB7\x49\x76\xC3\xBA",  // نیسان
    "\x6E\x49\xC4\x49\x47",  // ئایار
    "\xB7\x48\x6F\xC4\x23\xBD\x70\xBC\x65",  // حوزەیران
    "\x70\xBB\xBC\xB6\x23\xBE\x55",  // تەمووز
    "\x4A\x49\x47",  // ئاب
    "\xCF\xBB\xBC\xB1\xC4\x23\xBE\x47",  // ئەیلوول
    "\xB3\x23\xBE\xA8\x23\xBE\xC4\x20\xC2\xB9\xC4\x6F\x7A\x55",  // تشرینی یەکەم
    "\xB3\x23\xBD\xBB\xBB\x6A\x20\xC2\xB9\xC4\x6F\x7A\x55",  // تشرینی دووەم
    "\xB3\x23\xBE\xA8\x23\xBE\xC4\x20\xC2\xBA\xBB\xBC\xBA\x49\xA8",  // کانوونی یەکەم
};

// Gregorian months in Badini (Duhok), December's Arabic ك written ک.
inline constexpr NameTable13 BadiniGregorianNames{
    "",
    "\xDA\xBB\xBB\x6A\x20\x49\xBA\xBC\xBA\x49\xA8",  // کانونا دووێ
    "\x52\x49\x4D\xBC\x7B",  // شوبات
    "\x6E\x48\x6A\x49\x47",  // ئادار
    "\xB7\x49\x76\xC3\xBA",  // نیسان
    "\xB7\xAF\xBC\xAC",  // گولان
    "\xB7\x48\x6F\xC4\x71\x65",  // حزیران
    "\xBD\x23\xBE\xB6\x6F\xC3\x55",  // تیرمەه
    "\x66\x49\x4D\x23\xBE\x55",  // تەباخ
    "\xCF\xBC\xB1\xC4\x23\xBE\x47",  // ئەیلول
    "\xDB\xA7\xDC\x47\x20\x49\xC4\x6F\x61",  // چریا ئێکێ
    "\xDA\xBB\xBB\x6A\x20\x49\xC4\x6F\x61",  // چریا دووێ
    "\xDB\xA7\xDC\x47\x20\x49\xBA\xBC\xBA\x49\xA8",  // کانونا ئێکێ
};
// clang-format on

constexpr const NameTable13& SolarMonthNames(SolarMonthSet set) {
  switch (set) {
    case SolarMonthSet::KurdistanRegion:
      return KurdistanRegionMonthNames;
    case SolarMonthSet::EasternKurdistan:
      return EasternKurdistanMonthNames;
    case SolarMonthSet::Standard:
      break;
  }
  return KurdishMonthNames;
}

// Null for numbers.
constexpr const NameTable13* GregorianMonthNames(GregorianMonthSet set) {
  switch (set) {
    case GregorianMonthSet::IraqiSorani:
      return &IraqiSoraniGregorianNames;
    case GregorianMonthSet::Badini:
      return &BadiniGregorianNames;
    case GregorianMonthSet::Numbers:
      break;
  }
  return nullptr;
}

// The set's name as the calendar window offers it (an interface text).
constexpr std::string_view SetName(SolarMonthSet set) {
  switch (set) {
    case SolarMonthSet::KurdistanRegion:
      return "Kurdistan Region";
    case SolarMonthSet::EasternKurdistan:
      return "Eastern Kurdistan";
    case SolarMonthSet::Standard:
      break;
  }
  return "Standard";
}

constexpr std::string_view SetName(GregorianMonthSet set) {
  switch (set) {
    case GregorianMonthSet::IraqiSorani:
      return "Iraqi Sorani";
    case GregorianMonthSet::Badini:
      return "Badini";
    case GregorianMonthSet::Numbers:
      break;
  }
  return "Numbers";
}

}  // namespace quvex
