// Glyph text to Unicode Kurdish in logical order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textentry/glyph_encoding.h"

namespace quvex {

// Kurdish letters that Windows-1256 lacks, written straight as Unicode. Two-
// character texts are in visual order.
struct SignRow {
  std::array<Glyph, 4> glyphs;
  std::size_t count;
  std::u16string_view text;
};
inline constexpr std::array<SignRow, 8> kSignGlyphs{{
    {{0x9B, 0x9C, 0x9F, 0xCE}, 4, u"\u0641"},  // FEH
    {{0xD0, 0xD1, 0xD2, 0xD3}, 4, u"\u06A4"},  // VEH
    {{0xD4, 0xD5, 0xD8, 0xD9}, 4, u"\u06B5"},  // LAM WITH SMALL V
    {{0xD6, 0xD7}, 2, u"\u0627\u06B5"},        // LAM WITH SMALL V-ALEF
    {{0xDA, 0xDB, 0xDC, 0xDD}, 4, u"\u06CE"},  // YEH WITH SMALL V
    {{0xDE, 0xDF}, 2, u"\u06C6"},              // OE
    {{0xE0, 0xE1}, 2, u"\u0695"},              // REH WITH SMALL V BELOW
    {{0xC1, 0xC2, 0xC3, 0xC4}, 4, u"\u06CC"},  // FARSI YEH
}};

// Every other glyph with a letter or a mirrored sign: its text as Windows-1256
// bytes, two-byte texts in visual order.
struct CodeRow {
  std::array<Glyph, 4> glyphs;
  std::size_t count;
  std::string_view cp1256;
};
inline constexpr std::array<CodeRow, 45> kCodeTable{{
    {{0x40}, 1, "\xDC"},                       // TATWEEL
    {{0x41, 0x42}, 2, "\xC2"},                 // ALEF WITH MADDA ABOVE
    {{0x43, 0x44}, 2, "\xC3"},                 // ALEF WITH HAMZA ABOVE
    {{0x45}, 1, "\xC1"},                       // HAMZA
    {{0x46, 0x47}, 2, "\xC6"},                 // YEH WITH HAMZA ABOVE
    {{0x48, 0x49}, 2, "\xC7"},                 // ALEF
    {{0x4A, 0x4B, 0x4C, 0x4D}, 4, "\xC8"},     // BEH
    {{0x4E, 0x4F, 0x50, 0x51}, 4, "\x81"},     // PEH
    {{0x52, 0x53, 0x54, 0x55}, 4, "\xCA"},     // TEH
    {{0x56, 0x57, 0x58, 0x59}, 4, "\xCB"},     // THEH
    {{0x5A, 0x5B, 0x5C, 0x5D}, 4, "\xCC"},     // JEEM
    {{0x5E, 0x5F, 0x60, 0x61}, 4, "\x8D"},     // TCHEH
    {{0x62, 0x63, 0x64, 0x65}, 4, "\xCD"},     // HAH
    {{0x66, 0x67, 0x68, 0x69}, 4, "\xCE"},     // KHAH
    {{0x6A, 0x6B}, 2, "\xCF"},                 // DAL
    {{0x6C, 0x6D}, 2, "\xD0"},                 // THAL
    {{0x6E, 0x6F}, 2, "\xD1"},                 // REH
    {{0x70, 0x71}, 2, "\xD2"},                 // ZAIN
    {{0x72, 0x73}, 2, "\x8E"},                 // JEH
    {{0x74, 0x75, 0x76, 0x77}, 4, "\xD3"},     // SEEN
    {{0x78, 0x79, 0x7A, 0x7B}, 4, "\xD4"},     // SHEEN
    {{0x7C, 0x7D, 0x7E, 0x82}, 4, "\xD5"},     // SAD
    {{0x83, 0x84, 0x85, 0x86}, 4, "\xD6"},     // DAD
    {{0x87, 0x88, 0x89, 0x8A}, 4, "\xD8"},     // TAH
    {{0x8B, 0x8C, 0xCA, 0xCB}, 4, "\xD9"},     // ZAH
    {{0xCC, 0xCD, 0x95, 0x96}, 4, "\xDA"},     // AIN
    {{0x97, 0x98, 0x99, 0x9A}, 4, "\xDB"},     // GHAIN
    {{0xA1, 0xA2, 0xA3, 0xA4}, 4, "\xDE"},     // QAF
    {{0xA5, 0xA6, 0xA7, 0xA8}, 4, "\x98"},     // KEHEH
    {{0xA9, 0xAA, 0xAB, 0xAC}, 4, "\x90"},     // GAF
    {{0xCF, 0xAE, 0xB1, 0xB2}, 4, "\xE1"},     // LAM
    {{0xAF, 0xB0}, 2, "\xC7\xE1"},             // LAM-ALEF ligature
    {{0xB3, 0xB4, 0xB5, 0xB6}, 4, "\xE3"},     // MEEM
    {{0xB7, 0xB8, 0xB9, 0xBA}, 4, "\xE4"},     // NOON
    {{0xBB, 0xBC}, 2, "\xE6"},                 // WAW
    {{0xBD, 0xBE, 0xBF, 0xC0}, 4, "\xE5"},     // HEH
    {{0xED, 0xEE}, 2, "\x9D\xE5"},             // AE (legacy: HEH, non-joiner)
    {{0x3F}, 1, "\xBF"},                       // Arabic question mark
    {{0x3B}, 1, "\xBA"},                       // Arabic semicolon
    {{0x2C}, 1, "\xA1"},                       // Arabic comma
    {{0x28}, 1, "\x29"},                       // parentheses mirror
    {{0x29}, 1, "\x28"},                       //
    {{0x3E}, 1, "\xAB"},                       // guillemets mirror
    {{0x3C}, 1, "\xBB"},                       //
    {{0x23}, 1, "\x9D"},                       // non-joiner mark
}};

inline constexpr char16_t kArabicLetterAe = u'\u06D5';

// The whole glyph text as Unicode in logical order. AE, whether written with
// its own glyph or as HEH followed by the non-joiner mark, becomes U+06D5.
std::u16string ConvertToUnicode(std::string_view glyphs);

// Visual order to logical order: the text reversed, except that each
// space-delimited word that is an integer literal keeps its own order.
std::u16string ReverseWords(std::u16string_view text);
void ReverseWordsInPlace(std::u16string& text);

// Whether the whole word is an integer literal: decimal with an optional sign
// in the 32-bit signed range, or hexadecimal after $, x, X, 0x or 0X fitting
// in 32 bits.
bool IsNumber(std::u16string_view word);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace quvex
