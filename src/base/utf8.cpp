/*
 * Converts UTF-32 and UTF-16 to UTF-8, and UTF-8 to UTF-16. The encoders pick one to four bytes by
 * the code point's range alone. The UTF-16 reader joins surrogate pairs first. DecodeUtf8 is the
 * strict decoder: it stops at the first malformed byte and reports where it is. ToUtf16 builds on
 * it, putting U+FFFD in place of each bad byte.
 */
#include "base/utf8.h"

namespace quvex {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf8(std::string& out, std::u32string_view text) {
  const std::size_t start = out.size();
  // Sizes the output for the worst case of four bytes per code point and writes through a raw
  // pointer. The resize after the loop trims it to what was written.
  out.resize(start + 4 * text.size());
  auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
  for (const char32_t cp : text) {
    if (cp < 0x80) {
      *p++ = static_cast<unsigned char>(cp);
    } else if (cp < 0x800) {
      *p++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *p++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(reinterpret_cast<char*>(p) - out.data()));
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Appends the code points it could decode and returns the index of the first malformed byte, or
// npos when the whole input was valid.
std::size_t DecodeUtf8(std::string_view in, std::u32string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  // At most one code point per byte: written through a pointer.
  const std::size_t start = out.size();
  out.resize(start + n);
  char32_t* o = out.data() + start;
  // Every exit trims out to the code points actually written.
  const auto done = [&](std::size_t result) {
    out.resize(static_cast<std::size_t>(o - out.data()));
    return result;
  };
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      *o++ = b;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above only values past 0x10FFFF. These
    // bytes and stray continuation bytes fail here.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1Fu;
      least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0Fu;
      least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07u;
      least = 0x10000;
    } else {
      return done(i);
    }
    // A sequence cut off by the end of the input fails at its lead byte.
    if (i + length > n) return done(i);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char c = p[i + k];
      if ((c & 0xC0) != 0x80) return done(i);
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past 0x10FFFF and
    // encoded surrogates.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return done(i);
    *o++ = cp;
    i += length;
  }
  return done(std::string_view::npos);
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::u32string cps;
  while (!utf8.empty()) {
    cps.clear();
    const std::size_t bad = DecodeUtf8(utf8, cps);
    for (const char32_t cp : cps) {
      // Splits the code point into a surrogate pair: 0x1F600 gives D83D, then DE00.
      if (cp >= 0x10000) {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      } else {
        out.push_back(static_cast<char16_t>(cp));
      }
    }
    if (bad == std::string_view::npos) break;
    // Each malformed byte becomes one U+FFFD, and decoding resumes just after it.
    out.push_back(u'\uFFFD');
    utf8.remove_prefix(bad + 1);
  }
  return out;
}

}  // namespace quvex
