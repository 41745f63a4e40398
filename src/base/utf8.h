// UTF-8 and UTF-16, as text leaves the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quvex {

// Appends one code point (U+0000 .. U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Appends code points as UTF-8.
void AppendUtf8(std::string& out, std::u32string_view text);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Code points to UTF-8.
std::string ToUtf8(std::u32string_view text);

// UTF-8 to UTF-16; each byte that is not well-formed UTF-8 becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

// Appends the code points of well-formed UTF-8 to `out`. Returns the offset
// of the first byte that is not well-formed UTF-8 (an overlong form, a
// surrogate, a code point beyond U+10FFFF, a cut sequence), or npos; the
// code points before it are appended.
std::size_t DecodeUtf8(std::string_view in, std::u32string& out);

}  // namespace quvex
