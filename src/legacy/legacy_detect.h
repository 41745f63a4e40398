// Which legacy family, if any, a paragraph of text was typed for, and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "legacy/legacy_text.h"

namespace quvex {

// What a paragraph holds that tells its family, as counts.
struct LegacyEvidence {
  std::uint32_t letters = 0;  // letters of the Arabic script
  std::uint32_t digits = 0;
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

// The verdict for a paragraph: its counts, and where the families' signs
// come near, the family whose reading makes the most likely Sorani (fewer
// letters Sorani does not write, fewer spellings it cannot have).
LegacyVerdict Detect(std::u32string_view text, LegacyEvidence* evidence = nullptr);

// How a paragraph is read: the family to convert it from, or nothing to
// keep it as it is. `byContext` tells that it had no sign of its own.
struct LegacyReading {
  std::optional<LegacyFamily> family;
  bool byContext = false;
};

// Reads paragraph after paragraph. With a family given, every paragraph
// that is not plainly Unicode is of that family; without, each is detected,
// and one with no signs of its own is read as the last that told (Unicode
// or a family), or kept when none has told yet.
class LegacyDetector {
 public:
  explicit LegacyDetector(std::optional<LegacyFamily> family = std::nullopt) : fixed_(family) {}

  LegacyReading Read(const LegacyVerdict& verdict);

  // What the last paragraph that told was: a family, Unicode (a known
  // nothing), or not known yet.
  struct Told {
    bool known = false;
    std::optional<LegacyFamily> family;
  };
  Told Last() const { return last_; }
  void SetLast(Told told) { last_ = told; }

 private:
  std::optional<LegacyFamily> fixed_;
  Told last_;
};

}  // namespace quvex
