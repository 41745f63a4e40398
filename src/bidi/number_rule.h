// Which signs join a number (the weak rules W2, W4 and W5): the export, the
// import and the full algorithm all ask this, and must agree to the letter.
#pragma once

#include <cstddef>

#include "bidi/unicode_tables.h"

namespace quvex {

using ucd::Bidi;

constexpr bool IsNumberClass(Bidi c) {
  return c == Bidi::EN || c == Bidi::AN;
}

// W2: European digits after an Arabic letter are Arabic numbers.
constexpr Bidi NumberKind(Bidi c, bool afterArabicLetter) {
  return c == Bidi::EN && afterArabicLetter ? Bidi::AN : c;
}

// W4: a single separator between two numbers of one kind joins them; a
// European separator joins European numbers only. What it becomes, or ON.
constexpr Bidi SeparatorJoins(Bidi separator, Bidi left, Bidi right) {
  if (left != right) return Bidi::ON;
  if (separator == Bidi::CS && IsNumberClass(left)) return left;
  if (separator == Bidi::ES && left == Bidi::EN) return Bidi::EN;
  return Bidi::ON;
}

// W5: a row of terminators joins a European number on either side of it.
constexpr bool TerminatorsJoin(Bidi left, Bidi right) {
  return left == Bidi::EN || right == Bidi::EN;
}

// Every character of [a, e) that is a number after W4 and W5, in order:
// `join(k, cls)` with the number's kind. `kind(k)` is the class after W2; it
// is read before `join` is told of k, so `join` may write it.
template <class KindOf, class Join>
void JoinNumbers(std::size_t a, std::size_t e, KindOf kind, Join join) {
  Bidi left = Bidi::ON;  // the class of k - 1 before this pass
  for (std::size_t k = a; k < e; ++k) {
    const Bidi c = kind(k);
    if (c == Bidi::ET) {
      std::size_t t = k;
      while (t + 1 < e && kind(t + 1) == Bidi::ET) ++t;
      if (TerminatorsJoin(left, t + 1 < e ? kind(t + 1) : Bidi::ON)) {
        for (std::size_t j = k; j <= t; ++j) join(j, Bidi::EN);
      }
      left = Bidi::ET;
      k = t;
      continue;
    }
    if (IsNumberClass(c)) {
      join(k, c);
    } else if ((c == Bidi::CS || c == Bidi::ES) && k > a && k + 1 < e) {
      if (const Bidi joined = SeparatorJoins(c, left, kind(k + 1)); joined != Bidi::ON) {
        join(k, joined);
      }
    }
    left = c;
  }
}

}  // namespace quvex
