// The order a run of characters is read in, from the order it is shown: a
// run of numbers, signs and spaces between two strong right-to-left
// characters (or the ends of a right-to-left paragraph), as a line shows it
// left to right. Typing lays such runs out with the bidirectional
// algorithm, and the export reads them back the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bidi/bidi.h"

namespace quvex {

// Buffers kept from call to call by whoever lays runs out by the thousand.
// (Not kept per thread: a static Windows build frees thread storage before
// its destructors run.)
struct LayoutScratch {
  std::vector<char32_t> text;
  BidiParagraph bidi;
  std::vector<std::uint32_t> order;
};

// A run laid out between its neighbours: `before` is read right before it
// (the character on its right), `after` right after it (on its left); 0 at
// the edge of the paragraph.
struct RunLayout {
  std::vector<std::uint32_t> shown;  // logical indices, left to right
  std::vector<std::uint32_t> where;  // by logical index: its place from the left
  std::vector<std::uint8_t> levels;  // by logical index
};

RunLayout LayOutRun(std::span<const char32_t> logical, char32_t before, char32_t after,
                    LayoutScratch& scratch);
RunLayout LayOutRun(std::span<const char32_t> logical, char32_t before, char32_t after);

// The reading order of a run shown as `shown` (left to right, paired signs
// as drawn): the characters as written (paired signs mirrored where they
// stand at an odd level) and, for each, its index in `shown`. Nothing when
// no order shows the run so without directional marks.
struct RunReading {
  std::u32string logical;
  std::vector<std::uint32_t> from;
  RunLayout layout;
};

std::optional<RunReading> ReadRun(std::span<const char32_t> shown, char32_t before, char32_t after,
                                  LayoutScratch& scratch);
std::optional<RunReading> ReadRun(std::span<const char32_t> shown, char32_t before, char32_t after);

}  // namespace quvex
