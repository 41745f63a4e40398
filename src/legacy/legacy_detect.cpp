/*
 * Counts, for one paragraph, the characters and neighbour patterns that tell the legacy families
 * apart, and weighs those counts into a verdict. CountEvidence runs EvidenceCounter::Count at each
 * index: table lookups (kSimple, kUnlessMark) settle most characters, and the rest go to CountAt,
 * which looks at the neighbours. Finish gathers the counts into a LegacyEvidence, and Decide
 * scores every family from it. When the best family's lead is small, LikeliestReading converts the
 * text with each candidate family and keeps the reading that looks least unlike Sorani.
 * LegacyDetector::Read carries the last known family or Unicode in last_ from one paragraph to the
 * next.
 */
#include "legacy/legacy_detect.h"

#include <array>

#include "base/utf8.h"
#include "legacy/arabic_letters.h"
#include "legacy/legacy_convert.h"

namespace quvex {
namespace {

using arabic::IsLetter;
using arabic::IsMark;
using arabic::IsWordPart;

// ASCII, Arabic-Indic (U+0660 to U+0669) and Extended Arabic-Indic (U+06F0 to U+06F9) digits.
constexpr bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

constexpr bool IsYeh(char32_t c) {
  return c == U'ي' || c == U'ى' || c == U'ی';
}

// Letters that are only vowels, as legacy text writes them too (AE as TEH
// MARBUTA, OE as WAW WITH HAMZA).
constexpr bool IsVowelLetter(char32_t c) {
  return c == U'ا' || c == U'آ' || c == U'ة' || c == U'ە' || c == U'ؤ' || c == U'ۆ';
}

constexpr bool IsFatha(char32_t c) {
  return c == arabic::kFatha || c == arabic::kFathatan;
}

// The families in the order a tie between their signs goes.
constexpr std::array<LegacyFamily, 4> kByPreference = kLegacyFamilies;

}  // namespace

// Adds field by field: a field added to LegacyEvidence needs a line here, in Describe and in
// EvidenceCounter::Finish.
void LegacyEvidence::Add(const LegacyEvidence& o) {
  letters += o.letters;
  digits += o.digits;
  latinLetters += o.latinLetters;
  tehMarbutaInWord += o.tehMarbutaInWord;
  wawHamza += o.wawHamza;
  yehFatha += o.yehFatha;
  rehKasra += o.rehKasra;
  lamFatha += o.lamFatha;
  sadAfterConsonant += o.sadAfterConsonant;
  sadAfterVowel += o.sadAfterVowel;
  hamzaSad += o.hamzaSad;
  alefHamzaInWord += o.alefHamzaInWord;
  thehAfterConsonant += o.thehAfterConsonant;
  thal += o.thal;
  hamzaTheh += o.hamzaTheh;
  zarnegarMarks += o.zarnegarMarks;
  soraniLetters += o.soraniLetters;
  arabicArticles += o.arabicArticles;
  persianLetters += o.persianLetters;
  otherMarks += o.otherMarks;
}

// Zero counts are skipped and latinLetters is not listed, so evidence with letters 5 and thal 2
// gives "letters 5, thal 2", and all-zero evidence gives an empty string.
std::string LegacyEvidence::Describe() const {
  const std::pair<const char*, std::uint32_t> counts[] = {
      {"letters", letters},
      {"digits", digits},
      {"teh-marbuta-in-word", tehMarbutaInWord},
      {"waw-hamza", wawHamza},
      {"yeh-fatha", yehFatha},
      {"reh-kasra", rehKasra},
      {"lam-fatha", lamFatha},
      {"sad-after-consonant", sadAfterConsonant},
      {"sad-after-vowel", sadAfterVowel},
      {"hamza-sad", hamzaSad},
      {"alef-hamza-in-word", alefHamzaInWord},
      {"theh-after-consonant", thehAfterConsonant},
      {"thal", thal},
      {"hamza-theh", hamzaTheh},
      {"zarnegar-marks", zarnegarMarks},
      {"sorani-letters", soraniLetters},
      {"arabic-article", arabicArticles},
      {"persian-letters", persianLetters},
      {"other-marks", otherMarks},
  };
  std::string out;
  for (const auto& [name, n] : counts) {
    if (n == 0) continue;
    if (!out.empty()) out += ", ";
    out += name;
    out += ' ';
    out += std::to_string(n);
  }
  return out;
}

namespace {

// What counting does with a character below U+0700.
enum class Count : std::uint8_t {
  Other,
  Letter,
  Digit,
  Sorani,
  Latin,
  WawHamza,  // the letters that are a sign wherever they stand
  Thal,
  Persian,
  TehMarbuta,  // and, with a letter after it, TEH MARBUTA in a word
  Mark,
  Special,  // a sign by its neighbours
};

// Order matters: the Special list and the four single assignments after it overwrite the Letter or
// Sorani entries the range loop gave. Entries never set keep Count::Other, the enumerator with
// value 0.
constexpr std::array<Count, 0x0700> kCounts = [] {
  std::array<Count, 0x0700> t{};
  for (char32_t c = U'0'; c <= U'9'; ++c) t[c] = Count::Digit;
  for (char32_t c = U'A'; c <= U'Z'; ++c) t[c] = t[c + 32] = Count::Latin;
  for (char32_t c = 0x0600; c < 0x0700; ++c) {
    if (IsMark(c)) {
      t[c] = Count::Mark;
    } else if (IsLetter(c)) {
      t[c] = arabic::IsSoraniOnlyLetter(c) ? Count::Sorani : Count::Letter;
    } else if (IsDigit(c)) {
      t[c] = Count::Digit;
    }
  }
  for (const char32_t c : {U'ي', U'ى', U'ی', U'ر', U'ل', U'و', U'ص', U'أ', U'ث'}) {
    t[c] = Count::Special;
  }
  t[U'ة'] = Count::TehMarbuta;
  t[U'ؤ'] = Count::WawHamza;
  t[U'ذ'] = Count::Thal;
  t[U'ک'] = Count::Persian;
  return t;
}();

}  // namespace

// Mark and Special map to 0, which sends Count on to kUnlessMark or CountAt. Count::Other maps to
// kOther, which is not 0, so punctuation and spaces below U+0700 also take the quick path.
const std::array<std::uint8_t, EvidenceCounter::kSimpleEnd> EvidenceCounter::kSimple = [] {
  std::array<std::uint8_t, kSimpleEnd> t{};
  for (char32_t c = 0; c < kSimpleEnd; ++c) {
    switch (kCounts[c]) {
      case Count::Other:
        t[c] = kOther;
        break;
      case Count::Letter:
        t[c] = kLetter;
        break;
      case Count::Digit:
        t[c] = kDigit;
        break;
      case Count::Sorani:
        t[c] = kSorani;
        break;
      case Count::Latin:
        t[c] = kLatin;
        break;
      case Count::WawHamza:
        t[c] = kWawHamza;
        break;
      case Count::Thal:
        t[c] = kThal;
        break;
      case Count::Persian:
        t[c] = kPersian;
        break;
      case Count::TehMarbuta:
        t[c] = kTehMarbuta;
        break;
      case Count::Mark:
      case Count::Special:
        t[c] = 0;
        break;
    }
  }
  return t;
}();

// With no mark after them, CountAt would count these only as a letter, or for the Farsi yeh as a
// letter and a Persian letter. kLetter and kPersian give the same totals in Finish, so the quick
// path and CountAt agree.
const std::array<std::uint8_t, EvidenceCounter::kSimpleEnd> EvidenceCounter::kUnlessMark = [] {
  std::array<std::uint8_t, kSimpleEnd> t{};
  for (const char32_t c : {U'ي', U'ى', U'ر', U'و'}) t[c] = kLetter;
  t[U'ی'] = kPersian;
  return t;
}();

// Characters from U+0700 on count only as letters, plus RLM after HEH as a Zarnegar sign. at()
// returns 0 past the end, so a letter at the paragraph's end sees no following mark.
void EvidenceCounter::CountAt(std::u32string_view text, std::size_t i) {
  Rares& e = rare_;
  const std::size_t n = text.size();
  const auto at = [&](std::size_t k) { return k < n ? text[k] : char32_t{0}; };
  const char32_t c = text[i];
  const char32_t prev = i > 0 ? text[i - 1] : 0;
  if (c >= kSimpleEnd) {
    if (c == 0x200F && prev == U'ه') ++e[kZarnegarMarks];
    if (IsLetter(c)) ++e[kLetters];
    return;
  }
  switch (kCounts[c]) {
    case Count::Other:
    case Count::Letter:
    case Count::Digit:
    case Count::Sorani:
    case Count::Latin:
    case Count::WawHamza:
    case Count::Thal:
    case Count::Persian:
    case Count::TehMarbuta:
      CountSimple(simple_, kSimple[c], text, i);
      return;
    case Count::Mark: {
      // The marks that belong to a legacy spelling are counted with it.
      const bool taken = (IsFatha(c) && (IsYeh(prev) || prev == U'ل' || prev == U'و' ||
                                         (prev == U'ا' && i >= 2 && text[i - 2] == U'ل'))) ||
                         (c == arabic::kKasra && prev == U'ر') ||
                         (c == arabic::kDammatan &&
                          (IsYeh(prev) || prev == U'ل' || prev == U'و' || prev == U'ا')) ||
                         (c == arabic::kKasratan && prev == U'ر');
      // For LAM, ALEF, FATHA, the LAM already counted lamFatha by looking two ahead; at the FATHA,
      // prev is ALEF and text[i - 2] is LAM, so the mark is not counted again as another mark.
      if (!taken) ++e[kOtherMarks];
      return;
    }
    case Count::Special:
      break;
  }
  // Every Special character counts as one letter; the switch below adds the signs its neighbours
  // make.
  const char32_t next = at(i + 1);
  ++e[kLetters];
  switch (c) {
    case U'ي':
    case U'ى':
    case U'ی':
      if (IsFatha(next)) ++e[kYehFatha];
      if (next == arabic::kDammatan) ++e[kZarnegarMarks];
      if (c == U'ی') ++e[kPersianLetters];
      break;
    case U'ر':
      if (next == arabic::kKasra) ++e[kRehKasra];
      if (next == arabic::kKasratan) ++e[kZarnegarMarks];
      break;
    case U'ل':
      if (IsFatha(next) || (next == U'ا' && IsFatha(at(i + 2)))) ++e[kLamFatha];
      if (next == arabic::kDammatan || (next == U'ا' && at(i + 2) == arabic::kDammatan)) {
        ++e[kZarnegarMarks];
      }
      // The i >= 2 test means an ALEF LAM that opens the paragraph (LAM at index 1) is not counted
      // as an article.
      if (prev == U'ا' && i >= 2 && !IsWordPart(at(i - 2)) && IsLetter(next)) {
        ++e[kArabicArticles];
      }
      break;
    case U'و':
      if (next == arabic::kDammatan) ++e[kZarnegarMarks];
      break;
    case U'ص':
      // SAD after a vowel letter counts for Dylan, and after any other letter for Ali-Web, with
      // hamzaSad added after the hamza seat. SAD after a non-letter counts only as a letter.
      if (IsVowelLetter(prev)) {
        ++e[kSadAfterVowel];
      } else if (IsLetter(prev)) {
        ++e[kSadAfterConsonant];
        if (prev == U'ئ') ++e[kHamzaSad];
      }
      break;
    case U'أ':
      if (IsLetter(prev)) ++e[kAlefHamzaInWord];
      break;
    case U'ث':
      if (IsLetter(prev) && !IsVowelLetter(prev)) {
        ++e[kThehAfterConsonant];
        if (prev == U'ئ') ++e[kHamzaTheh];
      }
      break;
    default:
      break;
  }
}

// Counts every index in order; CountAt reads the characters on both sides, so each call still sees
// the whole text.
LegacyEvidence CountEvidence(std::u32string_view text) {
  EvidenceCounter counter;
  for (std::size_t i = 0; i < text.size(); ++i) {
    counter.Count(text, i);
  }
  return counter.Finish();
}

// With no Arabic-script letters, digits alone are Undecided, since the font may have drawn them.
// Digits beside any Latin letter, or an empty text, are Neutral.
LegacyVerdict Decide(const LegacyEvidence& e) {
  LegacyVerdict v;
  if (e.letters == 0) {
    // Digits the font may have drawn, unless they are a Latin text's.
    v.kind = e.digits > 0 && e.latinLetters == 0 ? LegacyVerdict::Kind::Undecided
                                                 : LegacyVerdict::Kind::Neutral;
    return v;
  }
  const auto specific = [&](LegacyFamily f) -> std::uint32_t {
    switch (f) {
      case LegacyFamily::AliK:
        return e.yehFatha + e.rehKasra + e.lamFatha;
      case LegacyFamily::AliWeb:
        return e.sadAfterConsonant + e.alefHamzaInWord + e.hamzaSad;
      case LegacyFamily::Dylan:
        return e.thehAfterConsonant + e.thal + e.hamzaTheh + e.sadAfterVowel;
      case LegacyFamily::Zarnegar:
        return e.zarnegarMarks;
    }
    return 0;
  };
  // Signs that ordinary Arabic or Persian text does not show: THEH, THAL,
  // SAD and ALEF WITH HAMZA alone are letters of those languages too.
  const auto strong = [&](LegacyFamily f) -> std::uint32_t {
    const std::uint32_t common = e.tehMarbutaInWord + e.wawHamza;
    switch (f) {
      case LegacyFamily::AliK:
        return common + e.yehFatha + e.rehKasra + e.lamFatha;
      case LegacyFamily::AliWeb:
        return common + e.hamzaSad;
      case LegacyFamily::Dylan:
        return common + e.hamzaTheh;
      case LegacyFamily::Zarnegar:
        return e.zarnegarMarks;
    }
    return 0;
  };
  // With every specific score 0, best stays AliK at 0, and bestScore < 3 then marks the verdict
  // close.
  LegacyFamily best = LegacyFamily::AliK;
  std::uint32_t bestScore = 0;
  for (const LegacyFamily f : kByPreference) {
    if (specific(f) > bestScore) {
      best = f;
      bestScore = specific(f);
    }
  }
  for (const LegacyFamily f : kByPreference) {
    // Close when the leader has under 3 signs or another family has at least half as many.
    // Example: AliK 6 and Dylan 3 gives 2 * 3 >= 6, so close; AliK 6 and Dylan 2 gives 4 < 6, so
    // not close.
    if (f != best && (bestScore < 3 || 2 * specific(f) >= bestScore)) v.close = true;
  }
  const bool zarnegar = best == LegacyFamily::Zarnegar;
  // Zarnegar leaves neither sign the other families share, and Persian letters do not count
  // against it.
  const std::uint32_t signs = bestScore + (zarnegar ? 0 : e.tehMarbutaInWord + e.wawHamza);
  const std::uint32_t against =
      e.soraniLetters + e.arabicArticles + e.otherMarks + (zarnegar ? 0 : e.persianLetters);
  // Example: signs 8 and against 2 give Legacy, clear when strong(best) >= 2, since 8 >= 4 * 2.
  // Signs 3 and against 2 fail 3 >= 4, so the text is read as Unicode.
  if (strong(best) >= 1 && signs >= 2 * against) {
    v.kind = LegacyVerdict::Kind::Legacy;
    v.family = best;
    v.clear = strong(best) >= 2 && signs >= 4 * against;
  } else if (against > 0) {
    v.kind = LegacyVerdict::Kind::Unicode;
  } else {
    v.kind = LegacyVerdict::Kind::Undecided;
  }
  return v;
}

namespace {

// How unlike Sorani a reading is: letters of Arabic that Sorani does not
// write, and spellings Sorani cannot have (a consonant after the hamza
// seat, which carries a vowel; YEH WITH SMALL V or LAM WITH SMALL V opening
// a word; two vowels in a row).
std::uint32_t Unlikeness(std::u32string_view sorani) {
  // A vowel here is ALEF, AE, OE or YEH WITH SMALL V. The first character has prev 0, so it is
  // neither a vowel nor a word part.
  const auto vowel = [](char32_t c) { return c == U'ا' || c == U'ە' || c == U'ۆ' || c == U'ێ'; };
  std::uint32_t n = 0;
  char32_t prev = 0;
  for (const char32_t c : sorani) {
    switch (c) {
      case U'أ':
      case U'إ':
      case U'ث':
      case U'ذ':
      case U'ص':
      case U'ض':
      case U'ط':
      case U'ظ':
      case U'ة':
      case U'ؤ':
      case U'ك':
      case U'ي':
      case U'ى':
        ++n;
        break;
      default:
        break;
    }
    if (IsMark(c)) ++n;  // Sorani writes none
    if (IsLetter(c)) {
      // After the hamza seat, only a vowel, YEH or WAW is allowed; any other letter adds 1.
      if (prev == U'ئ' && !vowel(c) && c != U'ی' && c != U'و') ++n;
      if ((c == U'ێ' || c == U'ڵ') && !IsWordPart(prev)) ++n;
      if (vowel(c) && vowel(prev)) ++n;
    }
    prev = c;
  }
  return n;
}

}  // namespace

LegacyFamily LikeliestReading(const LegacyVerdict& verdict, const LegacyEvidence& evidence,
                              std::u32string_view text) {
  // Each candidate costs a full conversion of the paragraph with a newly built converter.
  const auto unlikeness = [&](LegacyFamily f) {
    std::u32string reading;
    LegacyConverter(f).Convert(text, reading);
    return Unlikeness(reading);
  };
  // The verdict's own family is measured first and is replaced only on a strictly lower score, so
  // it wins ties.
  LegacyFamily likeliest = verdict.family;
  std::uint32_t least = unlikeness(likeliest);
  for (const LegacyFamily f : kByPreference) {
    // Zarnegar's signs are its own: without them it is no reading.
    if (f == verdict.family || (f == LegacyFamily::Zarnegar && evidence.zarnegarMarks == 0)) {
      continue;
    }
    if (const std::uint32_t u = unlikeness(f); u < least) {
      least = u;
      likeliest = f;
    }
  }
  return likeliest;
}

LegacyVerdict Detect(std::u32string_view text, LegacyEvidence* evidence) {
  const LegacyEvidence e = CountEvidence(text);
  if (evidence != nullptr) *evidence = e;
  LegacyVerdict v = Decide(e);
  // Only a close Legacy verdict is settled by conversion; other verdicts keep the family Decide
  // gave.
  if (v.kind == LegacyVerdict::Kind::Legacy && v.close) v.family = LikeliestReading(v, e, text);
  return v;
}

bool LegacyDetector::NeedsContext(const LegacyVerdict& verdict) const {
  using Kind = LegacyVerdict::Kind;
  // Once any paragraph has told (known is set), or a family was given, a paragraph no longer waits
  // for context.
  return !fixed_ && !last_.known &&
         (verdict.kind == Kind::Undecided || (verdict.kind == Kind::Legacy && verdict.close));
}

LegacyReading LegacyDetector::Read(const LegacyVerdict& verdict, const LegacyEvidence& evidence,
                                   std::u32string_view text) {
  using Kind = LegacyVerdict::Kind;
  if (fixed_) {
    // With a given family, text that Decide calls Unicode or Neutral is kept; Undecided and Legacy
    // text is read as that family, with byContext false.
    if (verdict.kind == Kind::Unicode || verdict.kind == Kind::Neutral) return {};
    return {fixed_, false};
  }
  switch (verdict.kind) {
    case Kind::Legacy: {
      LegacyFamily family = verdict.family;
      if (verdict.close) {
        // A close verdict follows the last family that told. After Unicode or before any context,
        // it falls back to the likeliest reading.
        family = last_.family ? *last_.family : LikeliestReading(verdict, evidence, text);
      }
      last_ = {true, family};
      return {family, false};
    }
    case Kind::Unicode:
      // Unicode sets known with no family, so later Undecided paragraphs are kept rather than
      // converted.
      last_ = {true, std::nullopt};
      return {};
    case Kind::Undecided:
      // Undecided text takes the last family with byContext set; Undecided and Neutral paragraphs
      // never change last_.
      if (last_.family) return {last_.family, true};
      return {};
    case Kind::Neutral:
      return {};
  }
  return {};
}

}  // namespace quvex
