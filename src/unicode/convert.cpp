#include "unicode/convert.h"

#include <algorithm>
#include <cstdint>

#include "unicode/cp1256.h"

namespace quvex {
namespace {

constexpr std::size_t CountEntries(const auto& rows) {
  std::size_t n = 0;
  for (const auto& r : rows) n += r.count;
  return n;
}
static_assert(CountEntries(kSignGlyphs) == 26);
static_assert(CountEntries(kCodeTable) == 126);

// What one glyph byte becomes, in visual order.
struct Converted {
  char16_t text[2];
  std::uint8_t length;
};

std::array<Converted, 256> BuildByteTable() {
  std::array<Converted, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    Converted& out = table[byte];
    out = {{DecodeCp1256(byte), 0}, 1};  // not in any table: passes through
    bool found = false;
    for (const SignRow& row : kSignGlyphs) {
      for (std::size_t i = 0; i < row.count && !found; ++i) {
        if (row.glyphs[i] != byte) continue;
        out.length = static_cast<std::uint8_t>(row.text.size());
        for (std::size_t c = 0; c < row.text.size(); ++c) out.text[c] = row.text[c];
        found = true;
      }
    }
    for (const CodeRow& row : kCodeTable) {
      for (std::size_t i = 0; i < row.count && !found; ++i) {
        if (row.glyphs[i] != byte) continue;
        out.length = static_cast<std::uint8_t>(row.cp1256.size());
        for (std::size_t c = 0; c < row.cp1256.size(); ++c) {
          out.text[c] = DecodeCp1256(static_cast<std::uint8_t>(row.cp1256[c]));
        }
        found = true;
      }
    }
  }
  // AE is exported as the letter modern Kurdish text uses.
  for (const Glyph ae : {Glyph{0xED}, Glyph{0xEE}}) table[ae] = {{kArabicLetterAe, 0}, 1};
  return table;
}

const std::array<Converted, 256>& ByteTable() {
  static const std::array<Converted, 256> table = BuildByteTable();
  return table;
}

constexpr bool IsHeh(std::uint8_t g) { return g >= 0xBD && g <= 0xC0; }

constexpr bool IsDecimal(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Only these bytes give characters that can make up an integer literal in the
// export (digits, signs, the dollar sign); other words need no number test.
constexpr std::array<bool, 256> MakeNumberish() {
  std::array<bool, 256> t{};
  for (int b = '0'; b <= '9'; ++b) t[static_cast<std::size_t>(b)] = true;
  t['+'] = t['-'] = t['$'] = true;
  return t;
}
constexpr std::array<bool, 256> kNumberish = MakeNumberish();

// A word written reversed at [begin, end) goes back to its own order if it is
// a number.
void RestoreNumber(char16_t* begin, char16_t* end) {
  std::reverse(begin, end);
  if (!IsNumber(std::u16string_view(begin, static_cast<std::size_t>(end - begin)))) {
    std::reverse(begin, end);
  }
}

bool StartsLegacyAe(std::string_view glyphs, std::size_t i) {
  return static_cast<std::uint8_t>(glyphs[i]) == kNonJoiner && i + 1 < glyphs.size() &&
         IsHeh(static_cast<std::uint8_t>(glyphs[i + 1]));
}

}  // namespace

std::u16string ConvertToUnicode(std::string_view glyphs) {
  const auto& table = ByteTable();
  std::size_t length = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (StartsLegacyAe(glyphs, i)) {
      ++length;
      ++i;
    } else {
      length += table[static_cast<std::uint8_t>(glyphs[i])].length;
    }
  }
  // Written from the back: the text comes out reversed, which is logical order
  // for everything but numbers; those are turned back word by word.
  std::u16string text(length, u'\0');
  char16_t* pos = text.data() + length;
  char16_t* wordEnd = pos;
  bool numberish = true;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(glyphs[i]);
    if (byte == kSpace) {
      if (numberish && pos != wordEnd) RestoreNumber(pos, wordEnd);
      *--pos = u' ';
      wordEnd = pos;
      numberish = true;
    } else if (StartsLegacyAe(glyphs, i)) {
      // HEH followed by the non-joiner (which stands left of it) is AE.
      *--pos = kArabicLetterAe;
      numberish = false;
      ++i;
    } else {
      const Converted& c = table[byte];
      if (c.length == 2) {
        pos -= 2;
        pos[0] = c.text[1];
        pos[1] = c.text[0];
      } else {
        *--pos = c.text[0];
      }
      numberish = numberish && kNumberish[byte];
    }
  }
  if (numberish && pos != wordEnd) RestoreNumber(pos, wordEnd);
  return text;
}

void ReverseWordsInPlace(std::u16string& text) {
  // Number words are turned first, so that turning the whole text puts every
  // word at its mirrored place and leaves only the numbers in their own order.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == std::u16string::npos) end = text.size();
    if (IsNumber(std::u16string_view(text).substr(start, end - start))) {
      std::reverse(text.begin() + static_cast<std::ptrdiff_t>(start),
                   text.begin() + static_cast<std::ptrdiff_t>(end));
    }
    start = end + 1;
  }
  std::reverse(text.begin(), text.end());
}

std::u16string ReverseWords(std::u16string_view text) {
  std::u16string out(text);
  ReverseWordsInPlace(out);
  return out;
}

bool IsNumber(std::u16string_view word) {
  if (word.empty()) return false;
  std::size_t pos = 0;
  bool hex = false;
  if (word[0] == u'$' || word[0] == u'x' || word[0] == u'X') {
    hex = true;
    pos = 1;
  } else if (word.size() >= 2 && word[0] == u'0' && (word[1] == u'x' || word[1] == u'X')) {
    hex = true;
    pos = 2;
  }
  if (hex) {
    if (pos == word.size()) return false;
    std::uint64_t value = 0;
    for (; pos < word.size(); ++pos) {
      const int d = HexValue(word[pos]);
      if (d < 0) return false;
      value = value * 16 + static_cast<std::uint64_t>(d);
      if (value > 0xFFFFFFFFu) return false;
    }
    return true;
  }
  bool negative = false;
  if (word[0] == u'+' || word[0] == u'-') {
    negative = word[0] == u'-';
    pos = 1;
  }
  if (pos == word.size()) return false;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (; pos < word.size(); ++pos) {
    if (!IsDecimal(word[pos])) return false;
    value = value * 10 + static_cast<std::uint64_t>(word[pos] - u'0');
    if (value > limit) return false;
  }
  return true;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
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
  return out;
}

}  // namespace quvex
