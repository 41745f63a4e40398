/*
 * Names the legacy font families and works out which family a font belongs to. FamilyOfFont
 * lowercases the font name and strips its leading spaces. It then tries the Ali-Web and Ali-K
 * names as whole words, the Dylan spellings as plain prefixes, and Zarnegar anywhere in the name.
 * FamilyFromId searches kLegacyFamilies for the family whose FamilyId matches.
 */
#include "legacy/legacy_text.h"

#include <cctype>

namespace quvex {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps UTF-8 bytes above 0x7F from reaching tolower as negative
  // values, which is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsSeparator(char c) {
  return c == ' ' || c == '_' || c == '-';
}

// `name` starts with `word`, then a separator or the end ("Ali_K_Samik" and
// "Ali K" start with "ali k", "Alike" does not); separators in `word` match
// any separator or none.
bool StartsWithWord(std::string_view name, std::string_view word) {
  std::size_t i = 0;
  for (const char w : word) {
    // A space in `word` skips zero or more separators, so "ali k" matches "ali_k", "ali-k" and
    // also "alik".
    if (w == ' ') {
      while (i < name.size() && IsSeparator(name[i])) ++i;
      continue;
    }
    if (i == name.size() || name[i] != w) return false;
    ++i;
  }
  // The word must end at a boundary: "alike" fails here against "ali k" because 'e' follows the
  // 'k'.
  return i == name.size() || IsSeparator(name[i]);
}

}  // namespace

std::string_view FamilyId(LegacyFamily family) {
  switch (family) {
    case LegacyFamily::AliK:
      return "alik";
    case LegacyFamily::AliWeb:
      return "aliweb";
    case LegacyFamily::Dylan:
      return "dylan";
    case LegacyFamily::Zarnegar:
      return "zarnegar";
  }
  // Reached only for a value outside the enum.
  return "alik";
}

std::string_view FamilyName(LegacyFamily family) {
  switch (family) {
    case LegacyFamily::AliK:
      return "Ali-K";
    case LegacyFamily::AliWeb:
      return "Ali-Web";
    case LegacyFamily::Dylan:
      return "Dylan";
    case LegacyFamily::Zarnegar:
      return "Zarnegar";
  }
  return "Ali-K";
}

std::optional<LegacyFamily> FamilyFromId(std::string_view id) {
  for (const LegacyFamily f : kLegacyFamilies) {
    // An exact, case-sensitive compare, so "AliK" finds no family.
    if (FamilyId(f) == id) return f;
  }
  return std::nullopt;
}

std::optional<LegacyFamily> FamilyOfFont(std::string_view fontName) {
  std::string name = Lower(fontName);
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (StartsWithWord(name, "ali web") || StartsWithWord(name, "aliweb")) {
    return LegacyFamily::AliWeb;
  }
  if (StartsWithWord(name, "ali k") || StartsWithWord(name, "alik")) return LegacyFamily::AliK;
  for (const std::string_view dylan : {"kdylan", "dylan", "kdilan", "dilan"}) {
    // Unlike the Ali tests, there is no word boundary here, so "dylanx" is also Dylan.
    if (name.starts_with(dylan)) return LegacyFamily::Dylan;
  }
  if (name.find("zarnegar") != std::string::npos) return LegacyFamily::Zarnegar;
  return std::nullopt;
}

std::string_view CheckReason(CheckKind kind) {
  switch (kind) {
    case CheckKind::FinalHeh:
      return "a word-final HEH: the fonts draw it as h, but some writers typed the vowel \u06D5 "
             "with it";
    case CheckKind::Hamza:
      return "Ali-K's HAMZA: the detached \"and\" (\u200C\u0648) in most texts, a hamza in a few";
    case CheckKind::LamHamza:
      return "the \u0644\u0623 key: \u06B5\u0627 in most texts, \u06B5 in some";
    case CheckKind::AliWebStar:
      return "Ali-Web's star: drawn at ALEF MAKSURA in most fonts, at ALEF WITH MADDA in some";
    case CheckKind::StrayMark:
      return "a mark with no letter it belongs to";
    case CheckKind::ByContext:
      return "no sign of a legacy font of its own: read as the text around it";
    case CheckKind::NotInAliK:
      return "Ali-K has no way to write this: in an Ali-K font it shows as another letter";
  }
  // Reached only for a kind outside the enum.
  return "";
}

}  // namespace quvex
