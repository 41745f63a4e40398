// What the export knows of each glyph byte, in tables built once: shared by
// the exact rule, the quick way and the long-line pieces.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/utf8.h"
#include "bidi/bidi.h"
#include "textentry/glyph_chars.h"
#include "unicode/convert.h"

namespace quvex::glyph_export {

constexpr bool IsStrongRtl(Bidi c) {
  return c == Bidi::AL || c == Bidi::R;
}

// Characters that always stand at a higher level in a right-to-left
// paragraph: numbers and left-to-right letters.
constexpr bool IsSeed(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN || c == Bidi::L;
}

constexpr bool IsParenthesis(char32_t c) {
  return c == U'(' || c == U')';
}

constexpr bool IsMark(char32_t c) {
  return c == kLrm || c == kRlm || c == kAlm;
}

// What a character adds to the key of a run's shape beside its class (see
// Cluster): which paired sign it is, as pairs are made by sign; and whether it
// is a directional mark, as the check of a reading passes over marks.
inline char32_t KeyExtra(char32_t c) {
  if (MirrorOf(c) != c) return 0x100 + c;
  if (IsMark(c)) return 0x110000 + c;
  return 0;
}

// Each glyph's shown characters with their bidirectional classes.
struct GlyphClasses {
  std::array<Bidi, 2> cls{};
};

inline std::array<GlyphClasses, 256> MakeClassTable() {
  std::array<GlyphClasses, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    for (std::size_t k = 0; k < kShownTable[b].length; ++k) {
      t[b].cls[k] = BidiClassOf(kShownTable[b].shown[k]);
    }
  }
  return t;
}

inline const std::array<GlyphClasses, 256>& ClassTable() {
  static const std::array<GlyphClasses, 256> table = MakeClassTable();
  return table;
}

// What the quick path needs of each glyph byte: its text in logical order
// and as shown, as UTF-8, and what part it plays in the line.
struct QuickGlyph {
  std::array<char, 8> logical{};  // the export text, reversed from the shown order
  std::uint8_t logicalLength = 0;
  std::array<char, 8> shown{};  // a one-character glyph as shown (for islands)
  std::uint8_t shownLength = 0;
  bool anchor = false;  // shows strong right-to-left characters only
  bool arabic = false;  // an Arabic letter: numbers after it are Arabic numbers
  bool digit = false;
  bool separator = false;   // a common separator (CS)
  bool european = false;    // a European separator (ES)
  bool terminator = false;  // a European terminator (ET)
  bool plain = false;       // binds nothing: white space or a neutral that is not paired
  bool quick = false;       // the quick path knows it at all
  // The same as bits, to be gathered over a run in one pass.
  std::uint8_t flags = 0;
  Bidi firstClass = Bidi::ON;  // of the first and last character shown
  Bidi lastClass = Bidi::ON;
  char32_t keyExtra = 0;  // see KeyExtra
};

// A letter (an anchor), or a space: a stretch of them is copied as it
// comes.
inline constexpr std::uint8_t kStretch = 1;
inline constexpr std::uint8_t kDigit = 2;
// Of one character that no rule but the numbers' can raise: a digit, a
// separator, a terminator, white space or another neutral, paired or not.
inline constexpr std::uint8_t kNumberPart = 4;
inline constexpr std::uint8_t kKnown = 8;     // `quick`
inline constexpr std::uint8_t kOneChar = 16;  // shows one character, and ends no paragraph
inline constexpr std::uint8_t kParenthesis = 32;
inline constexpr std::uint8_t kParagraphEnd = 64;  // a paragraph separator

inline std::array<QuickGlyph, 256> MakeQuickTable() {
  std::array<QuickGlyph, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    const GlyphChars& g = kShownTable[b];
    QuickGlyph& q = t[b];
    std::string logical;
    for (std::size_t k = g.length; k-- > 0;) AppendUtf8(logical, MirrorOf(g.shown[k]));
    std::copy(logical.begin(), logical.end(), q.logical.begin());
    q.logicalLength = static_cast<std::uint8_t>(logical.size());
    std::string shown;
    AppendUtf8(shown, g.shown[0]);
    std::copy(shown.begin(), shown.end(), q.shown.begin());
    q.shownLength = static_cast<std::uint8_t>(shown.size());
    const Bidi first = BidiClassOf(g.shown[0]);
    const Bidi last = BidiClassOf(g.shown[g.length - 1]);
    q.anchor = IsStrongRtl(first) && IsStrongRtl(last);
    q.arabic = first == Bidi::AL;
    if (g.length != 1) {
      q.quick = q.anchor;
      continue;
    }
    q.digit = first == Bidi::EN;
    q.separator = first == Bidi::CS;
    q.european = first == Bidi::ES;
    q.terminator = first == Bidi::ET;
    q.plain = first == Bidi::WS || (first == Bidi::ON && MirrorOf(g.shown[0]) == g.shown[0]);
    q.quick = q.anchor || q.digit || q.separator || q.european || q.plain || first == Bidi::ON ||
              first == Bidi::ET || first == Bidi::BN || first == Bidi::NSM || first == Bidi::S;
  }
  for (std::size_t b = 0; b < 256; ++b) {
    const GlyphChars& g = kShownTable[b];
    QuickGlyph& q = t[b];
    q.firstClass = BidiClassOf(g.shown[0]);
    q.lastClass = BidiClassOf(g.shown[g.length - 1]);
    if (q.anchor || b == kSpace) q.flags |= kStretch;
    if (q.digit) q.flags |= kDigit;
    if (g.length == 1 && (q.digit || q.separator || q.european || q.terminator ||
                          q.firstClass == Bidi::WS || q.firstClass == Bidi::ON)) {
      q.flags |= kNumberPart;
    }
    if (q.quick) q.flags |= kKnown;
    if (g.length == 1 && q.firstClass != Bidi::B) q.flags |= kOneChar;
    if (g.length == 1 && IsParenthesis(g.shown[0])) q.flags |= kParenthesis;
    if (q.firstClass == Bidi::B) q.flags |= kParagraphEnd;
    q.keyExtra = KeyExtra(g.shown[0]);
  }
  return t;
}

inline const std::array<QuickGlyph, 256>& QuickTable() {
  static const std::array<QuickGlyph, 256> table = MakeQuickTable();
  return table;
}

// A glyph of a stretch in one word: its logical text in the low six bytes,
// the text's length in the seventh, zero for a glyph that is no part of a
// stretch. A stretch is most of any text, and this table is 2 KiB.
inline std::array<std::uint64_t, 256> MakeStretchTable() {
  std::array<std::uint64_t, 256> t{};
  const auto& table = QuickTable();
  for (std::size_t b = 0; b < 256; ++b) {
    const QuickGlyph& q = table[b];
    // Two characters of the Basic Multilingual Plane take at most six bytes.
    if ((q.flags & kStretch) == 0) continue;
    std::uint64_t word = 0;
    std::memcpy(&word, q.logical.data(), q.logicalLength);
    t[b] = word | (static_cast<std::uint64_t>(q.logicalLength) << 48);
  }
  return t;
}

// Each byte's flags alone, for passes over a whole line.
inline std::array<std::uint8_t, 256> MakeFlagTable() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) t[b] = QuickTable()[b].flags;
  return t;
}

inline const std::array<std::uint8_t, 256>& FlagTable() {
  static const std::array<std::uint8_t, 256> table = MakeFlagTable();
  return table;
}

inline const std::array<std::uint64_t, 256>& StretchTable() {
  static const std::array<std::uint64_t, 256> table = MakeStretchTable();
  return table;
}

// Whether the glyph at `i` is a non-joiner that makes the HEH right of it AE.
inline bool IsAe(const std::uint8_t* g, std::size_t n, std::size_t i) {
  return g[i] == kNonJoiner && i + 1 < n && IsHehGlyph(g[i + 1]);
}

// Appends UTF-8 through a pointer: the caller has made room.
inline char* Put(char* p, const char* text, std::size_t length) {
  std::memcpy(p, text, 8);  // the table entries are padded to 8 bytes
  return p + length;
}

}  // namespace quvex::glyph_export
