// Kurdish text typed for the legacy fonts (Ali-K, Ali-Web, Dylan, Zarnegar):
// the families, the choices where the public converters disagree, and the
// places a reader should check.
//
// Such text stores a Kurdish letter as another Arabic character that only
// its font draws as the Kurdish one (Ali-K keeps AE as TEH MARBUTA, YEH WITH
// SMALL V as YEH and a fatha ...). Each family's rules are in
// legacy_rules.cpp, one row per sequence.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quvex {

enum class LegacyFamily : std::uint8_t { AliK, AliWeb, Dylan, Zarnegar };

// What becomes of digits: kept, made ASCII (0-9), or made the Arabic-Indic
// digits of Sorani (٠-٩).
enum class DigitChoice : std::uint8_t { Keep, Latin, Kurdish };

// A digit (or percent sign) as `choice` writes it; any other character as it
// is.
constexpr char32_t WriteDigit(char32_t c, DigitChoice choice) {
  switch (choice) {
    case DigitChoice::Keep:
      return c;
    case DigitChoice::Latin:
      if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);  // ARABIC-INDIC
      if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);  // EXTENDED (Persian)
      if (c == 0x066A) return U'%';                                // ARABIC PERCENT SIGN
      return c;
    case DigitChoice::Kurdish:
      if (c >= U'0' && c <= U'9') return 0x0660 + (c - U'0');
      if (c >= 0x06F0 && c <= 0x06F9) return 0x0660 + (c - 0x06F0);
      if (c == U'%') return 0x066A;
      return c;
  }
  return c;
}

inline constexpr std::array<LegacyFamily, 4> kLegacyFamilies{
    LegacyFamily::AliK, LegacyFamily::AliWeb, LegacyFamily::Dylan, LegacyFamily::Zarnegar};

// "alik", "aliweb", "dylan", "zarnegar": the family on the command line.
std::string_view FamilyId(LegacyFamily family);
// "Ali-K", "Ali-Web", "Dylan", "Zarnegar": the family in a sentence.
std::string_view FamilyName(LegacyFamily family);
std::optional<LegacyFamily> FamilyFromId(std::string_view id);

// The family whose fonts are named so ("Ali_K_Samik", "Ali-K Traditional",
// "Ali-Web Alwand", "KDylan", "Zarnegar ..."), or nothing for any other font.
std::optional<LegacyFamily> FamilyOfFont(std::string_view fontName);

// Where the public converters disagree; each default is the reading most of
// them share, or the one that keeps what the font drew.
struct LegacyOptions {
  // A word-final HEH, which the fonts draw as h: written as HEH with a
  // tatweel (هـ) so that it does not read as the vowel ە, or as ە.
  enum class FinalHeh : std::uint8_t { H, Ae } finalHeh = FinalHeh::H;
  // Ali-K's HAMZA, which its fonts draw as a WAW that does not join: the
  // detached "and" (ZWNJ, WAW), or the HAMZA kept.
  enum class Hamza : std::uint8_t { Waw, Keep } hamza = Hamza::Waw;
  // Ali-K's LAM with ALEF WITH HAMZA ABOVE (the لأ key): LAM WITH SMALL V
  // and ALEF (ڵا), or LAM WITH SMALL V alone (ڵ).
  enum class LamHamza : std::uint8_t { LamAlef, Lam } lamHamza = LamHamza::LamAlef;
  // Ali-Web's star: drawn at ALEF MAKSURA (which leaves ALEF WITH MADDA
  // ABOVE as it is), or at ALEF WITH MADDA ABOVE (ALEF MAKSURA is then YEH).
  enum class AliWebStar : std::uint8_t {
    AlefMaksura,
    AlefMadda
  } aliWebStar = AliWebStar::AlefMaksura;
  // The digits of converted text (the Ali-K fonts draw ASCII digits as ٠-٩).
  DigitChoice digits = DigitChoice::Keep;
};

// Why a place of converted text is worth a reader's look.
enum class CheckKind : std::uint8_t {
  FinalHeh,    // a word-final HEH: h or the vowel ە
  Hamza,       // Ali-K's HAMZA: the detached "and" or a hamza
  LamHamza,    // Ali-K's لأ: ڵا or ڵ
  AliWebStar,  // Ali-Web's star
  StrayMark,   // a fatha, kasra or other mark with no letter it belongs to
  ByContext,   // a line with no sign of a family of its own, read as the lines around it
  NotInAliK,   // Unicode that Ali-K has no way to write: it reads back as another letter
};

// One place to check: where it stands in the source (line and column from
// 1, columns in characters), what was found there and what it became.
struct CheckPlace {
  std::size_t line = 0;
  std::size_t column = 0;
  CheckKind kind = CheckKind::FinalHeh;
  std::u32string found;
  std::u32string became;
};

// What a reader should know of a place, in a sentence.
std::string_view CheckReason(CheckKind kind);

}  // namespace quvex
