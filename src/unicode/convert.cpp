#include "unicode/convert.h"

#include <algorithm>
#include <cstdint>

#include "base/integer.h"

namespace quvex {
namespace {

constexpr bool IsHeh(std::uint8_t g) {
  return g >= 0xBD && g <= 0xC0;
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
  const auto& table = kExportTable;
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
      *--pos = FormsOf(Letter::Ae).unicode[0];
      numberish = false;
      ++i;
    } else {
      const ExportText& c = table[byte];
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
  std::string narrow;
  narrow.reserve(word.size());
  for (const char16_t ch : word) {
    if (ch >= 0x80) return false;
    narrow.push_back(static_cast<char>(ch));
  }
  return ParseIntegerLiteral(narrow).has_value();
}

}  // namespace quvex
