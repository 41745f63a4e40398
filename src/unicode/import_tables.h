// What the import knows of each character, in a table built once, and the
// classes its quick ways sort runs by: shared by the exact rule, the quick
// way and the long-line pieces.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/cp1256.h"
#include "bidi/bidi.h"
#include "legacy/normalize.h"
#include "textentry/joining.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace quvex {

struct ImportEntry {
  ImportKind kind = ImportKind::Missing;
  std::uint8_t value = 0;  // the letter, or the glyph
  Bidi cls = Bidi::ON;     // the character's bidirectional class
};

namespace glyph_import {

using Kind = ImportKind;
using Entry = ImportEntry;

inline constexpr char32_t kLow = 0x0700;  // ASCII to the end of the Arabic block

struct ImportTable {
  std::array<Entry, kLow> low{};
  std::vector<std::pair<char32_t, Entry>> high;  // sorted by code point
};

// Where a character without a glyph stands: a letter or a number of another
// script keeps its place and order; a separator, a control or a mark is the
// question mark it becomes, and lays out as one.
inline Bidi MissingClass(char32_t cp) {
  const Bidi c = BidiClassOf(cp);
  return c == Bidi::L || c == Bidi::R || c == Bidi::AL || c == Bidi::EN || c == Bidi::AN ? c
                                                                                         : Bidi::ON;
}

inline ImportTable BuildTable() {
  ImportTable t;
  const auto set = [&](char32_t cp, Entry e) {
    if (cp < kLow) {
      t.low[cp] = e;
    } else {
      t.high.emplace_back(cp, e);
    }
  };
  // The signs the fonts draw at bytes no table claims come back there; every
  // other character of those bytes has no glyph (letters of other scripts,
  // controls) and stays Missing.
  for (const SignGlyph& s : kPassThroughSigns) set(s.unicode[0], {Kind::Sign, s.code});
  // A tab is white space in a line.
  set(U'\t', {Kind::Sign, kSpace});
  // Arabic combining marks: the encoding cannot place them.
  for (char32_t m = 0x0610; m <= 0x061A; ++m) set(m, {Kind::Mark, 0});
  for (char32_t m = 0x064B; m <= 0x065F; ++m) set(m, {Kind::Mark, 0});
  set(0x0670, {Kind::Mark, 0});
  for (char32_t m = 0x06D6; m <= 0x06ED; ++m) {
    if (m != 0x06DD && m != 0x06DE && m != 0x06E5 && m != 0x06E6 && m != 0x06E9) {
      set(m, {Kind::Mark, 0});
    }
  }
  for (std::size_t row = 0; row < kLetterForms.size(); ++row) {
    const LetterForms& f = kLetterForms[row];
    const Entry letter{Kind::Letter, static_cast<std::uint8_t>(row)};
    if (f.unicode.size() == 1) set(f.unicode[0], letter);
    if (f.joined.size() == 1) set(f.joined[0], letter);
  }
  for (const SignGlyph& s : kNonLetterGlyphs) {
    const char32_t c = s.unicode[0];
    // Paired signs take their glyph from the level they stand at.
    set(c, MirrorOf(c) != c ? Entry{Kind::Paired, 0} : Entry{Kind::Sign, s.code});
  }
  // HAMZA on its own joins nothing: its letter row's glyphs are those of
  // YEH WITH HAMZA ABOVE when joined.
  set(FormsOf(Letter::Hamza).unicode[0], {Kind::Sign, FormsOf(Letter::Hamza).isolated});
  // The spellings real text carries.
  const auto letter = [](Letter l) { return Entry{Kind::Letter, static_cast<std::uint8_t>(l)}; };
  const auto glyph = [](Glyph g) { return Entry{Kind::Sign, g}; };
  set(0x0643, letter(Letter::Keheh));     // ARABIC LETTER KAF
  set(0x064A, letter(Letter::FarsiYeh));  // ARABIC LETTER YEH
  set(0x0649, letter(Letter::FarsiYeh));  // ARABIC LETTER ALEF MAKSURA
  set(0x06BE, letter(Letter::Heh));       // HEH DOACHASHMEE, as Sorani writes H
  // The other spellings of a letter of its own (TEH MARBUTA for AE, the
  // WAW-like letters for OE ...), as the normalisation writes them.
  for (const auto& [from, to] : LetterSpellings()) {
    if (from < kLow && to < kLow && t.low[to].kind == Kind::Letter) set(from, t.low[to]);
  }
  // What is normalised with its neighbours (a letter and a combining V, the
  // zero-width space) leaves the quick way: each line that holds one is
  // normalised first.
  for (char32_t c = 0; c < kLow; ++c) {
    if (NormalizedWithNeighbours(c)) set(c, {Kind::Drop, 0});
  }
  set(U',', glyph(0x2C));
  set(U';', glyph(0x3B));
  set(U'?', glyph(0x3F));
  set(0x066A, glyph(0x25));  // ARABIC PERCENT SIGN
  set(0x066B, glyph(0x2E));  // ARABIC DECIMAL SEPARATOR
  set(0x066C, glyph(0x2C));  // ARABIC THOUSANDS SEPARATOR
  for (char32_t d = 0; d < 10; ++d) {
    set(0x0660 + d, glyph(static_cast<Glyph>('0' + d)));  // ARABIC-INDIC DIGITS
    set(0x06F0 + d, glyph(static_cast<Glyph>('0' + d)));  // EXTENDED ARABIC-INDIC DIGITS
  }
  for (const char32_t space :
       {U'\u00A0', U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006',
        U'\u2007', U'\u2008', U'\u2009', U'\u200A', U'\u202F', U'\u205F', U'\u3000'}) {
    set(space, glyph(kSpace));
  }
  set(0x200C, glyph(kNonJoiner));
  // Invisible formatting: it steers the layout and leaves no glyph.
  for (const char32_t f :
       {U'\u00AD', U'\u061C', U'\u200D', U'\u200E', U'\u200F', U'\u202A', U'\u202B', U'\u202C',
        U'\u202D', U'\u202E', U'\u2066', U'\u2067', U'\u2068', U'\u2069', U'\uFEFF'}) {
    set(f, {Kind::Drop, 0});
  }
  for (char32_t cp = 0; cp < kLow; ++cp) {
    t.low[cp].cls = t.low[cp].kind == Kind::Missing ? MissingClass(cp) : BidiClassOf(cp);
  }
  t.low[U'\t'].cls = Bidi::WS;  // it is written as a space and read back as one
  for (auto& [cp, e] : t.high) e.cls = BidiClassOf(cp);
  std::sort(t.high.begin(), t.high.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The last setting of a code point wins.
  std::vector<std::pair<char32_t, Entry>> unique;
  for (auto it = t.high.rbegin(); it != t.high.rend(); ++it) {
    if (unique.empty() || unique.back().first != it->first) unique.push_back(*it);
  }
  std::reverse(unique.begin(), unique.end());
  t.high = std::move(unique);
  return t;
}

inline const ImportTable kTable = BuildTable();

inline constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

inline constexpr ImportEntry kZwnjEntry{ImportKind::Sign, kNonJoiner, Bidi::BN};

inline Entry Lookup(char32_t cp) {
  if (cp < kLow) return kTable.low[cp];
  const auto it = std::lower_bound(kTable.high.begin(), kTable.high.end(), cp,
                                   [](const auto& e, char32_t c) { return e.first < c; });
  if (it != kTable.high.end() && it->first == cp) return it->second;
  return {Kind::Missing, 0, MissingClass(cp)};
}

inline const ucd::PresentationForm* PresentationFormOf(char32_t cp) {
  if (cp < 0xFB50 || cp > 0xFEFF) return nullptr;
  const auto& forms = ucd::kPresentationForms;
  const auto it =
      std::lower_bound(forms.begin(), forms.end(), cp,
                       [](const ucd::PresentationForm& f, char32_t c) { return f.cp < c; });
  return it != forms.end() && it->cp == cp ? &*it : nullptr;
}

constexpr bool IsHehSpelling(char32_t cp) {
  return cp == 0x0647 || cp == 0x06BE;
}

// The glyph that shows a paired sign's shape.
inline Glyph PairedGlyph(char32_t shown) {
  for (const Glyph g : {Glyph{0x28}, Glyph{0x29}, Glyph{0x3C}, Glyph{0x3E}}) {
    if (kShownTable[g].shown[0] == shown) return g;
  }
  return 0x3F;
}

// Classes that the quick ways leave to the full algorithm.
inline constexpr std::uint32_t kFull =
    (1u << static_cast<int>(Bidi::B)) | (1u << static_cast<int>(Bidi::LRE)) |
    (1u << static_cast<int>(Bidi::LRO)) | (1u << static_cast<int>(Bidi::RLE)) |
    (1u << static_cast<int>(Bidi::RLO)) | (1u << static_cast<int>(Bidi::PDF)) |
    (1u << static_cast<int>(Bidi::LRI)) | (1u << static_cast<int>(Bidi::RLI)) |
    (1u << static_cast<int>(Bidi::FSI)) | (1u << static_cast<int>(Bidi::PDI));

// What the layout raises above the paragraph's level: numbers and letters
// of either direction other than Arabic ones.
constexpr bool IsSeedClass(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN || c == Bidi::L || c == Bidi::R;
}

constexpr std::uint32_t Bit(Bidi c) {
  return 1u << static_cast<int>(c);
}

inline constexpr std::uint32_t kSeedClasses =
    Bit(Bidi::EN) | Bit(Bidi::AN) | Bit(Bidi::L) | Bit(Bidi::R);

// The classes of a run that the number rule alone lays out.
inline constexpr std::uint32_t kPlainClasses = Bit(Bidi::EN) | Bit(Bidi::AN) | Bit(Bidi::CS) |
                                               Bit(Bidi::ES) | Bit(Bidi::ET) | Bit(Bidi::WS) |
                                               Bit(Bidi::ON);

}  // namespace glyph_import
}  // namespace quvex
