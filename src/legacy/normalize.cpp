#include "legacy/normalize.h"

#include <algorithm>
#include <array>

#include "bidi/unicode_tables.h"
#include "legacy/arabic_letters.h"

namespace quvex {
namespace {

using arabic::IsLetter;
using arabic::kZwj;
using arabic::kZwnj;

constexpr char32_t kZwsp = 0x200B;
constexpr char32_t kBom = 0xFEFF;
constexpr char32_t kNotSign = 0x00AC;  // what some word processors leave for a non-joiner
constexpr char32_t kHeh = U'ه';

// One row a spelling.
constexpr std::array<std::pair<char32_t, char32_t>, 15> kLetterSpellings{{
    {U'ك', U'ک'},  // KAF: KEHEH
    {U'ڪ', U'ک'},  // SWASH KAF
    {U'ي', U'ی'},  // YEH: FARSI YEH
    {U'ى', U'ی'},  // ALEF MAKSURA
    {U'ے', U'ی'},  // YEH BARREE
    {U'ۍ', U'ی'},  // YEH WITH TAIL
    {U'ة', U'ە'},  // TEH MARBUTA: AE
    {U'ؤ', U'ۆ'},  // WAW WITH HAMZA ABOVE: OE
    {U'ٶ', U'ۆ'},  // HIGH HAMZA WAW
    {U'ۈ', U'ۆ'},  // YU
    {U'ۉ', U'ۆ'},  // KIRGHIZ YU
    {U'ۋ', U'ۆ'},  // VE
    {U'ڒ', U'ڕ'},  // REH WITH SMALL V: REH WITH SMALL V BELOW
    {U'ھ', U'ه'},  // HEH DOACHASHMEE: HEH
    {U'ہ', U'ه'},  // HEH GOAL
}};

constexpr char32_t kU = U'ۇ';  // U: two WAWs

// Combining marks that make a letter of their own with the letter before.
constexpr bool IsSmallV(char32_t c) {
  return c == 0x065A || c == 0x065B;  // VOWEL SIGN SMALL V ABOVE, INVERTED SMALL V ABOVE
}
constexpr char32_t kHamzaAbove = 0x0654;

char32_t Spelled(char32_t c) {
  if (c < 0x0600 || c > 0x06FF) return c;
  for (const auto& [from, to] : kLetterSpellings) {
    if (from == c) return to;
  }
  return c;
}

// The letter a letter and a combining V make, or 0.
char32_t WithSmallV(char32_t letter) {
  switch (letter) {
    case U'ی':
      return U'ێ';
    case U'و':
      return U'ۆ';
    case U'ل':
      return U'ڵ';
    case U'ر':
      return U'ڕ';
    default:
      return 0;
  }
}

const ucd::PresentationForm* PresentationFormOf(char32_t cp) {
  if (cp < 0xFB50 || cp > 0xFEFC) return nullptr;
  const auto& forms = ucd::kPresentationForms;
  const auto it =
      std::lower_bound(forms.begin(), forms.end(), cp,
                       [](const ucd::PresentationForm& f, char32_t c) { return f.cp < c; });
  return it != forms.end() && it->cp == cp ? &*it : nullptr;
}

// A letter that joins the letter after it.
bool JoinsForward(char32_t c) {
  return IsLetter(c) && !arabic::JoinsBackOnly(c);
}

}  // namespace

std::span<const std::pair<char32_t, char32_t>> LetterSpellings() {
  return kLetterSpellings;
}

bool NormalizedWithNeighbours(char32_t c) {
  return IsSmallV(c) || c == kHamzaAbove || c == kZwsp || c == kU;
}

void NormalizeSorani(std::u32string_view input, std::u32string& out,
                     const NormalizeOptions& options, std::vector<std::uint32_t>* sources) {
  // Presentation forms first, so that the rules see letters.
  std::u32string expanded;
  std::vector<std::uint32_t> expandedFrom;
  std::u32string_view text = input;
  if (std::any_of(input.begin(), input.end(),
                  [](char32_t c) { return PresentationFormOf(c) != nullptr; })) {
    for (std::size_t i = 0; i < input.size(); ++i) {
      if (const ucd::PresentationForm* form = PresentationFormOf(input[i])) {
        for (const char16_t letter : form->letters) {
          if (letter == 0) break;
          expanded.push_back(letter);
          expandedFrom.push_back(static_cast<std::uint32_t>(i));
        }
      } else {
        expanded.push_back(input[i]);
        expandedFrom.push_back(static_cast<std::uint32_t>(i));
      }
    }
    text = expanded;
  }
  const std::size_t start = out.size();
  const auto sourceOf = [&](std::size_t i) {
    return expandedFrom.empty() ? static_cast<std::uint32_t>(i) : expandedFrom[i];
  };
  const auto emit = [&](char32_t c, std::size_t i) {
    out.push_back(c);
    if (sources != nullptr) sources->push_back(sourceOf(i));
  };
  const auto last = [&]() -> char32_t { return out.size() > start ? out.back() : 0; };
  // The last character written that is not a mark: the letter marks ride on.
  const auto lastBase = [&]() -> char32_t {
    for (std::size_t j = out.size(); j > start; --j) {
      if (!arabic::IsMark(out[j - 1])) return out[j - 1];
    }
    return 0;
  };
  // The next character that is not a mark or a zero-width one.
  const auto nextVisible = [&](std::size_t i) -> char32_t {
    for (std::size_t j = i + 1; j < text.size(); ++j) {
      const char32_t c = text[j];
      if (!arabic::IsMark(c) && c != kZwnj && c != kZwj && c != kZwsp && c != arabic::kTatweel) {
        return c;
      }
    }
    return 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = Spelled(text[i]);
    if (c == kZwsp || (c == kBom && options.zeroWidth && i > 0) ||
        (c == kNotSign && IsLetter(last()) && IsLetter(nextVisible(i)))) {
      c = kZwnj;
    }
    if (c == kU) {
      emit(U'و', i);
      emit(U'و', i);
      continue;
    }
    if (IsSmallV(c) || c == kHamzaAbove) {
      const char32_t made = c == kHamzaAbove ? (last() == U'ی' ? U'ئ' : 0) : WithSmallV(last());
      if (made != 0) {
        out.back() = made;
        continue;
      }
    }
    if (c == kZwnj) {
      // HEH with a non-joiner is AE as Persian keyboards type it.
      if (last() == kHeh) {
        out.back() = U'ە';
        continue;
      }
      if (options.zeroWidth && (!JoinsForward(lastBase()) || !IsLetter(nextVisible(i)))) continue;
    }
    if (c == kZwj && options.zeroWidth) {
      // HEH with a joiner at a word's end is the h, written so with a tatweel.
      if (last() == kHeh && !IsLetter(nextVisible(i))) {
        emit(arabic::kTatweel, i);
        continue;
      }
      if (!JoinsForward(lastBase()) || !IsLetter(nextVisible(i))) continue;
    }
    if (c == arabic::kTatweel && options.tatweel) {
      const bool wordFinalHeh = last() == kHeh && !IsLetter(nextVisible(i));
      if (last() == arabic::kTatweel) continue;  // a run is one
      if (!wordFinalHeh && JoinsForward(lastBase()) && IsLetter(nextVisible(i))) continue;
    }
    if (options.zeroWidth && c == kZwnj && last() == kZwnj) continue;
    if (options.digits == DigitChoice::Kurdish && c >= U'0' && c <= U'9') {
      // Digits inside a Latin word ("MP3") stay as they are.
      std::size_t a = i;
      while (a > 0 && text[a - 1] >= U'0' && text[a - 1] <= U'9') --a;
      std::size_t b = i;
      while (b + 1 < text.size() && text[b + 1] >= U'0' && text[b + 1] <= U'9') ++b;
      const auto latin = [](char32_t x) {
        return (x >= U'A' && x <= U'Z') || (x >= U'a' && x <= U'z');
      };
      if ((a > 0 && latin(text[a - 1])) || (b + 1 < text.size() && latin(text[b + 1]))) {
        emit(c, i);
        continue;
      }
    }
    if (options.digits == DigitChoice::Latin) {
      if (c == 0x066B) c = U'.';  // ARABIC DECIMAL SEPARATOR
      if (c == 0x066C) c = U',';  // ARABIC THOUSANDS SEPARATOR
    }
    emit(WriteDigit(c, options.digits), i);
  }
}

}  // namespace quvex
