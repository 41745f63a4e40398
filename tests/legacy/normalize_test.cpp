/*
 * Tests NormalizeSorani, which rewrites variant Unicode spellings of Sorani letters, joiners,
 * tatweel and digits into one spelling. A table gives one case per variant. Further tests check
 * that the Sorani samples pass unchanged, that normalizing twice changes nothing, how each output
 * character maps back to its input index, and that the one-to-one rows from LetterSpellings agree
 * with what normalizing does.
 */
#include "legacy/normalize.h"

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "legacy/samples.h"

namespace quvex {
namespace {

// Normalizes with the given options and returns UTF-8, so failures print readable text.
std::string Normalized(std::u32string_view text, const NormalizeOptions& options = {}) {
  std::u32string out;
  NormalizeSorani(text, out, options);
  return ToUtf8(out);
}

struct Case {
  const char* name;
  std::u32string_view in;
  std::u32string_view out;
  NormalizeOptions options = {};
};

// Options default to empty, so only the digit and tatweel rows set any.
const Case kCases[] = {
    {"arabic kaf, yeh, alef maksura", U"كوردي كوردى", U"کوردی کوردی"},
    {"yeh barree, swash kaf", U"ے ڪ", U"ی ک"},
    {"heh and zwnj is ae, so is heh and zwsp", U"ئه\u200Cمه\u200C ئه\u200Bم", U"ئەمە ئەم"},
    {"heh doachashmee", U"ھەولێر", U"هەولێر"},
    {"teh marbuta", U"بةرز", U"بەرز"},
    {"waw-like letters", U"ؤ ٶ ۈ ۉ ۋ", U"ۆ ۆ ۆ ۆ ۆ"},
    {"u is two waws", U"بۇ", U"بوو"},
    {"reh with small v", U"ڒۆژ", U"ڕۆژ"},
    {"decomposed yeh, waw, lam with small v", U"ی\u065Aو\u065Aل\u065Aر\u065A", U"ێۆڵڕ"},
    {"yeh and hamza above", U"ی\u0654", U"ئ"},
    {"presentation forms", U"\uFEDB\uFEEE\uFEAE\uFEA9", U"کورد"},
    {"lam-alef presentation form", U"\uFEFB", U"لا"},
    {"tatweel inside a word", U"کـــورد", U"کورد"},
    {"tatweel of a word-final heh stays", U"شاهـ هات", U"شاهـ هات"},
    {"tatweel kept on request", U"کـورد", U"کـورد", {.tatweel = false}},
    {"zwnj after a letter that joins back only", U"دار\u200Cا", U"دارا"},
    {"zwnj before a space or the end", U"کورد\u200C \u200C", U"کورد "},
    {"zwnj runs are one", U"ب\u200C\u200Cب", U"ب\u200Cب"},
    {"zwnj between joining letters stays", U"ب\u200Cب", U"ب\u200Cب"},
    {"zwj between letters that do not join", U"ا\u200Dب", U"اب"},
    {"heh and zwj at a word's end is h", U"شاه\u200D", U"شاهـ"},
    {"byte order mark inside text", U"ب\uFEFFب", U"ب\u200Cب"},
    {"word processor's not sign between letters", U"ب\u00ACب a¬b", U"ب\u200Cب a¬b"},
    {"digits kept", U"١٩ ۱۹ 19", U"١٩ ۱۹ 19"},
    {"digits latin", U"١٩٪ ۱۹ ١٫٥", U"19% 19 1.5", {.digits = DigitChoice::Latin}},
    {"digits kurdish, not inside latin words",
     U"19 ۱۹ MP3 3D",
     U"١٩ ١٩ MP3 3D",
     {.digits = DigitChoice::Kurdish}},
    {"latin text stays", U"Hello, world — 42!", U"Hello, world — 42!"},
};

TEST(Normalize, EachVariantToTheOneSpelling) {
  for (const Case& c : kCases) EXPECT_EQ(Normalized(c.in, c.options), ToUtf8(c.out)) << c.name;
}

TEST(Normalize, SoraniStaysAndNormalizingTwiceChangesNothing) {
  for (const std::u32string_view paragraph : samples::kSorani) {
    EXPECT_EQ(Normalized(paragraph), ToUtf8(paragraph));
  }
  std::u32string once;
  // The input mixes heh plus ZWNJ, tatweel, Arabic yeh before ZWNJ, heh doachashmee and a
  // decomposed yeh with small v. Its normalized form must already be fixed.
  NormalizeSorani(U"ئه\u200Cمه كـوردي\u200C ھەولێر ی\u065A", once);
  EXPECT_EQ(Normalized(once), ToUtf8(once));
}

TEST(Normalize, SourcesTellWhereEachCharacterCameFrom) {
  std::u32string out;
  std::vector<std::uint32_t> sources;
  // Input indices are ه0, ZWNJ1, ب2, ۇ3 and lam-alef 4. The ZWNJ is absorbed into ە from index 0.
  // The two waws both come from 3, and lam and alef both come from 4.
  NormalizeSorani(U"ه\u200Cبۇ\uFEFB", out, {}, &sources);
  EXPECT_EQ(ToUtf8(out), "ەبوولا");
  EXPECT_EQ(sources, (std::vector<std::uint32_t>{0, 2, 3, 3, 4, 4}));
}

// Each one-to-one row must map its character alone to its target, and must not also be a character
// that NormalizedWithNeighbours reports.
TEST(Normalize, LetterSpellingsAreTheOneToOneRows) {
  for (const auto& [from, to] : LetterSpellings()) {
    EXPECT_EQ(Normalized(std::u32string(1, from)), ToUtf8(std::u32string(1, to)));
    EXPECT_FALSE(NormalizedWithNeighbours(from));
  }
}

}  // namespace
}  // namespace quvex
