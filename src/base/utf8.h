// UTF-8 and UTF-16, as text leaves the program.
#pragma once

#include <string>
#include <string_view>

namespace quvex {

// Appends one code point (U+0000 .. U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace quvex
