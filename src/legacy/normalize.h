// Unicode Sorani as different keyboards and programs write it, brought to
// the one spelling: Arabic KAF and YEH to KEHEH and FARSI YEH, HEH with a
// non-joiner (Persian keyboards' AE) to AE, TEH MARBUTA to AE, the
// WAW-like letters to OE, YEH WITH SMALL V, OE and LAM WITH SMALL V written
// as a letter and a combining V, presentation forms to their letters, the
// tatweel inside words and the zero-width characters that do nothing taken
// out, digits as chosen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "legacy/legacy_text.h"

namespace quvex {

struct NormalizeOptions {
  DigitChoice digits = DigitChoice::Keep;
  // Take out a tatweel between two letters (a word-final HEH keeps its own,
  // the h it marks).
  bool tatweel = true;
  // Take out a non-joiner that joins nothing apart (after a letter that
  // joins only backwards, before a space or the end, a second in a row), a
  // joiner between letters that do not join, and the byte order mark inside
  // text (a non-joiner).
  bool zeroWidth = true;
};

// `input` normalised, appended to `out`; `sources`, when given, gets for each
// character appended the index in `input` of the character it came from.
void NormalizeSorani(std::u32string_view input, std::u32string& out,
                     const NormalizeOptions& options = {},
                     std::vector<std::uint32_t>* sources = nullptr);

// The spellings that stand for one letter of their own wherever they are
// (KAF for KEHEH, TEH MARBUTA for AE ...), from and to: the table an
// importer that maps character by character takes them from.
std::span<const std::pair<char32_t, char32_t>> LetterSpellings();

// Whether a character is normalised with its neighbours: a combining V or
// hamza, the zero-width space, a letter that becomes two.
bool NormalizedWithNeighbours(char32_t c);

}  // namespace quvex
