// Legacy-font text to Unicode Sorani, and Unicode Sorani to Ali-K.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/legacy_rules.h"
#include "legacy/legacy_text.h"

namespace quvex {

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

  // The same straight to UTF-8.
  void ConvertUtf8(std::u32string_view text, std::string& out,
                   std::vector<CheckPlace>* checks = nullptr, std::size_t line = 1) const;

 private:
  LegacyConverter(const RuleTables& tables, const LegacyOptions& options, bool toAliK);
  // The rule that holds at text[i], or null.
  const LegacyRule* RuleAt(std::u32string_view text, std::size_t i) const;

  static constexpr char32_t kLow = 0x0700;
  // The rules that start with a character, longest first, as [begin, end)
  // into rules_; characters from kLow on are looked up in high_.
  std::vector<const LegacyRule*> rules_;
  std::array<std::uint16_t, kLow> begin_{};
  std::array<std::uint16_t, kLow> end_{};
  struct High {
    char32_t first;
    std::uint16_t begin, end;
  };
  std::vector<High> high_;
  DigitChoice digits_ = DigitChoice::Keep;
  bool toAliK_ = false;
};

}  // namespace quvex
