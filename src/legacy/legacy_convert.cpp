#include "legacy/legacy_convert.h"

#include <algorithm>

#include "base/utf8.h"
#include "legacy/arabic_letters.h"

namespace quvex {
namespace {

// Characters that Ali-K writes as something else: in an Ali-K font they
// show as another Kurdish letter.
constexpr bool ReadsOtherwiseInAliK(char32_t c) {
  switch (c) {
    case U'ث':
    case U'ذ':
    case U'ض':
    case U'ط':
    case U'ظ':
    case U'ة':
    case U'ؤ':
    case U'آ':
      return true;
    default:
      return arabic::IsMark(c);
  }
}

}  // namespace

LegacyConverter::LegacyConverter(LegacyFamily family, const LegacyOptions& options)
    : LegacyConverter(RulesOf(family), options, false) {}

LegacyConverter LegacyConverter::ToAliK(const LegacyOptions& options) {
  return LegacyConverter(AliKWritingRules(), options, true);
}

LegacyConverter::LegacyConverter(const RuleTables& tables, const LegacyOptions& options,
                                 bool toAliK)
    : digits_(options.digits), toAliK_(toAliK) {
  for (const std::span<const LegacyRule> table : tables) {
    for (const LegacyRule& rule : table) {
      if (Chosen(rule.choice, options)) rules_.push_back(&rule);
    }
  }
  // By first character, then longest first; rows of one length keep their
  // order.
  std::stable_sort(rules_.begin(), rules_.end(), [](const LegacyRule* a, const LegacyRule* b) {
    if (a->from[0] != b->from[0]) return a->from[0] < b->from[0];
    return a->from.size() > b->from.size();
  });
  for (std::size_t i = 0; i < rules_.size();) {
    const char32_t first = rules_[i]->from[0];
    std::size_t j = i;
    while (j < rules_.size() && rules_[j]->from[0] == first) ++j;
    const auto b = static_cast<std::uint16_t>(i);
    const auto e = static_cast<std::uint16_t>(j);
    if (first < kLow) {
      begin_[first] = b;
      end_[first] = e;
    } else {
      high_.push_back({first, b, e});
    }
    i = j;
  }
}

const LegacyRule* LegacyConverter::RuleAt(std::u32string_view text, std::size_t i) const {
  const char32_t c = text[i];
  std::size_t b = 0;
  std::size_t e = 0;
  if (c < kLow) {
    b = begin_[c];
    e = end_[c];
  } else {
    for (const High& h : high_) {
      if (h.first == c) {
        b = h.begin;
        e = h.end;
      }
    }
  }
  for (std::size_t r = b; r < e; ++r) {
    const LegacyRule& rule = *rules_[r];
    const std::size_t n = rule.from.size();
    if (text.size() - i < n || text.substr(i, n) != rule.from) continue;
    switch (rule.context) {
      case RuleContext::Any:
        return &rule;
      case RuleContext::WordFinal: {
        // Marks ride on the letter; the word goes on if a letter follows them.
        std::size_t next = i + n;
        while (next < text.size() && arabic::IsMark(text[next])) ++next;
        if (next == text.size() || !arabic::IsWordPart(text[next])) return &rule;
        break;
      }
      case RuleContext::NotAfterLam:
        if (i == 0 || text[i - 1] != U'ل') return &rule;
        break;
    }
  }
  return nullptr;
}

void LegacyConverter::Convert(std::u32string_view text, std::u32string& out,
                              std::vector<CheckPlace>* checks, std::size_t line, std::size_t column,
                              std::vector<std::uint32_t>* sources) const {
  const auto check = [&](CheckKind kind, std::size_t at, std::u32string_view found,
                         std::u32string_view became) {
    if (checks != nullptr) {
      checks->push_back(
          {line, column + at + 1, kind, std::u32string(found), std::u32string(became)});
    }
  };
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = text[i];
    const LegacyRule* rule = RuleAt(text, i);
    if (rule != nullptr) {
      out.append(rule->to);
      if (sources != nullptr)
        sources->insert(sources->end(), rule->to.size(), static_cast<std::uint32_t>(i));
      if (rule->check) check(*rule->check, i, rule->from, rule->to);
      i += rule->from.size();
      continue;
    }
    if (toAliK_) {
      if (ReadsOtherwiseInAliK(c)) check(CheckKind::NotInAliK, i, text.substr(i, 1), {});
    } else if (arabic::IsMark(c)) {
      check(CheckKind::StrayMark, i, text.substr(i, 1), text.substr(i, 1));
    }
    out.push_back(WriteDigit(c, digits_));
    if (sources != nullptr) sources->push_back(static_cast<std::uint32_t>(i));
    ++i;
  }
}

void LegacyConverter::ConvertUtf8(std::u32string_view text, std::string& out,
                                  std::vector<CheckPlace>* checks, std::size_t line) const {
  thread_local std::u32string converted;
  converted.clear();
  Convert(text, converted, checks, line);
  AppendUtf8(out, converted);
}

}  // namespace quvex
