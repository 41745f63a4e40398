// The fifteen written forms of a date that the calendar window lists, and the
// status bar's clock and date hint.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar/calendar_names.h"
#include "calendar/gregorian_date.h"
#include "calendar/kcalendar.h"
#include "textentry/glyph_encoding.h"

namespace quvex {

inline constexpr std::size_t kDateRowCount = 15;

// Rows 0-6 in the Kurdish year, 7-13 in the Solar Hijri year, 14 Gregorian;
// with numeric or named months and Kurdish or Persian weekday names.
std::array<GlyphString, kDateRowCount> DateRows(
    const CalendarState& state, const GregorianDate& date,
    const NameTable13& kurdishMonths = KurdishMonthNames);

// The Gregorian date with its month's name, GY "/" name "/" GD: the row the
// calendar adds when the user chose names for the Gregorian months.
GlyphString GregorianNamedRow(const GregorianDate& date, const NameTable13& names);

// The clock: the long time text up to its first space (without AM/PM).
std::string ClockText(std::string_view longTime);

// The three dates, one per line, then "|" (tooltip only, no status text),
// each after its label.
struct DateHintLabels {
  std::string_view kurdish = "Kurdish Date:  ";
  std::string_view hijri = "Hijri Shamsi   : ";
  std::string_view gregorian = "Gregorian     :  ";
};
// Month names (UTF-8) after the solar and the Gregorian dates, when the user
// chose a set: empty adds nothing.
struct DateHintNames {
  std::string solar;
  std::string gregorian;
};
std::string DateHint(const CalendarState& state, const GregorianDate& date,
                     const DateHintLabels& labels = {}, const DateHintNames& names = {});

}  // namespace quvex
