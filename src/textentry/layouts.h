// The three keyboard layouts: which key types which letter, bracket or sign.
#pragma once

#include <array>

#include "textentry/layout.h"

namespace quvex {
namespace layout_data {

// clang-format off
using L = Letter;

// Standard (Rojhelat): key string and letters, in stored order.
inline constexpr std::array<LetterKey, 41> kStandardLetters{{
    {'<', L::Oe},        {'>', L::AlefHamza}, {'a', L::Sheen},     {'b', L::Thal},
    {'c', L::Zain},      {'d', L::FarsiYeh},  {'D', L::YehSmallV}, {'e', L::Theh},
    {'f', L::Beh},       {'g', L::Lam},       {'G', L::LamSmallV}, {'h', L::Alef},
    {'H', L::AlefMadda}, {'i', L::Heh},       {'j', L::Teh},       {'J', L::Tatweel},
    {'k', L::Noon},      {'l', L::Meem},      {'m', L::Hamza},     {'n', L::Dal},
    {'o', L::Khah},      {'p', L::Hah},       {'q', L::Dad},       {'r', L::Qaf},
    {'s', L::Seen},      {'t', L::Feh},       {'T', L::Veh},       {'u', L::Ain},
    {'v', L::Reh},       {'V', L::RehSmallV}, {'w', L::Sad},       {'x', L::Tah},
    {'y', L::Ghain},     {'z', L::Zah},       {'\\', L::Jeh},      {'[', L::Jeem},
    {']', L::Tcheh},     {';', L::Keheh},     {'\'', L::Gaf},      {',', L::Waw},
    {'`', L::Peh},
}};
// TypedAlone asks the letter table before this one, so a bracket key here counts only where no
// letter uses it; 'M' is free because the Standard letters take only lowercase 'm'.
inline constexpr std::array<KeyGlyph, 3> kStandardBrackets{{{'{', 0x3C}, {'}', 0x3E}, {'M', 0x45}}};
// ',', ';', '\'', '<' and '>' are missing because Standard letters already sit on those keys.
inline constexpr std::array<KeyGlyph, 16> kStandardPunctuation{{
    {'.', 0x2E}, {'!', 0x21}, {'@', 0x22}, {'#', 0x3B}, {'$', 0xE2}, {'%', 0x25},
    {':', 0x3A}, {'&', 0x2C}, {'*', 0x2A}, {'(', 0x28}, {')', 0x29}, {'-', 0x2D},
    {'+', 0x2B}, {'=', 0x3D}, {'/', 0x2F}, {'?', 0x3F},
}};
// Layout keeps only a string_view to this, built up to the terminating NUL; the array's static
// storage keeps the view valid.
inline constexpr char kStandardDefault[] = "\xC1\x6A\x6F\xA8\x20\x6E\xBC\x54\xC4\x6A\x48";

// Ali K.
inline constexpr std::array<LetterKey, 47> kAliKLetters{{
    {'m', L::Ae},        {'c', L::Oe},        {'Z', L::AlefHamza},     {'a', L::Sheen},
    {'~', L::Thal},      {'.', L::Zain},      {'d', L::FarsiYeh},      {'D', L::YehSmallV},
    {'n', L::FarsiYeh},  {'N', L::YehSmallV}, {'E', L::Theh},          {'f', L::Beh},
    {'g', L::Lam},       {'G', L::LamSmallV}, {'h', L::Alef},          {'H', L::AlefMadda},
    {'i', L::Heh},       {'j', L::Teh},       {'k', L::Noon},          {'l', L::Meem},
    {'z', L::Hamza},     {']', L::Dal},       {'o', L::Khah},          {'p', L::Hah},
    {'Q', L::Dad},       {'r', L::Qaf},       {'s', L::Seen},          {'t', L::Feh},
    {'T', L::Veh},       {'/', L::Veh},       {'u', L::Ain},           {'v', L::Reh},
    {'V', L::RehSmallV}, {'w', L::Sad},       {'x', L::Tah},           {'y', L::Ghain},
    {'X', L::Zah},       {'`', L::Jeh},       {'[', L::Jeem},          {'q', L::Tcheh},
    {';', L::Keheh},     {'\'', L::Gaf},      {',', L::Waw},           {'e', L::Peh},
    {'J', L::Tatweel},   {'b', L::LamAlef},   {'B', L::LamSmallVAlef},
}};
// 'C' and 'F' are free for brackets since Ali K puts letters only on lowercase 'c' and 'f', and
// 'M' since 'm' is Ae.
inline constexpr std::array<KeyGlyph, 3> kAliKBrackets{{{'C', 0x3C}, {'F', 0x3E}, {'M', 0x45}}};
// '\xBA' is a char above 0x7F; the constructor's Index casts it to unsigned char, so it fills slot
// 0xBA. '.' is the Zain key here, so '>' carries 0x2E instead.
inline constexpr std::array<KeyGlyph, 17> kAliKPunctuation{{
    {'\xBA', 0xBA}, {'!', 0x21}, {'"', 0x22}, {'P', 0x3B}, {'$', 0xE2}, {'%', 0x25},
    {':', 0x3A},    {'K', 0x2C}, {'*', 0x2A}, {'(', 0x28}, {')', 0x29}, {'-', 0x2D},
    {'+', 0x2B},    {'=', 0x3D}, {'L', 0x2F}, {'>', 0x2E}, {'?', 0x3F},
}};
// Also the Latin layout's default text.
inline constexpr char kAliKDefault[] = "\xC1\x6A\x6E\xBC\xA8\x20\xC1\x6E\x24\x77\xBB\xBC\xBA";

// Kurdish Latin (Badini): Latin transcription keys.
inline constexpr std::array<LetterKey, 42> kLatinLetters{{
    {'e', L::Ae},        {'o', L::Oe},        {'J', L::AlefHamza}, {'S', L::Sheen},
    {'D', L::Thal},      {'z', L::Zain},      {'y', L::FarsiYeh},  {'Y', L::YehSmallV},
    {'P', L::Theh},      {'b', L::Beh},       {'l', L::Lam},       {'L', L::LamSmallV},
    {'a', L::Alef},      {'A', L::AlefMadda}, {'h', L::Heh},       {'t', L::Teh},
    {'n', L::Noon},      {'m', L::Meem},      {'u', L::Hamza},     {'d', L::Dal},
    {'x', L::Khah},      {'I', L::Hah},       {'Z', L::Dad},       {'q', L::Qaf},
    {'s', L::Seen},      {'f', L::Feh},       {'v', L::Veh},       {'i', L::Ain},
    {'r', L::Reh},       {'R', L::RehSmallV}, {'X', L::Sad},       {'T', L::Tah},
    {'G', L::Ghain},     {'V', L::Zah},       {'j', L::Jeh},       {'c', L::Jeem},
    {'C', L::Tcheh},     {'k', L::Keheh},     {'g', L::Gaf},       {'w', L::Waw},
    {'p', L::Peh},       {'M', L::Tatweel},
}};
// Three keys for each of the two bracket glyphs; the Latin letters sit only on alphabetic keys, so
// TypedAlone reaches this table for all six.
inline constexpr std::array<KeyGlyph, 6> kLatinBrackets{
    {{'{', 0x3C}, {'[', 0x3C}, {'}', 0x3E}, {']', 0x3E}, {'<', 0x3C}, {'>', 0x3E}}};
// With letters only on alphabetic keys, ';', ',' and '"' can be punctuation keys here, unlike on
// the Standard layout.
inline constexpr std::array<KeyGlyph, 16> kLatinPunctuation{{
    {'.', 0x2E}, {'!', 0x21}, {'"', 0x22}, {';', 0x3B}, {'$', 0xE2}, {'%', 0x25},
    {':', 0x3A}, {',', 0x2C}, {'*', 0x2A}, {'(', 0x28}, {')', 0x29}, {'-', 0x2D},
    {'+', 0x2B}, {'=', 0x3D}, {'/', 0x2F}, {'?', 0x3F},
}};
// The Latin layout starts with the Ali K default text; its ALEF key is a.
inline constexpr char kLatinAlefKey = 'a';
// clang-format on

}  // namespace layout_data

// N, B and P are deduced from the arrays (41, 3, 16), and the constructor's static_assert holds 41
// within kMaxLetterKeys (48); ALEF is on 'h', as the letter table puts it.
inline constexpr Layout kStandardLayout{"Standard Rojhelat",
                                        'h',
                                        layout_data::kStandardLetters,
                                        layout_data::kStandardBrackets,
                                        layout_data::kStandardPunctuation,
                                        layout_data::kStandardDefault};
// Ali K puts FarsiYeh on 'd' and 'n', YehSmallV on 'D' and 'N' and Veh on 'T' and '/': each key
// types its letter, but the constructor's backward loop leaves the form lookups at the earlier
// entry, e.g. FarsiYeh's forms map to index 6 ('d'), not 8 ('n').
inline constexpr Layout kAliKLayout{"Ali K",
                                    'h',
                                    layout_data::kAliKLetters,
                                    layout_data::kAliKBrackets,
                                    layout_data::kAliKPunctuation,
                                    layout_data::kAliKDefault};
// ALEF sits on 'a', matching the letter table; the default text is the Ali K array, which
// TLatinKurdish loads in its constructor and EmptyEditorFor clears.
inline constexpr Layout kLatinLayout{"Kurdish Latini (Badini)",      layout_data::kLatinAlefKey,
                                     layout_data::kLatinLetters,     layout_data::kLatinBrackets,
                                     layout_data::kLatinPunctuation, layout_data::kAliKDefault};

// StandardRojhelat breaks out of the switch, as would a value outside the three enumerators, and
// both end at the Standard layout.
constexpr const Layout& LayoutOf(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::AliK:
      return kAliKLayout;
    case LayoutKind::KurdishLatiniBadini:
      return kLatinLayout;
    case LayoutKind::StandardRojhelat:
      break;
  }
  return kStandardLayout;
}

// Every layout kind once, in the enumerators' numeric order 0, 1, 2.
inline constexpr std::array<LayoutKind, 3> kLayoutKinds{
    LayoutKind::StandardRojhelat, LayoutKind::AliK, LayoutKind::KurdishLatiniBadini};

}  // namespace quvex
