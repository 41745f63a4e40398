// The typing tables: keys typed into an empty editor of a layout, the glyph
// bytes and the caret that result. The editors' tests run them, and so do the
// tests of typing into other programs, which must give the export of the
// same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "textentry/layout.h"

namespace quvex::typing_tables {

// Steps: text is typed key by key; "<name>" presses a named key.
struct Case {
  // The same name appears in more than one table, for example "LamAlef" in kStandardCases and
  // kLatinCases and "Brackets" in kStandardCases and kAliKCases, so a name identifies a case only
  // together with its table.
  const char* name;
  // The layout the empty editor is set to before the first step; each table below holds cases of
  // one layout only, written through the short aliases.
  LayoutKind layout;
  // Steps run in order: a plain string is typed one character at a time, so {"fff"} is three key
  // presses, while a whole string in angle brackets such as "<home>" or "<shift+right>" presses
  // that named key; a string may also hold a single escaped byte, as "\xBA" does.
  std::vector<std::string> steps;
  // The editor's bytes afterwards, as two-digit hex values separated by single spaces, in screen
  // order from left to right: in TextAfterNumberGoesLeftOfIt the byte of the first key typed ends
  // the string, and the byte of the last one starts it.
  const char* bytes;
  // The caret counted in glyphs from the left end: ordinary typing leaves it at 0, while <home> on
  // two glyphs puts it at 2, past both of them, as in HomeGoesToRightEnd.
  std::size_t caret;
};

// Short aliases keep each row of the tables on one line.
inline constexpr auto Std = LayoutKind::StandardRojhelat;
inline constexpr auto AliK = LayoutKind::AliK;
inline constexpr auto Latin = LayoutKind::KurdishLatiniBadini;

// Backspace removes the glyph right of the caret, which is the one typed last, and Delete the
// glyph left of it. So without a selection, Backspace at the right end and Delete at the left end
// change nothing; with a selection, both remove only the selection.
inline const Case kStandardCases[] = {
    {"LetterOnEmpty", Std, {"f"}, "4A", 0},
    {"SecondLetterJoins", Std, {"ff"}, "4B 4D", 0},
    {"ThreeLettersMedial", Std, {"fff"}, "4B 4C 4D", 0},
    {"LamAlef", Std, {"gh"}, "AF", 0},
    {"LamAlefFinal", Std, {"fgh"}, "B0 4D", 0},
    {"LamSmallVAlef", Std, {"Gh"}, "D6", 0},
    {"LamSmallVAlefFinal", Std, {"fGh"}, "D7 4D", 0},
    {"HamzaAlone", Std, {"m"}, "45", 0},
    {"HamzaJoinsAsYehHamza", Std, {"mf"}, "4B 47", 0},
    {"HamzaMedial", Std, {"fmf"}, "4B 46 4D", 0},
    {"RightJoiningStopsJoin", Std, {"hf"}, "4A 48", 0},
    {"DalThenLetterIsolated", Std, {"fnf"}, "4A 6B 4D", 0},
    {"TatweelJoinsBothSides", Std, {"fJf"}, "4B 40 4D", 0},
    {"LetterAtRightEndIsIsolated", Std, {"f", "<home>", "f"}, "4A 4A", 1},
    // Numbers read as typed: digits run left to right, the caret waits left
    // of the number, and what is typed next goes there (it is read after it).
    {"DigitsRunLeftToRight", Std, {"f", "12"}, "31 32 4A", 0},
    {"TextAfterNumberGoesLeftOfIt", Std, {"f", "12", "h"}, "48 31 32 4A", 0},
    {"LetterNumberLetter", Std, {"f", "12", "f"}, "4A 31 32 4A", 0},
    {"NumberThenWord", Std, {"12 fhf"}, "4A 49 4D 20 31 32", 0},
    {"DecimalPoint", Std, {"3.14"}, "33 2E 31 34", 0},
    {"DateWithSlashes", Std, {"2024/5/12"}, "32 30 32 34 2F 35 2F 31 32", 0},
    {"DateAfterWord", Std, {"f 2024/5/12"}, "32 30 32 34 2F 35 2F 31 32 20 4A", 0},
    {"Time", Std, {"f10:30"}, "31 30 3A 33 30 4A", 0},
    {"Thousands", Std, {"f1&000"}, "31 2C 30 30 30 4A", 0},
    {"FullStopAfterNumberStaysOutside", Std, {"f12."}, "2E 31 32 4A", 0},
    {"BackspaceTakesTheLastDigit", Std, {"f123", "<backspace>"}, "31 32 4A", 0},
    {"BackspaceTakesTheSeparatorBack", Std, {"f3.1", "<backspace>"}, "2E 33 4A", 0},
    {"SpaceAfterIsolated", Std, {"f "}, "20 4A", 0},
    {"SpaceAfterInitialMakesIsolated", Std, {"ff", "<right>", " "}, "4B 20 4A", 1},
    {"SpaceAfterMedialMakesFinal", Std, {"fff", "<right>", " "}, "4B 20 4B 4D", 1},
    {"WordThenSpaceThenWord", Std, {"ff ff"}, "4B 4D 20 4B 4D", 0},
    {"ShiftSpaceTypesNonJoiner", Std, {"f", "<shift+space>", "f"}, "4A 23 4A", 0},
    {"LegacyAe", Std, {"i", "<shift+space>"}, "23 BD", 0},
    {"LetterAfterLegacyAeIsolated", Std, {"i", "<shift+space>", "f"}, "4A 23 BD", 0},
    {"Brackets", Std, {"{}M"}, "45 3E 3C", 0},
    {"Punctuation",
     Std,
     {".!@#$%:&*()-+=/?"},
     "3F 2F 3D 2B 2D 29 28 2A 2C 3A 25 E2 3B 22 21 2E",
     0},
    {"UnknownUpperCaseIsNonJoiner", Std, {"ABC"}, "23 23 23", 0},
    {"TabAndEnterAreNonJoiners", Std, {"<tab>", "<enter>"}, "23 23", 0},
    {"BackspaceDeletesLastTyped", Std, {"fff", "<backspace>"}, "4C 4D", 0},
    {"BackspaceAtRightEndDoesNothing", Std, {"ff", "<home>", "<backspace>"}, "4B 4D", 2},
    {"BackspaceWithSelection", Std, {"fff", "<shift+right>", "<backspace>"}, "4D", 0},
    {"BackspaceSelectionAtRightEnd", Std, {"ff", "<home>", "<shift+left>", "<backspace>"}, "4B", 1},
    {"DeleteRemovesGlyphLeftOfCaret", Std, {"fff", "<right>", "<delete>"}, "4C 4D", 0},
    {"DeleteAtLeftEndOnlySelection", Std, {"ff", "<shift+right>", "<delete>"}, "4D", 0},
    {"DeleteAtLeftEndNothing", Std, {"ff", "<delete>"}, "4B 4D", 0},
    {"HomeGoesToRightEnd", Std, {"ff", "<home>"}, "4B 4D", 2},
    {"EndGoesToLeftEnd", Std, {"ff", "<home>", "<end>"}, "4B 4D", 0},
};

// Here single keys give what takes two keys in the standard table, as "b" gives the AF that "gh"
// gives there, and full stop, slash and brackets sit on other keys than in the standard table.
inline const Case kAliKCases[] = {
    {"LigatureKey", AliK, {"b"}, "AF", 0},
    {"LigatureKeyJoined", AliK, {"fb"}, "B0 4D", 0},
    {"LamThenAlefStillLigates", AliK, {"gh"}, "AF", 0},
    {"SmallVLigatureKey", AliK, {"B"}, "D6", 0},
    {"AeFinal", AliK, {"fm"}, "EE 4D", 0},
    {"LetterAfterAeIsolated", AliK, {"fmf"}, "4A EE 4D", 0},
    {"DAndNSame", AliK, {"d", "<esc>", "n"}, "C1 23 C1", 0},
    {"TAndSlashSame", AliK, {"T/"}, "D1 D3", 0},
    {"FullStopIsZain", AliK, {"."}, "70", 0},
    {"GreaterIsFullStop", AliK, {">"}, "2E", 0},
    {"LIsSlash", AliK, {"L"}, "2F", 0},
    {"Brackets", AliK, {"CFM"}, "45 3E 3C", 0},
    {"UnknownIsNonJoiner", AliK, {"A"}, "23", 0},
    {"ByteBAIsPunctuation", AliK, {"\xBA"}, "BA", 0},
};

// Here "la" gives the AF that "gh" gives in the standard table, while "ha" gives two separate
// bytes. Upper-case keys that the layout does not know each give 23, the same byte that unknown
// capitals give in the standard table.
inline const Case kLatinCases[] = {
    {"LamAlef", Latin, {"la"}, "AF", 0},
    {"LamAlefFinal", Latin, {"bla"}, "B0 4D", 0},
    {"LamSmallVAlef", Latin, {"La"}, "D6", 0},
    {"HIsHehNotLigature", Latin, {"ha"}, "49 C0", 0},
    {"AeFinal", Latin, {"be"}, "EE 4D", 0},
    {"LetterAfterAeIsolated", Latin, {"beb"}, "4A EE 4D", 0},
    {"TatweelJoins", Latin, {"Mb"}, "4B 40", 0},
    {"BracketsAndPunctuation", Latin, {"[]<>{},;"}, "3B 2C 3E 3C 3E 3C 3E 3C", 0},
    {"UnknownUpperCase", Latin, {"BEFHKNOQUW"}, "23 23 23 23 23 23 23 23 23 23", 0},
    {"Kurdish", Latin, {"kwrdy"}, "C1 6A 6E BC A8", 0},
};

}  // namespace quvex::typing_tables
