// The legacy 8-bit glyph encoding of the companion fonts: one byte is one glyph,
// and every Arabic-script letter has one code per contextual form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quvex {

using Glyph = std::uint8_t;

// Glyph codes in visual order: byte 0 is drawn leftmost, so Arabic-script words
// stand reversed and runs of digits stand in reading order.
using GlyphString = std::string;

inline GlyphString Glyphs(std::initializer_list<int> codes) {
  GlyphString s;
  s.reserve(codes.size());
  for (int c : codes) s.push_back(static_cast<char>(static_cast<unsigned char>(c)));
  return s;
}

// clang-format off
enum class Letter : std::uint8_t {
  Hamza, AlefMadda, AlefHamza, Alef, Beh, Teh, Theh, Jeem, Hah, Khah, Dal, Thal, Reh, Zain,
  Seen, Sheen, Sad, Dad, Tah, Zah, Ain, Ghain, Tatweel, Feh, Qaf, Lam, LamAlef, Meem, Noon,
  Heh, Ae, Waw, Peh, Tcheh, RehSmallV, Jeh, Veh, Keheh, Gaf, LamSmallV, LamSmallVAlef, Oe,
  FarsiYeh, YehSmallV,
};
// clang-format on
inline constexpr std::size_t kLetterCount = 44;

enum class Form : std::uint8_t { Isolated, Final, Medial, Initial };

struct LetterForms {
  Letter letter;
  std::u16string_view unicode;  // the letter in logical order, as the export writes it
  std::u16string_view joined;   // when its joined forms write another letter, that one
  Glyph isolated, final, medial, initial;

  constexpr Glyph FormGlyph(Form f) const {
    return f == Form::Isolated ? isolated
           : f == Form::Final  ? final
           : f == Form::Medial ? medial
                               : initial;
  }
  constexpr std::u16string_view Text(Form f) const {
    return f != Form::Isolated && !joined.empty() ? joined : unicode;
  }
};

// The letter-form table. Every glyph code belongs to exactly one row. AE is
// written as U+06D5, the letter modern Kurdish text uses (the legacy spelling
// HEH + non-joiner imports as AE too).
//
// fonts/encoding.py reads the rows between the two glyph-table markers: keep
// one row per line, in this form.
// clang-format off
// glyph-table letters begin
inline constexpr std::array<LetterForms, kLetterCount> kLetterForms{{
    {Letter::Hamza,         u"\u0621",       u"\u0626", 0x45, 0x46, 0x46, 0x47},  // HAMZA (joined: YEH WITH HAMZA ABOVE)
    {Letter::AlefMadda,     u"\u0622",       u"",       0x41, 0x42, 0x42, 0x41},  // ALEF WITH MADDA ABOVE
    {Letter::AlefHamza,     u"\u0623",       u"",       0x43, 0x44, 0x44, 0x43},  // ALEF WITH HAMZA ABOVE
    {Letter::Alef,          u"\u0627",       u"",       0x48, 0x49, 0x49, 0x48},  // ALEF
    {Letter::Beh,           u"\u0628",       u"",       0x4A, 0x4B, 0x4C, 0x4D},  // BEH
    {Letter::Teh,           u"\u062A",       u"",       0x52, 0x53, 0x54, 0x55},  // TEH
    {Letter::Theh,          u"\u062B",       u"",       0x56, 0x57, 0x58, 0x59},  // THEH
    {Letter::Jeem,          u"\u062C",       u"",       0x5A, 0x5B, 0x5C, 0x5D},  // JEEM
    {Letter::Hah,           u"\u062D",       u"",       0x62, 0x63, 0x64, 0x65},  // HAH
    {Letter::Khah,          u"\u062E",       u"",       0x66, 0x67, 0x68, 0x69},  // KHAH
    {Letter::Dal,           u"\u062F",       u"",       0x6A, 0x6B, 0x6B, 0x6A},  // DAL
    {Letter::Thal,          u"\u0630",       u"",       0x6C, 0x6D, 0x6D, 0x6C},  // THAL
    {Letter::Reh,           u"\u0631",       u"",       0x6E, 0x6F, 0x6F, 0x6E},  // REH
    {Letter::Zain,          u"\u0632",       u"",       0x70, 0x71, 0x71, 0x70},  // ZAIN
    {Letter::Seen,          u"\u0633",       u"",       0x74, 0x75, 0x76, 0x77},  // SEEN
    {Letter::Sheen,         u"\u0634",       u"",       0x78, 0x79, 0x7A, 0x7B},  // SHEEN
    {Letter::Sad,           u"\u0635",       u"",       0x7C, 0x7D, 0x7E, 0x82},  // SAD
    {Letter::Dad,           u"\u0636",       u"",       0x83, 0x84, 0x85, 0x86},  // DAD
    {Letter::Tah,           u"\u0637",       u"",       0x87, 0x88, 0x89, 0x8A},  // TAH
    {Letter::Zah,           u"\u0638",       u"",       0x8B, 0x8C, 0xCA, 0xCB},  // ZAH
    {Letter::Ain,           u"\u0639",       u"",       0xCC, 0xCD, 0x95, 0x96},  // AIN
    {Letter::Ghain,         u"\u063A",       u"",       0x97, 0x98, 0x99, 0x9A},  // GHAIN
    {Letter::Tatweel,       u"\u0640",       u"",       0x40, 0x40, 0x40, 0x40},  // TATWEEL
    {Letter::Feh,           u"\u0641",       u"",       0x9B, 0x9C, 0x9F, 0xCE},  // FEH
    {Letter::Qaf,           u"\u0642",       u"",       0xA1, 0xA2, 0xA3, 0xA4},  // QAF
    {Letter::Lam,           u"\u0644",       u"",       0xCF, 0xAE, 0xB1, 0xB2},  // LAM
    {Letter::LamAlef,       u"\u0644\u0627", u"",       0xAF, 0xB0, 0xB0, 0xAF},  // LAM-ALEF ligature
    {Letter::Meem,          u"\u0645",       u"",       0xB3, 0xB4, 0xB5, 0xB6},  // MEEM
    {Letter::Noon,          u"\u0646",       u"",       0xB7, 0xB8, 0xB9, 0xBA},  // NOON
    {Letter::Heh,           u"\u0647",       u"",       0xBD, 0xBE, 0xBF, 0xC0},  // HEH
    {Letter::Ae,            u"\u06D5",       u"",       0xED, 0xEE, 0xEE, 0xED},  // AE
    {Letter::Waw,           u"\u0648",       u"",       0xBB, 0xBC, 0xBC, 0xBB},  // WAW
    {Letter::Peh,           u"\u067E",       u"",       0x4E, 0x4F, 0x50, 0x51},  // PEH
    {Letter::Tcheh,         u"\u0686",       u"",       0x5E, 0x5F, 0x60, 0x61},  // TCHEH
    {Letter::RehSmallV,     u"\u0695",       u"",       0xE0, 0xE1, 0xE1, 0xE0},  // REH WITH SMALL V BELOW
    {Letter::Jeh,           u"\u0698",       u"",       0x72, 0x73, 0x73, 0x72},  // JEH
    {Letter::Veh,           u"\u06A4",       u"",       0xD0, 0xD1, 0xD2, 0xD3},  // VEH
    {Letter::Keheh,         u"\u06A9",       u"",       0xA5, 0xA6, 0xA7, 0xA8},  // KEHEH
    {Letter::Gaf,           u"\u06AF",       u"",       0xA9, 0xAA, 0xAB, 0xAC},  // GAF
    {Letter::LamSmallV,     u"\u06B5",       u"",       0xD4, 0xD5, 0xD8, 0xD9},  // LAM WITH SMALL V
    {Letter::LamSmallVAlef, u"\u06B5\u0627", u"",       0xD6, 0xD7, 0xD7, 0xD6},  // LAM WITH SMALL V-ALEF ligature
    {Letter::Oe,            u"\u06C6",       u"",       0xDE, 0xDF, 0xDF, 0xDE},  // OE
    {Letter::FarsiYeh,      u"\u06CC",       u"",       0xC1, 0xC2, 0xC3, 0xC4},  // FARSI YEH
    {Letter::YehSmallV,     u"\u06CE",       u"",       0xDA, 0xDB, 0xDC, 0xDD},  // YEH WITH SMALL V
}};
// glyph-table letters end
// clang-format on

constexpr const LetterForms& FormsOf(Letter l) {
  return kLetterForms[static_cast<std::size_t>(l)];
}

// A form of HEH: with the non-joiner mark left of it, it is AE.
constexpr bool IsHehGlyph(Glyph g) {
  const LetterForms& h = FormsOf(Letter::Heh);
  return g == h.isolated || g == h.final || g == h.medial || g == h.initial;
}

// Codes that only the program's fixed texts (the calendar's names) use: a
// letter drawn in one joined form, though no layout types it.
struct FixedTextGlyph {
  Glyph code;
  Letter letter;
  Form form;
};
// clang-format off
// glyph-table fixed begin
inline constexpr std::array<FixedTextGlyph, 2> kFixedTextGlyphs{{
    {0x24, Letter::Ae,  Form::Final},    // AE joined to the letter before it
    {0xA0, Letter::Feh, Form::Initial},  // FEH joined to the letter after it
}};
// glyph-table fixed end
// clang-format on

// Glyphs that are no letter: space, digits, signs. Parentheses and guillemets
// are written mirrored, as right-to-left text shows them.
struct SignGlyph {
  Glyph code;
  std::u16string_view unicode;
};
// clang-format off
// glyph-table signs begin
inline constexpr std::array<SignGlyph, 30> kNonLetterGlyphs{{
    {0x20, u" "},       // space, the word separator
    {0x23, u"\u200C"},  // non-joiner mark: zero width, stops joining
    {0x30, u"0"}, {0x31, u"1"}, {0x32, u"2"}, {0x33, u"3"}, {0x34, u"4"},  // digits
    {0x35, u"5"}, {0x36, u"6"}, {0x37, u"7"}, {0x38, u"8"}, {0x39, u"9"},  //
    {0x2E, u"."},       // full stop
    {0x21, u"!"},       // exclamation mark
    {0x22, u"\""},      // quotation mark
    {0x25, u"%"},       // percent
    {0x3A, u":"},       // colon
    {0x2A, u"*"},       // asterisk
    {0x2D, u"-"},       // hyphen
    {0x2B, u"+"},       // plus
    {0x3D, u"="},       // equals
    {0x2F, u"/"},       // slash
    {0x2C, u"\u060C"},  // Arabic comma
    {0x3B, u"\u061B"},  // Arabic semicolon
    {0x3F, u"\u061F"},  // Arabic question mark
    {0x28, u")"},       // left parenthesis, mirrored
    {0x29, u"("},       // right parenthesis, mirrored
    {0x3C, u"\u00BB"},  // left guillemet, mirrored
    {0x3E, u"\u00AB"},  // right guillemet, mirrored
    {0xE2, u"\u00E2"},  // the sign on the dollar key of every layout
}};
// glyph-table signs end
// clang-format on

// Bytes that no table gives a meaning and whose Windows-1256 character is a
// sign: the fonts draw that sign there, the import keeps it there and the
// export passes the byte through as that character.
// clang-format off
// glyph-table drawn begin
inline constexpr std::array<SignGlyph, 8> kPassThroughSigns{{
    {0x26, u"&"},       // ampersand
    {0x27, u"'"},       // apostrophe
    {0x80, u"\u20AC"},  // euro sign
    {0x91, u"\u2018"},  // left single quotation mark
    {0x92, u"\u2019"},  // right single quotation mark
    {0x93, u"\u201C"},  // left double quotation mark
    {0x94, u"\u201D"},  // right double quotation mark
    {0xF7, u"\u00F7"},  // division sign
}};
// glyph-table drawn end
// clang-format on

inline constexpr Glyph kSpace = 0x20;
inline constexpr Glyph kNonJoiner = 0x23;  // zero width, stops joining

// clang-format off
// A glyph in it connects to the letter typed after it.
inline constexpr std::array<Glyph, 62> kJoinsForwardSet{
    0x40, 0x46, 0x47, 0x4C, 0x4D, 0x50, 0x51, 0x54, 0x55, 0x58, 0x59, 0x5C, 0x5D, 0x60, 0x61, 0x64,
    0x65, 0x68, 0x69, 0x76, 0x77, 0x7A, 0x7B, 0x7E, 0x82, 0x85, 0x86, 0x87, 0x89, 0x8A, 0x8B, 0x95,
    0x96, 0x99, 0x9A, 0x9F, 0xA0, 0xA3, 0xA4, 0xA7, 0xA8, 0xAB, 0xAC, 0xB1, 0xB2, 0xB5, 0xB6, 0xB9,
    0xBA, 0xBF, 0xC0, 0xC3, 0xC4, 0xCA, 0xCB, 0xCE, 0xD2, 0xD3, 0xD8, 0xD9, 0xDC, 0xDD,
};

// The medial forms of the 28 dual-joining letters.
inline constexpr std::array<Glyph, 28> kMedialSet{
    0x4C, 0x50, 0x54, 0x58, 0x5C, 0x60, 0x64, 0x68, 0x76, 0x7A, 0x7E, 0x85, 0x89, 0x95,
    0x99, 0x9F, 0xA3, 0xA7, 0xAB, 0xB1, 0xB5, 0xB9, 0xBF, 0xC3, 0xCA, 0xD2, 0xD8, 0xDC,
};

// The initial forms of the 28 dual-joining letters, HAMZA initial and 0xA0.
inline constexpr std::array<Glyph, 30> kInitialSet{
    0x47, 0x4D, 0x51, 0x55, 0x59, 0x5D, 0x61, 0x65, 0x69, 0x77, 0x7B, 0x82, 0x86, 0x8A, 0x96,
    0x9A, 0xA0, 0xA4, 0xA8, 0xAC, 0xB2, 0xB6, 0xBA, 0xC0, 0xC4, 0xCB, 0xCE, 0xD3, 0xD9, 0xDD,
};
// clang-format on

// Membership of a glyph in one of the sets above, as a 256-bit map.
class GlyphSet {
 public:
  template <std::size_t N>
  constexpr explicit GlyphSet(const std::array<Glyph, N>& members) {
    for (Glyph g : members) bits_[g >> 6] |= std::uint64_t{1} << (g & 63);
  }
  constexpr bool Contains(Glyph g) const { return (bits_[g >> 6] >> (g & 63)) & 1; }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

inline constexpr GlyphSet kJoinsForward{kJoinsForwardSet};
inline constexpr GlyphSet kMedial{kMedialSet};
inline constexpr GlyphSet kInitial{kInitialSet};

}  // namespace quvex
