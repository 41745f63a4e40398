// Which legacy family, if any, a paragraph of text was typed for, and why.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "legacy/arabic_letters.h"
#include "legacy/legacy_text.h"

namespace quvex {

// What a paragraph holds that tells its family, as counts.
struct LegacyEvidence {
  std::uint32_t letters = 0;  // letters of the Arabic script
  std::uint32_t digits = 0;
  std::uint32_t latinLetters = 0;  // A to Z: digits among them are a Latin text's
  // Signs every family but Zarnegar leaves: AE kept as TEH MARBUTA inside a
  // word (Arabic writes it only at a word's end), OE kept as WAW WITH HAMZA.
  std::uint32_t tehMarbutaInWord = 0;
  std::uint32_t wawHamza = 0;
  // Ali-K: YEH WITH SMALL V, REH WITH SMALL V BELOW and LAM WITH SMALL V
  // written as YEH, REH and LAM with a fatha or kasra.
  std::uint32_t yehFatha = 0;
  std::uint32_t rehKasra = 0;
  std::uint32_t lamFatha = 0;
  // Ali-Web writes YEH WITH SMALL V as SAD and REH WITH SMALL V BELOW as
  // ALEF WITH HAMZA; Dylan YEH WITH SMALL V as THEH, REH WITH SMALL V BELOW
  // as THAL and LAM WITH SMALL V as SAD. Where the letter stands tells which:
  // the vowel never follows a vowel, LAM WITH SMALL V often does, and after
  // the hamza seat ئ only a vowel can stand.
  std::uint32_t sadAfterConsonant = 0;  // the vowel: Ali-Web
  std::uint32_t sadAfterVowel = 0;      // LAM WITH SMALL V: Dylan
  std::uint32_t hamzaSad = 0;
  std::uint32_t alefHamzaInWord = 0;
  std::uint32_t thehAfterConsonant = 0;  // the vowel: Dylan
  std::uint32_t thal = 0;
  std::uint32_t hamzaTheh = 0;
  // Zarnegar: letters with a dammatan or kasratan, HEH with RLM.
  std::uint32_t zarnegarMarks = 0;
  // Against: the Sorani letters no family writes (ە ڕ ڵ ۆ ێ), Arabic's
  // article (a word that starts with ال), and the YEH and KEHEH of Persian
  // and of Unicode Sorani.
  std::uint32_t soraniLetters = 0;
  std::uint32_t arabicArticles = 0;
  std::uint32_t persianLetters = 0;
  // And the marks of vocalised Arabic: every mark the signs above do not
  // take.
  std::uint32_t otherMarks = 0;

  void Add(const LegacyEvidence& other);
  // "teh-marbuta-in-word 12, yeh-fatha 9, ..." (the counts that are not 0).
  std::string Describe() const;
};

LegacyEvidence CountEvidence(std::u32string_view text);

// Counts evidence a character at a time, for a pass that converts too.
class EvidenceCounter {
 public:
  // A character that counts alone (kOther ... kPersian), or 0 for one that
  // needs CountAt.
  static std::uint8_t SimpleKind(char32_t c) { return c < kSimpleEnd ? kSimple[c] : 0; }
  // Counts by kind, as a pass gathers them itself.
  static constexpr std::size_t kKinds = 11;
  using Counts = std::array<std::uint32_t, kKinds>;
  // Counts text[i], of a kind SimpleKind gave: TEH MARBUTA looks at what
  // follows it too.
  static void CountSimple(Counts& counts, std::uint8_t kind, std::u32string_view text,
                          std::size_t i) {
    ++counts[kind];
    if (kind == kTehMarbuta && i + 1 < text.size() && arabic::IsWordPart(text[i + 1])) {
      ++counts[kTehMarbutaInWord];
    }
  }
  // The counts by kind, for a pass that counts the simple characters itself.
  Counts& Simple() { return simple_; }
  // Counts by kind for a pass's quick path: the common kinds (kOther to
  // kLatin) in one word of 12-bit counts that stays in a register, since
  // counts in memory make each letter wait for the store of the one before.
  // Good for kMost characters between two calls of AddTo.
  class Packed {
   public:
    void Add(std::uint8_t kind, Counts& counts) {
      if (kind <= kLatin) {
        word_ += std::uint64_t{1} << (12 * (kind - 1));
      } else {
        ++counts[kind];
      }
    }
    void AddTo(Counts& counts) {
      for (std::uint8_t kind = kOther; kind <= kLatin; ++kind) {
        counts[kind] += static_cast<std::uint32_t>((word_ >> (12 * (kind - 1))) & 0xFFF);
      }
      word_ = 0;
    }
    static constexpr std::size_t kMost = 0xFFF;

   private:
    std::uint64_t word_ = 0;
  };

  // Any character, with the text around it.
  void CountAt(std::u32string_view text, std::size_t i);
  // The same, with a quick way for the letters that only a mark after them
  // makes a sign (YEH, REH, WAW), which most often stand without one.
  void Count(std::u32string_view text, std::size_t i) {
    const char32_t c = text[i];
    if (c < kSimpleEnd) {
      if (const std::uint8_t kind = kSimple[c]; kind != 0) {
        CountSimple(simple_, kind, text, i);
        return;
      }
      if (const std::uint8_t kind = kUnlessMark[c];
          kind != 0 && (i + 1 == text.size() || !IsMarkAfter(text[i + 1]))) {
        ++simple_[kind];
        return;
      }
    }
    CountAt(text, i);
  }
  // The counts.
  LegacyEvidence Finish() const;

  static constexpr std::uint8_t kOther = 1, kLetter = 2, kDigit = 3, kSorani = 4, kLatin = 5,
                                kWawHamza = 6, kThal = 7, kPersian = 8, kTehMarbuta = 9,
                                kTehMarbutaInWord = 10;
  // What a letter that only a mark after it makes a sign (YEH, REH, WAW)
  // counts as without one; 0 for any other character.
  static std::uint8_t UnlessMark(char32_t c) { return c < kSimpleEnd ? kUnlessMark[c] : 0; }
  static bool IsMarkAfter(char32_t c) { return c >= 0x064B && c <= 0x0652; }
  static constexpr char32_t kSimpleEnd = 0x0700;

 private:
  static const std::array<std::uint8_t, kSimpleEnd> kSimple;
  static const std::array<std::uint8_t, kSimpleEnd> kUnlessMark;
  // The signs that take a look around, by kind. Both arrays stay within 64
  // bytes, which a compiler clears with a few stores (a larger struct
  // becomes a string instruction, slow for a line of a few letters).
  enum Rare : std::uint8_t {
    kLetters,
    kYehFatha,
    kRehKasra,
    kLamFatha,
    kSadAfterConsonant,
    kSadAfterVowel,
    kHamzaSad,
    kAlefHamzaInWord,
    kThehAfterConsonant,
    kHamzaTheh,
    kZarnegarMarks,
    kArabicArticles,
    kPersianLetters,
    kOtherMarks,
    kRares,
  };
  using Rares = std::array<std::uint32_t, kRares>;
  Counts simple_{};
  Rares rare_{};
};

inline LegacyEvidence EvidenceCounter::Finish() const {
  const Rares& r = rare_;
  const Counts& k = simple_;
  // Every field named, so that nothing is cleared first.
  return {
      .letters = r[kLetters] + k[kLetter] + k[kSorani] + k[kWawHamza] + k[kThal] + k[kPersian] +
                 k[kTehMarbuta],
      .digits = k[kDigit],
      .latinLetters = k[kLatin],
      .tehMarbutaInWord = k[kTehMarbutaInWord],
      .wawHamza = k[kWawHamza],
      .yehFatha = r[kYehFatha],
      .rehKasra = r[kRehKasra],
      .lamFatha = r[kLamFatha],
      .sadAfterConsonant = r[kSadAfterConsonant],
      .sadAfterVowel = r[kSadAfterVowel],
      .hamzaSad = r[kHamzaSad],
      .alefHamzaInWord = r[kAlefHamzaInWord],
      .thehAfterConsonant = r[kThehAfterConsonant],
      .thal = k[kThal],
      .hamzaTheh = r[kHamzaTheh],
      .zarnegarMarks = r[kZarnegarMarks],
      .soraniLetters = k[kSorani],
      .arabicArticles = r[kArabicArticles],
      .persianLetters = r[kPersianLetters] + k[kPersian],
      .otherMarks = r[kOtherMarks],
  };
}

struct LegacyVerdict {
  enum class Kind : std::uint8_t {
    Legacy,     // typed for `family`
    Unicode,    // Unicode text: signs against every family
    Undecided,  // Arabic-script letters or digits with no sign either way
    Neutral,    // nothing a family writes otherwise: Latin text, signs, an empty line
  } kind = Kind::Neutral;
  LegacyFamily family = LegacyFamily::AliK;
  // Legacy with a clear margin: many signs and nothing against them.
  bool clear = false;
  // The signs that tell the families apart are few or close: the text
  // itself must tell (see Detect).
  bool close = false;
};

// The verdict the counts give.
LegacyVerdict Decide(const LegacyEvidence& evidence);

// The family of a close verdict whose reading makes the most likely Sorani
// (fewer letters Sorani does not write, fewer spellings it cannot have).
LegacyFamily LikeliestReading(const LegacyVerdict& verdict, const LegacyEvidence& evidence,
                              std::u32string_view text);

// The verdict for a paragraph on its own: its counts, and where the
// families' signs come near, the likeliest reading.
LegacyVerdict Detect(std::u32string_view text, LegacyEvidence* evidence = nullptr);

// How a paragraph is read: the family to convert it from, or nothing to
// keep it as it is. `byContext` tells that it had no sign of its own.
struct LegacyReading {
  std::optional<LegacyFamily> family;
  bool byContext = false;
};

// What the paragraphs before told: a family, Unicode (known, no family), or
// nothing yet.
struct LegacyContext {
  bool known = false;
  std::optional<LegacyFamily> family;
};

// Reads paragraph after paragraph. With a family given, every paragraph
// that is not plainly Unicode is of that family; without, each is detected:
// one with no signs of its own is read as the last that told (Unicode or a
// family), or kept when none has told yet; one whose signs come near
// another family's is read as the family of the text around it, or by the
// likeliest reading when none has told.
class LegacyDetector {
 public:
  explicit LegacyDetector(std::optional<LegacyFamily> family = std::nullopt) : fixed_(family) {}

  LegacyReading Read(const LegacyVerdict& verdict, const LegacyEvidence& evidence,
                     std::u32string_view text);
  // Whether the paragraph's reading depends on paragraphs that have not
  // told yet.
  bool NeedsContext(const LegacyVerdict& verdict) const;

  LegacyContext Last() const { return last_; }
  void SetLast(LegacyContext context) { last_ = context; }

 private:
  std::optional<LegacyFamily> fixed_;
  LegacyContext last_;
};

}  // namespace quvex
