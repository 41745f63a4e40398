/*
 * Tests three things: converting text typed for legacy Kurdish font families into Unicode Sorani,
 * detecting which family a paragraph was typed for, and mapping font names to families. A table of
 * cases drives the per-rule conversion test. Other tests check the places the converter reports
 * for review, the source index of each output character, round trips through Ali-K, and that the
 * converter's own evidence counting agrees with counting alone. WrittenFor builds legacy input
 * from the shared Sorani samples by reversing each family's rules, so detection and conversion are
 * checked on the same paragraphs. LegacyDetector tests show that a paragraph without signs takes
 * the family of the last paragraph that had one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "legacy/normalize.h"
#include "legacy/samples.h"

namespace quvex {
namespace {

// Builds a converter for the family and options and converts into a fresh string. The checks
// vector is passed through so the converter can report places to review; by default no vector is
// given.
std::u32string Convert(LegacyFamily family, std::u32string_view text,
                       const LegacyOptions& options = {},
                       std::vector<CheckPlace>* checks = nullptr) {
  std::u32string out;
  LegacyConverter(family, options).Convert(text, out, checks);
  return out;
}

// Goes the other way, from Unicode Sorani to Ali-K spelling, through the converter
// LegacyConverter::ToAliK() returns.
std::u32string ToAliK(std::u32string_view text, std::vector<CheckPlace>* checks = nullptr) {
  std::u32string out;
  LegacyConverter::ToAliK().Convert(text, out, checks);
  return out;
}

using O = LegacyOptions;

// One conversion expectation. The name is printed when the row fails. Options default to empty, so
// most rows give only family, input and expected output.
struct Case {
  const char* name;
  LegacyFamily family;
  std::u32string_view in;
  std::u32string_view out;
  LegacyOptions options = {};
};

// Each rule of each family, each disputed rule under both readings.
const Case kCases[] = {
    // Ali-K
    {"teh marbuta is ae", LegacyFamily::AliK, U"بةرز", U"بەرز"},
    {"heh and zwnj is ae", LegacyFamily::AliK, U"به\u200Cرز", U"بەرز"},
    {"dad theh tah zah thal", LegacyFamily::AliK, U"ضاو ثاش طوند ظيان ذن", U"چاو پاش گوند ڤیان ژن"},
    {"kaf yeh alef maksura", LegacyFamily::AliK, U"كوردى كوردي", U"کوردی کوردی"},
    {"yeh and fatha", LegacyFamily::AliK, U"ئيَمة ئىَمة ئیَمة", U"ئێمە ئێمە ئێمە"},
    {"alef madda not after lam", LegacyFamily::AliK, U"دآت", U"دێت"},
    {"lam and alef madda", LegacyFamily::AliK, U"ولآت", U"وڵات"},
    {"lam alef fatha and fathatan", LegacyFamily::AliK, U"ولاَت ولاًت", U"وڵات وڵات"},
    {"lam fatha", LegacyFamily::AliK, U"خةلَك سالً", U"خەڵک ساڵ"},
    {"the lam hamza key, lam alef", LegacyFamily::AliK, U"ولأت", U"وڵات"},
    {"the lam hamza key, lam", LegacyFamily::AliK, U"ولأت", U"وڵت", {.lamHamza = O::LamHamza::Lam}},
    {"reh kasra and a stray kasra", LegacyFamily::AliK, U"رِؤذ رِِ", U"ڕۆژ ڕ"},
    {"waw hamza, waw fatha", LegacyFamily::AliK, U"ؤ وَ", U"ۆ ۆ"},
    {"hamza is the detached and", LegacyFamily::AliK, U"كوردء عةرةب", U"کورد\u200Cو عەرەب"},
    {"hamza kept", LegacyFamily::AliK, U"كوردء", U"کوردء", {.hamza = O::Hamza::Keep}},
    {"sukun is a visible hamza", LegacyFamily::AliK, U"نةْ", U"نەء"},
    {"final heh is h", LegacyFamily::AliK, U"شاه هات", U"شاهـ هات"},
    {"final heh is ae", LegacyFamily::AliK, U"شاه هات", U"شاە هات", {.finalHeh = O::FinalHeh::Ae}},
    {"final heh before a mark is still final", LegacyFamily::AliK, U"شاهَ", U"شاهـ\u064E"},
    {"allah keeps its heh", LegacyFamily::AliK, U"الله", U"الله"},
    {"medial heh", LegacyFamily::AliK, U"قاهيرة", U"قاهیرە"},
    {"latin, digits, signs and sorani letters pass", LegacyFamily::AliK,
     U"Word 2003: 12% (ە ڕ)\t«x»", U"Word 2003: 12% (ە ڕ)\t«x»"},
    {"digits made kurdish",
     LegacyFamily::AliK,
     U"سالَى 1991 50%",
     U"ساڵی ١٩٩١ ٥٠٪",
     {.digits = DigitChoice::Kurdish}},
    {"digits made latin", LegacyFamily::AliK, U"١٩٩١", U"1991", {.digits = DigitChoice::Latin}},
    // Ali-Web
    {"ali-web sad alef-hamza peh", LegacyFamily::AliWeb, U"ئصمة أؤذ خةپك", U"ئێمە ڕۆژ خەڵک"},
    {"ali-web tah and gaf change places", LegacyFamily::AliWeb, U"طوند گ", U"گوند ط"},
    {"ali-web star at alef maksura", LegacyFamily::AliWeb, U"ى آ", U"* آ"},
    {"ali-web star at alef madda",
     LegacyFamily::AliWeb,
     U"ى آ لآ",
     U"ی ✱ ڵا",
     {.aliWebStar = O::AliWebStar::AlefMadda}},
    {"ali-web drops alef hamza below, sukun, damma", LegacyFamily::AliWeb, U"إبُْ", U"ب"},
    {"ali-web shares ali-k's marks", LegacyFamily::AliWeb, U"يَ رِ لاَ لَ وَ", U"ێ ڕ ڵا ڵ ۆ"},
    {"ali-web keeps hamza", LegacyFamily::AliWeb, U"ء", U"ء"},
    // Dylan
    {"dylan dad sad theh thal", LegacyFamily::Dylan, U"ضيان خةصك ئثمة ذؤژ", U"ڤیان خەڵک ئێمە ڕۆژ"},
    {"dylan lam with hamza'd alef", LegacyFamily::Dylan, U"ولإت ولأت ولآت", U"وڵات وڵات وڵات"},
    {"dylan alef madda alone", LegacyFamily::Dylan, U"آ", U"ا"},
    {"dylan keeps tah", LegacyFamily::Dylan, U"ط", U"ط"},
    {"dylan final heh", LegacyFamily::Dylan, U"شاه", U"شاە", {.finalHeh = O::FinalHeh::Ae}},
    // Zarnegar
    {"zarnegar dammatan and kasratan", LegacyFamily::Zarnegar, U"ولاٌت لٌ ئیٌمه\u200F رٍؤژ وٌ",
     U"وڵات ڵ ئێمە ڕؤژ ۆ"},
    {"zarnegar yeh and kaf", LegacyFamily::Zarnegar, U"كوردي كوردى", U"کوردی کوردی"},
};

// Each row converts with its own family and options. Comparing as UTF-8 keeps the failure output
// readable.
TEST(LegacyConvert, EachRuleOfEachFamily) {
  for (const Case& c : kCases) {
    EXPECT_EQ(ToUtf8(Convert(c.family, c.in, c.options)), ToUtf8(c.out)) << c.name;
  }
}

// Columns are 1-based code-point positions in the input. In "شاه كوردء لأ بَ", position 3 is the
// final heh, 9 the hamza, 11 the lam before alef-hamza, and 15 the fatha on beh with nothing to
// combine with.
TEST(LegacyConvert, DisputedRulesAndStrayMarksAreReportedWhereTheyStand) {
  std::vector<CheckPlace> checks;
  // columns:                   123456789...
  const std::u32string out = Convert(LegacyFamily::AliK, U"شاه كوردء لأ بَ", {}, &checks);
  // Exactly one check for each disputed or stray spot, in input order.
  ASSERT_EQ(checks.size(), 4u);
  EXPECT_EQ(checks[0].kind, CheckKind::FinalHeh);
  EXPECT_EQ(checks[0].column, 3u);
  // found is the input text and became is the output. With default options, a final heh becomes
  // heh plus tatweel.
  EXPECT_EQ(ToUtf8(checks[0].found), "ه");
  EXPECT_EQ(ToUtf8(checks[0].became), "هـ");
  EXPECT_EQ(checks[1].kind, CheckKind::Hamza);
  EXPECT_EQ(checks[1].column, 9u);
  EXPECT_EQ(checks[2].kind, CheckKind::LamHamza);
  EXPECT_EQ(checks[2].column, 11u);
  EXPECT_EQ(checks[3].kind, CheckKind::StrayMark);
  EXPECT_EQ(checks[3].column, 15u);
  // Every kind reported here must have a reason text to show.
  for (const CheckPlace& p : checks) EXPECT_FALSE(CheckReason(p.kind).empty());
  // Rules everyone shares are not places to check.
  checks.clear();
  // This word uses only teh marbuta, reh-kasra and yeh-fatha, rules that every reading agrees on,
  // so nothing is reported.
  Convert(LegacyFamily::AliK, U"بةرِيَوةبةر", {}, &checks);
  EXPECT_TRUE(checks.empty());
}

TEST(LegacyConvert, SourcesTellWhereEachCharacterCameFrom) {
  std::u32string out;
  std::vector<std::uint32_t> sources;
  LegacyConverter(LegacyFamily::AliK).Convert(U"لاَرِ", out, nullptr, 1, 0, &sources);
  EXPECT_EQ(ToUtf8(out), "ڵاڕ");
  // Sources are 0-based input indices. In "لاَرِ" (ل0 ا1 َ2 ر3 ِ4), lam, alef and fatha become ڵا,
  // and both output characters point to index 0. Reh plus kasra becomes ڕ, which points to index
  // 3.
  EXPECT_EQ(sources, (std::vector<std::uint32_t>{0, 0, 3}));
}

// For every sample, writing it in Ali-K must report nothing, must leave none of the letters Ali-K
// writes with other code points, and must convert back to the same paragraph.
TEST(LegacyConvert, SoraniThroughAliKAndBack) {
  for (const std::u32string_view paragraph : samples::kSorani) {
    std::vector<CheckPlace> checks;
    const std::u32string alik = ToAliK(paragraph, &checks);
    EXPECT_TRUE(checks.empty()) << ToUtf8(paragraph);
    // Ali-K has none of the letters it writes otherwise.
    for (const char32_t c : std::u32string_view(U"ەڕڵۆێچپگڤژکی")) {
      EXPECT_EQ(alik.find(c), std::u32string::npos) << ToUtf8(alik);
    }
    EXPECT_EQ(ToUtf8(Convert(LegacyFamily::AliK, alik)), ToUtf8(paragraph));
  }
}

// Theh is Ali-K's key for peh, so a real theh (column 1) cannot be told apart and is reported. Heh
// plus tatweel goes back to a bare heh, and ZWNJ plus waw goes back to the hamza Ali-K uses for a
// detached "and". Neither of these is reported.
TEST(LegacyConvert, AliKWritingSaysWhatItCannotWrite) {
  std::vector<CheckPlace> checks;
  EXPECT_EQ(ToUtf8(ToAliK(U"ثەورە هـ \u200Cو", &checks)), "ثةورة ه ء");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].kind, CheckKind::NotInAliK);
  EXPECT_EQ(checks[0].column, 1u);
}

// The same Sorani written for each family, by each family's rules the other
// way: what a writer of that family typed.
std::u32string WrittenFor(LegacyFamily family, std::u32string_view sorani) {
  // Ali-K uses the converter's own reverse direction. Each other family has a table from a Sorani
  // letter to what its writer typed, and letters not in the table pass unchanged. Zarnegar's
  // entries are two code points: a base letter followed by dammatan, kasratan or a right-to-left
  // mark.
  if (family == LegacyFamily::AliK) return ToAliK(sorani);
  const std::map<LegacyFamily, std::map<char32_t, std::u32string>> kBack = {
      {LegacyFamily::AliWeb,
       {{U'ێ', U"ص"},
        {U'ڕ', U"أ"},
        {U'ڵ', U"پ"},
        {U'گ', U"ط"},
        {U'پ', U"ث"},
        {U'ە', U"ة"},
        {U'چ', U"ض"},
        {U'ڤ', U"ظ"},
        {U'ژ', U"ذ"},
        {U'ک', U"ك"},
        {U'ی', U"ي"},
        {U'ۆ', U"ؤ"}}},
      {LegacyFamily::Dylan,
       {{U'ڤ', U"ض"},
        {U'ڵ', U"ص"},
        {U'ێ', U"ث"},
        {U'ڕ', U"ذ"},
        {U'ۆ', U"ؤ"},
        {U'ە', U"ة"},
        {U'ک', U"ك"},
        {U'ی', U"ي"}}},
      {LegacyFamily::Zarnegar,
       {{U'ڵ', U"ل\u064C"},
        {U'ێ', U"ی\u064C"},
        {U'ۆ', U"و\u064C"},
        {U'ڕ', U"ر\u064D"},
        {U'ە', U"ه\u200F"}}},
  };
  // Only reached for the three families listed, because Ali-K returned earlier.
  const auto& back = kBack.at(family);
  std::u32string out;
  for (const char32_t c : sorani) {
    const auto it = back.find(c);
    // For example, under Dylan, ڵ is written as ص and ک as ك.
    out += it != back.end() ? it->second : std::u32string(1, c);
  }
  return out;
}

// For each family and sample, detection must say Legacy, name that family and call the margin
// clear. Converting with that family must give back the paragraph. The evidence is printed on
// failure to show why a verdict went wrong.
TEST(LegacyDetect, EachFamilyIsToldAndReadBack) {
  for (const LegacyFamily family : kLegacyFamilies) {
    for (const std::u32string_view paragraph : samples::kSorani) {
      const std::u32string legacy = WrittenFor(family, paragraph);
      LegacyEvidence evidence;
      const LegacyVerdict verdict = Detect(legacy, &evidence);
      EXPECT_EQ(verdict.kind, LegacyVerdict::Kind::Legacy)
          << FamilyName(family) << ": " << ToUtf8(legacy) << "\n"
          << evidence.Describe();
      EXPECT_EQ(verdict.family, family) << FamilyName(family) << ": " << ToUtf8(legacy) << "\n"
                                        << evidence.Describe();
      EXPECT_TRUE(verdict.clear) << ToUtf8(legacy);
      EXPECT_EQ(ToUtf8(Convert(family, legacy)), ToUtf8(paragraph)) << FamilyName(family);
    }
  }
}

TEST(LegacyDetect, ConvertingCountsTheSameEvidence) {
  // The converter counts the evidence on the way, with quick ways of its
  // own: what it counts must be what counting alone does.
  std::vector<std::u32string> texts = {
      std::u32string(samples::kArabic), std::u32string(samples::kQuran),
      std::u32string(samples::kPersian), U"ي َرِ وٌ ی\u064E لا\u064C ئص ئث اص ذ ک ؤ Word 12 ٣", U"يَ"};
  for (const LegacyFamily family : kLegacyFamilies) {
    for (const std::u32string_view paragraph : samples::kSorani) {
      texts.push_back(WrittenFor(family, paragraph));
      texts.emplace_back(paragraph);
    }
  }
  // Every family's converter is run over every text, including text from other families, so its
  // counting does not depend on which family it converts.
  for (const LegacyFamily family : kLegacyFamilies) {
    const LegacyConverter converter(family);
    for (const std::u32string& text : texts) {
      std::string out;
      EvidenceCounter counter;
      converter.ConvertUtf8(text, out, nullptr, 1, &counter);
      const LegacyEvidence counted = counter.Finish();
      EXPECT_EQ(counted.Describe(), CountEvidence(text).Describe())
          << FamilyName(family) << ": " << ToUtf8(text);
      // latinLetters is compared on its own as well as through Describe.
      EXPECT_EQ(counted.latinLetters, CountEvidence(text).latinLetters);
    }
  }
}

// Unicode Sorani, plain Arabic, fully vowelled Quran text and Persian with ZWNJ must all be read
// as Unicode, not legacy.
TEST(LegacyDetect, UnicodeArabicAndPersianAreNotLegacy) {
  std::vector<std::u32string_view> unicode(samples::kSorani.begin(), samples::kSorani.end());
  unicode.push_back(samples::kArabic);
  unicode.push_back(samples::kQuran);
  unicode.push_back(samples::kPersian);
  for (const std::u32string_view text : unicode) {
    LegacyEvidence evidence;
    EXPECT_EQ(Detect(text, &evidence).kind, LegacyVerdict::Kind::Unicode) << ToUtf8(text) << "\n"
                                                                          << evidence.Describe();
  }
}

// Empty and Latin-only text is Neutral. Digits alone, or a word with no distinctive letter, is
// Undecided. One teh marbuta makes a verdict of Legacy but not a clear one, and a thal alone stays
// Undecided.
TEST(LegacyDetect, ShortAndEmptyParagraphs) {
  using K = LegacyVerdict::Kind;
  EXPECT_EQ(Detect(U"").kind, K::Neutral);
  EXPECT_EQ(Detect(U"Chapter one.").kind, K::Neutral);
  EXPECT_EQ(Detect(U"2024").kind, K::Undecided) << "digits the font may draw";
  EXPECT_EQ(Detect(U"كوردستان").kind, K::Undecided) << "no sign either way";
  const LegacyVerdict one = Detect(U"بةرز");
  EXPECT_EQ(one.kind, K::Legacy);
  EXPECT_FALSE(one.clear) << "one sign is no clear margin";
  EXPECT_EQ(Detect(U"ذهن").kind, K::Undecided) << "THAL alone is a Persian or Arabic letter too";
}

// The text has four teh marbutas but the count is three: the word-final one in the second word is
// left out. Letters total 9 plus 4 = 13, and the marks are not counted as letters.
TEST(LegacyDetect, EvidenceIsGivenAsCounts) {
  const LegacyEvidence e = CountEvidence(U"بةرِيَوةبةر ئيَمة");
  EXPECT_EQ(e.tehMarbutaInWord, 3u);
  EXPECT_EQ(e.rehKasra, 1u);
  EXPECT_EQ(e.yehFatha, 2u);
  EXPECT_EQ(e.Describe(), "letters 13, teh-marbuta-in-word 3, yeh-fatha 2, reh-kasra 1");
}

// The detector keeps state across calls. An undecided paragraph takes the last family that was
// told, marked byContext. Latin text neither tells a family nor clears it. Unicode Arabic clears
// it, so a short line after Arabic is not read as Ali-K.
TEST(LegacyDetect, AParagraphWithoutSignsIsReadAsTheLastThatTold) {
  LegacyDetector detector;
  const auto read = [&](std::u32string_view text) {
    LegacyEvidence evidence;
    const LegacyVerdict verdict = Detect(text, &evidence);
    return detector.Read(verdict, evidence, text);
  };
  EXPECT_FALSE(read(U"كوردستان").family) << "nothing has told yet";
  EXPECT_EQ(read(U"بةرز").family, LegacyFamily::AliK);
  const LegacyReading following = read(U"كوردستان");
  EXPECT_EQ(following.family, LegacyFamily::AliK);
  EXPECT_TRUE(following.byContext);
  EXPECT_EQ(read(U"English").family, std::nullopt) << "Latin text is kept";
  EXPECT_EQ(read(U"كوردستان").family, LegacyFamily::AliK) << "and tells nothing";
  EXPECT_FALSE(read(samples::kArabic).family);
  EXPECT_FALSE(read(U"وزير").family) << "after Arabic, a short line is Arabic too";

  // A detector given a family reads undecided paragraphs as that family from the start, but still
  // leaves paragraphs detected as Unicode alone.
  LegacyDetector fixed(LegacyFamily::Dylan);
  const auto readFixed = [&](std::u32string_view text) {
    LegacyEvidence evidence;
    const LegacyVerdict verdict = Detect(text, &evidence);
    return fixed.Read(verdict, evidence, text);
  };
  EXPECT_EQ(readFixed(U"كوردستان").family, LegacyFamily::Dylan);
  EXPECT_FALSE(readFixed(samples::kSorani[0]).family)
      << "plain Unicode stays, whatever the family given";
}

// FamilyFromId must invert FamilyId for every family, and "ali-k" is not an accepted id. Font
// names match across underscores, hyphens, spaces, extra words like Bold and a leading K, while
// "Alike" must not match Ali-K.
TEST(LegacyFamilies, IdsNamesAndFonts) {
  for (const LegacyFamily f : kLegacyFamilies) EXPECT_EQ(FamilyFromId(FamilyId(f)), f);
  EXPECT_FALSE(FamilyFromId("ali-k"));
  const std::pair<const char*, std::optional<LegacyFamily>> fonts[] = {
      {"Ali_K_Samik", LegacyFamily::AliK},
      {"Ali-K Traditional", LegacyFamily::AliK},
      {"Ali K Alwand", LegacyFamily::AliK},
      {"AliK", LegacyFamily::AliK},
      {"Ali_Web_Samik", LegacyFamily::AliWeb},
      {"Ali-Web", LegacyFamily::AliWeb},
      {"KDylan", LegacyFamily::Dylan},
      {"Dylan Bold", LegacyFamily::Dylan},
      {"Zarnegar", LegacyFamily::Zarnegar},
      {"Alike", std::nullopt},
      {"Arial", std::nullopt},
      {"Times New Roman", std::nullopt},
  };
  for (const auto& [font, family] : fonts) EXPECT_EQ(FamilyOfFont(font), family) << font;
}

}  // namespace
}  // namespace quvex
