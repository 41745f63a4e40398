// Legacy-font text to Unicode Sorani, and Unicode Sorani to Ali-K.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/legacy_detect.h"
#include "legacy/legacy_rules.h"
#include "legacy/legacy_text.h"

namespace quvex {

struct LegacyEvidence;

class LegacyConverter {
 public:
  // A family's text to Unicode.
  LegacyConverter(LegacyFamily family, const LegacyOptions& options = {});
  // Unicode Sorani (normalised) to Ali-K.
  static LegacyConverter ToAliK(const LegacyOptions& options = {});

  // One paragraph, appended to `out`: at each character the longest rule
  // that holds there, or the character itself. The places to check go to
  // `checks` when given, on `line`, their columns counted from `column` + 1;
  // `sources`, when given, gets for each character appended the index in
  // `text` of the character it came from.
  void Convert(std::u32string_view text, std::u32string& out,
               std::vector<CheckPlace>* checks = nullptr, std::size_t line = 1,
               std::size_t column = 0, std::vector<std::uint32_t>* sources = nullptr) const;

  // The same straight to UTF-8; with `counter`, the paragraph's evidence
  // counted on the way (as CountEvidence counts it).
  void ConvertUtf8(std::u32string_view text, std::string& out,
                   std::vector<CheckPlace>* checks = nullptr, std::size_t line = 1,
                   EvidenceCounter* counter = nullptr) const;

 private:
  LegacyConverter(const RuleTables& tables, const LegacyOptions& options, bool toAliK);
  // The conversion, counting the evidence with `counter` when given, into a sink that takes
  // Plain(c, i) for a plain character, Text(to, i) for what a rule wrote and Other(c, i) for any
  // other character, i being where it came from.
  template <class Sink>
  Sink Run(std::u32string_view text, Sink sink, std::vector<CheckPlace>* checks, std::size_t line,
           std::size_t column, EvidenceCounter* counter) const;
  // From text[i] up to `stop`, the characters written as they are and
  // counted alone, the loop most of a text goes through; returns where it
  // stopped. Apart from Run, so that what it keeps stays in registers.
  template <class Sink>
  [[gnu::noinline]] std::size_t Quick(std::u32string_view text, std::size_t i, std::size_t stop,
                                      Sink& sink, EvidenceCounter::Packed& packed,
                                      EvidenceCounter* counter) const;
  void MakePairs(char32_t c);
  // A character a reader is told of where no rule takes it: a mark left
  // over, or what Ali-K cannot write.
  bool IsReportedAsIs(char32_t c) const;
  // The rule that holds at text[i], or null.
  const LegacyRule* RuleAt(std::u32string_view text, std::size_t i) const;

  static constexpr char32_t kLow = 0x0700;
  // The rules that start with a character, longest first, as [begin, end)
  // into rules_; characters from kLow on are looked up in high_.
  std::vector<const LegacyRule*> rules_;
  std::array<std::uint16_t, kLow> begin_{};
  std::array<std::uint16_t, kLow> end_{};
  // What a character becomes that no rule of more than one character starts
  // with and whose own rule (if any) always holds and needs no check: most
  // characters, taken without a look at their neighbours.
  std::array<char32_t, kLow> plain_{};
  std::array<bool, kLow> isPlain_{};
  // A character that is plain when no longer rule goes on from it, and the
  // second characters of its longer rules, as bits (folded to six).
  std::array<bool, kLow> plainAlone_{};
  std::array<std::uint64_t, kLow> longerNext_{};
  // A plain character that counts alone, as EvidenceCounter::SimpleKind;
  // 0 for any other.
  std::array<std::uint8_t, kLow> fast_{};
  // The same for a character that is so only when no mark follows it.
  std::array<std::uint8_t, kLow> fastUnlessMark_{};
  std::array<std::uint32_t, kLow> plainUtf8_{};  // plain_ in UTF-8, in memory order
  std::array<std::uint8_t, kLow> plainLength_{};
  // The rules of a character and a mark after it (FATHA to SUKUN) that
  // hold wherever they stand, by pairRow_ (0 for none) and mark.
  static constexpr char32_t kFirstMark = 0x064B;
  static constexpr std::size_t kMarks = 8;
  std::array<std::uint8_t, kLow> pairRow_{};
  std::vector<std::array<const LegacyRule*, kMarks>> pairs_;
  struct High {
    char32_t first;
    std::uint16_t begin, end;
  };
  std::vector<High> high_;
  DigitChoice digits_ = DigitChoice::Keep;
  bool toAliK_ = false;
};

}  // namespace quvex
