#include <cstring>

#include "bidi/number_rule.h"
#include "unicode/convert.h"
#include "unicode/export_tables.h"

// The quick way: a line right to left in one pass straight from the bytes,
// runs of a shape seen before by their recipe; anything else falls back to
// the exact rule.
namespace quvex {

using namespace glyph_export;

void UnicodeExporter::AppendLineUtf8(std::string_view glyphs, std::string& out) {
  // The quick way knows European digits only.
  const bool digits = digits_ == DigitStyle::Kurdish &&
                      glyphs.find_first_of("0123456789") != std::string_view::npos;
  if (!digits && QuickLineUtf8(glyphs, out)) return;
  logical_.clear();
  AppendLine(glyphs, logical_);
  AppendUtf8(out, logical_);
}

bool UnicodeExporter::QuickLineUtf8(std::string_view glyphs, std::string& out) {
  // Right to left in one pass, straight from the bytes: letters as their
  // text; runs between letters either all at the paragraph's level
  // (reversed), numbers with the separators that bind them (kept in their
  // order), or written by the recipe of their shape. Anything else takes the
  // full way.
  const auto& table = QuickTable();
  const auto& stretch = StretchTable();
  const auto* g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
  const std::size_t n = glyphs.size();
  // Each glyph gives at most 8 bytes, or 24 with the marks of a run written
  // the full way; the padding of the last copy too. The buffer only grows,
  // so it is seldom filled with zeros.
  if (quickOut_.size() < 24 * n + 8) quickOut_.resize(24 * n + 8);
  lineParentheses_ = kUnknown;
  char* const first = quickOut_.data();
  char* p = first;
  std::size_t i = n;
  while (i > 0) {
    // A stretch of words, the commonest of all: letters, and the spaces
    // between them, which stand at the paragraph's level.
    const std::size_t stretchEnd = i;
    while (i > 0) {
      const std::uint64_t word = stretch[g[i - 1]];
      if (word == 0) break;
      std::memcpy(p, &word, 8);  // the buffer has room for 8 bytes a glyph
      p += word >> 48;
      --i;
    }
    if (i == 0) break;
    // Spaces next to anything else belong to its run: taken back.
    while (i < stretchEnd && g[i] == kSpace) {
      --p;
      ++i;
    }
    const std::uint8_t b = g[i - 1];
    const QuickGlyph& q = table[b];
    if (IsAe(g, n, i - 1)) {
      // HEH with the non-joiner left of it is AE: the HEH just written
      // becomes AE.
      p -= table[g[i]].logicalLength;
      p = Put(p, "\xDB\x95\0\0\0\0\0", 2);
      --i;
      continue;
    }
    // A run between letters; what it holds, gathered in one pass.
    std::size_t a = i - 1;
    std::uint8_t all = q.flags;
    std::uint8_t any = q.flags;
    while (a > 0 && !table[g[a - 1]].anchor) {
      --a;
      all &= table[g[a]].flags;
      any |= table[g[a]].flags;
    }
    const bool digits = (any & kDigit) != 0;
    if ((all & kKnown) != 0 && !digits) {
      // Only neutrals: reversed, the paired signs mirrored.
      for (std::size_t k = i; k-- > a;)
        p = Put(p, table[g[k]].logical.data(), table[g[k]].logicalLength);
      i = a;
      continue;
    }
    if ((all & kNumberPart) != 0 && NumbersAndNeutrals(g, n, a, i, p)) {
      i = a;
      continue;
    }
    // Signs the rules move: by the recipe of the run's shape, or the full
    // way between its neighbours, which makes the recipe.
    if (((all & kOneChar) == 0 || !RunByRecipe(g, n, a, i, p)) && !HardRun(glyphs, a, i, p)) {
      break;
    }
    i = a;
  }
  if (i > 0) return false;
  out.append(first, static_cast<std::size_t>(p - first));
  return true;
}

bool UnicodeExporter::NumbersAndNeutrals(const std::uint8_t* g, std::size_t n, std::size_t a,
                                         std::size_t i, char*& p) {
  // With no strong character in the run every neutral stands at the
  // paragraph's level, paired signs too (a pair around a number or a letter
  // takes the paragraph's direction, one around neutrals only is a neutral
  // like them): the run is reversed but for its numbers, each with the signs
  // the rules bind to it kept in order.
  const auto& table = QuickTable();
  // Numbers after an Arabic letter are Arabic numbers, which neither a
  // European separator nor a terminator joins.
  const Bidi number = NumberKind(Bidi::EN, i < n && (table[g[i]].arabic || IsAe(g, n, i)));
  const bool terminatorsJoin = TerminatorsJoin(number, Bidi::ON);
  const auto digit = [&](std::size_t k) { return table[g[k]].digit; };
  const auto binds = [&](std::size_t k) {  // a single separator between digits
    const QuickGlyph& c = table[g[k]];
    const Bidi sign = c.separator ? Bidi::CS : (c.european ? Bidi::ES : Bidi::ON);
    return k > a && k + 1 < i && digit(k - 1) && digit(k + 1) &&
           SeparatorJoins(sign, number, number) != Bidi::ON;
  };
  const auto terminator = [&](std::size_t k) { return terminatorsJoin && table[g[k]].terminator; };
  // Beside a directional mark the full way writes marks around numbers with
  // terminators or paired signs near them: it is left to write the run.
  const auto mark = [&](std::size_t k) { return IsMark(kShownTable[g[k]].shown[0]); };
  if ((i < n && mark(i)) || (a > 0 && mark(a - 1))) {
    for (std::size_t k = a; k < i; ++k) {
      if (table[g[k]].terminator || table[g[k]].keyExtra != 0) return false;
    }
  }
  char* const start = p;
  std::size_t k = i;
  while (k > a) {
    // A number starts at a digit, or at terminators on its left (a number
    // ends at the first glyph that does not join it, so terminators on its
    // right have been taken).
    std::size_t s = k - 1;
    if (terminator(s)) {
      while (s > a && terminator(s - 1)) --s;
      if (s == a || !digit(s - 1)) {
        for (std::size_t j = k; j-- > s;)
          p = Put(p, table[g[j]].logical.data(), table[g[j]].logicalLength);
        k = s;
        continue;
      }
    } else if (!digit(s)) {
      p = Put(p, table[g[s]].logical.data(), table[g[s]].logicalLength);
      k = s;
      continue;
    }
    for (;;) {
      if (s > a && (digit(s - 1) || binds(s - 1))) {
        --s;
      } else if (s > a && terminator(s - 1) && digit(s)) {
        while (s > a && terminator(s - 1)) --s;
      } else {
        break;
      }
    }
    // Written in order, the number meets its neighbours with its other end:
    // a terminator there must not meet a sign that the rules would bind.
    if (terminator(s) || terminator(k - 1)) {
      const auto loose = [&](std::size_t j) {
        const QuickGlyph& c = table[g[j]];
        return c.digit || c.separator || c.european || c.terminator;
      };
      if ((s > a && loose(s - 1)) || (k < i && loose(k))) {
        p = start;
        return false;
      }
    }
    for (std::size_t j = s; j < k; ++j)
      p = Put(p, table[g[j]].shown.data(), table[g[j]].shownLength);
    k = s;
  }
  return true;
}

bool UnicodeExporter::RunByRecipe(const std::uint8_t* g, std::size_t n, std::size_t a,
                                  std::size_t i, char*& p) {
  // The key Cluster makes of the same run, from the bytes.
  const auto& table = QuickTable();
  // Written through pointers into buffers long enough for any run: this is
  // most of the work for a run in dense text.
  if (key_.size() < 3 + 2 * (i - a)) key_.resize(3 + 2 * (i - a));
  if (tokens_.size() < i - a + 1) tokens_.resize(i - a + 1);
  char32_t* key = key_.data() + 3;
  std::size_t* token = tokens_.data();
  std::size_t parentheses = 0;
  Bidi previous = Bidi::B;  // no number's
  for (std::size_t k = a; k < i; ++k) {
    const QuickGlyph& q = table[g[k]];
    const Bidi c = q.firstClass;
    parentheses += (q.flags & kParenthesis) != 0;
    const bool more = IsNumberClass(c) && c == previous;  // the same number goes on
    previous = c;
    if (more) continue;
    *token++ = k;
    *key++ = static_cast<char32_t>(c);
    if (q.keyExtra != 0) *key++ = q.keyExtra;
  }
  *token = i;
  // A HEH as the left neighbour is an Arabic letter, AE or not.
  key_[0] =
      i < n ? 1 + static_cast<char32_t>(IsAe(g, n, i) ? Bidi::AL : table[g[i]].firstClass) : 0;
  key_[1] = a > 0 ? 1 + static_cast<char32_t>(table[g[a - 1]].lastClass) : 0;
  if (parentheses > 0 && paragraphParentheses_ == kUnknown && lineParentheses_ == kUnknown) {
    lineParentheses_ = 0;  // no glyph of two characters shows a parenthesis
    for (std::size_t k = 0; k < n; ++k) lineParentheses_ += (table[g[k]].flags & kParenthesis) != 0;
  }
  const std::size_t lineCount =
      paragraphParentheses_ != kUnknown ? paragraphParentheses_ : lineParentheses_;
  key_[2] = parentheses > 0 && parentheses < lineCount ? 1 : 0;
  key_.resize(static_cast<std::size_t>(key - key_.data()));
  const std::vector<std::int32_t>* steps = FindRecipe(KeyHash());
  if (steps == nullptr) return false;
  for (const std::int32_t step : *steps) {
    if (step == kStepLrm) {
      p = Put(p, "\xE2\x80\x8E\0\0\0\0", 3);
    } else if (step == kStepRlm) {
      p = Put(p, "\xE2\x80\x8F\0\0\0\0", 3);
    } else {
      const auto t = static_cast<std::size_t>(step & ~kStepMirrored);
      const std::size_t from = tokens_[t];
      const std::size_t to = tokens_[t + 1];
      if (to - from > 1) {  // a number: its digits as shown
        for (std::size_t k = from; k < to; ++k)
          p = Put(p, table[g[k]].shown.data(), table[g[k]].shownLength);
        continue;
      }
      const QuickGlyph& q = table[g[from]];
      // A glyph of one character: its logical text is that character mirrored.
      p = (step & kStepMirrored) != 0 ? Put(p, q.logical.data(), q.logicalLength)
                                      : Put(p, q.shown.data(), q.shownLength);
    }
  }
  return true;
}

bool UnicodeExporter::HardRun(std::string_view glyphs, std::size_t a, std::size_t i, char*& p) {
  const auto& classes = ClassTable();
  const auto* g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
  visual_.clear();
  const auto add = [&](std::uint8_t b, std::size_t k) {
    visual_.push_back({kShownTable[b].shown[k], classes[b].cls[k]});
  };
  // HEH with the non-joiner left of it is AE, as a neighbour too.
  const Char ae{FormsOf(Letter::Ae).unicode[0], Bidi::AL};
  std::size_t begin = 0;
  if (a > 0) {
    if (a >= 2 && IsHehGlyph(g[a - 1]) && g[a - 2] == kNonJoiner) {
      visual_.push_back(ae);
    } else {
      add(g[a - 1], kShownTable[g[a - 1]].length - 1U);
    }
    begin = 1;
  }
  for (std::size_t k = a; k < i; ++k) {
    if (classes[g[k]].cls[0] == Bidi::B) return false;  // a paragraph ends: the full way
    for (std::size_t m = 0; m < kShownTable[g[k]].length; ++m) add(g[k], m);
  }
  const std::size_t end = visual_.size();
  if (i + 1 < glyphs.size() && g[i] == kNonJoiner && IsHehGlyph(g[i + 1])) {
    visual_.push_back(ae);
  } else if (i < glyphs.size()) {
    add(g[i], 0);
  }
  if (lineParentheses_ == kUnknown) {
    lineParentheses_ = 0;
    for (const char c : glyphs) {
      const GlyphChars& shown = kShownTable[static_cast<std::uint8_t>(c)];
      for (std::size_t m = 0; m < shown.length; ++m) {
        if (IsParenthesis(shown.shown[m])) ++lineParentheses_;
      }
    }
  }
  parentheses_ = paragraphParentheses_ != kUnknown ? paragraphParentheses_ : lineParentheses_;
  logical_.clear();
  Cluster(begin, end, visual_.size(), logical_);
  for (const char32_t c : logical_) {
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the export writes nothing beyond the Basic Multilingual Plane
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

}  // namespace quvex
