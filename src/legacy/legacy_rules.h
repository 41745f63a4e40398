// The legacy families' rules as data: each row a sequence of the family's
// text and the Unicode it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "legacy/legacy_text.h"

namespace quvex {

// Where in a word a rule holds.
enum class RuleContext : std::uint8_t {
  Any,
  WordFinal,    // no letter or tatweel follows the sequence
  NotAfterLam,  // no LAM stands right before it
};

// The option a rule belongs to; Always for the rules every converter shares.
enum class RuleChoice : std::uint8_t {
  Always,
  FinalHehH,
  FinalHehAe,
  HamzaWaw,
  LamHamzaLamAlef,
  LamHamzaLam,
  StarAtAlefMaksura,
  StarAtAlefMadda,
};

struct LegacyRule {
  std::u32string_view from;
  std::u32string_view to;
  RuleContext context = RuleContext::Any;
  RuleChoice choice = RuleChoice::Always;
  std::optional<CheckKind> check = std::nullopt;  // a place a reader should check
};

// Whether a rule of `choice` holds under `options`.
bool Chosen(RuleChoice choice, const LegacyOptions& options);

// The rules of a conversion: a table of its own, and the rules it shares.
using RuleTables = std::array<std::span<const LegacyRule>, 2>;

// A family's text to Unicode.
RuleTables RulesOf(LegacyFamily family);

// Unicode Sorani to Ali-K: the inverse of Ali-K's rules, for text that must
// still be delivered in Ali-K.
RuleTables AliKWritingRules();

}  // namespace quvex
