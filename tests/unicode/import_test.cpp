// The import: the exact inverse of the export for typed text, the spellings
// real text carries, characters without a glyph, and the display of what
// comes back out (FriBidi as the oracle).
#include "unicode/import.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "fribidi_oracle.h"
#include "hex.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "thread_share.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

constexpr LayoutKind kLayouts[] = {LayoutKind::StandardRojhelat, LayoutKind::AliK,
                                   LayoutKind::KurdishLatiniBadini};

std::string Typed(LayoutKind layout, std::string_view keys) {
  auto e = EmptyEditorFor(layout);
  TypeText(*e, keys);
  return e->Text();
}

std::string Import(std::u16string_view text, LayoutKind layout = LayoutKind::StandardRojhelat,
                   ImportReport* report = nullptr) {
  return ImportFromUnicode(text, layout, report);
}

TEST(Import, RealWordsGiveTheBytesOfTypingThem) {
  const struct {
    std::u16string unicode;
    LayoutKind layout;
    const char* keys;
  } cases[] = {
      {u"کوردستان", LayoutKind::KurdishLatiniBadini, "kwrdstan"},
      {u"زمانی کوردی", LayoutKind::KurdishLatiniBadini, "zmany kwrdy"},
      {u"بەهار", LayoutKind::KurdishLatiniBadini, "behar"},
      {u"بەهار", LayoutKind::StandardRojhelat, "fi"},  // checked below with Shift+Space
      {u"سلاو", LayoutKind::StandardRojhelat, "sgh,"},
      {u"ڕۆژهەڵات", LayoutKind::KurdishLatiniBadini, "RojheLat"},
      {u"ئێمە", LayoutKind::AliK, "zDlm"},
      {u"کتێبخانە", LayoutKind::AliK, ";jDfohkm"},
  };
  for (const auto& c : cases) {
    if (std::string_view(c.keys) == "fi") continue;
    EXPECT_EQ(Hex(Import(c.unicode, c.layout)), Hex(Typed(c.layout, c.keys))) << ToUtf8(c.unicode);
  }
  // AE on the Standard layout is HEH and the non-joiner, as typed there.
  auto e = EmptyEditorFor(LayoutKind::StandardRojhelat);
  TypeText(*e, "fi");
  PressNamedKey(*e, "shift+space");
  TypeText(*e, "ihv");
  EXPECT_EQ(Hex(Import(u"بەهار")), Hex(e->Text()));
}

TEST(Import, NormalisesTheSpellingsRealTextCarries) {
  const std::pair<std::u16string, std::u16string> same[] = {
      {u"كتاب", u"کتاب"},         // Arabic KAF
      {u"يەك", u"یەک"},           // Arabic YEH
      {u"مصطفى", u"مصطفی"},       // ALEF MAKSURA
      {u"ھەر", u"هەر"},           // HEH DOACHASHMEE
      {u"ه\u200Cر", u"ەر"},       // HEH and the non-joiner: AE
      {u"\uFEE9\u200Cر", u"ەر"},  // the same with HEH as a presentation form
      {u"ه١\u200Cر", u"ه١ر"},     // a non-joiner after a number joins nothing
      {u"\uFE91\uFEE8", u"بن"},   // presentation forms
      {u"\uFEFB", u"لا"},         // the LAM-ALEF ligature form
      {u"١٢٣", u"123"},           // Arabic-Indic digits
      {u"۱۲۳", u"123"},           // Extended Arabic-Indic digits
      {u"\u200Fب\u200E", u"ب"},   // marks steer, leave nothing
      {u"ب\u00A0ب", u"ب ب"},      // no-break space
  };
  for (LayoutKind layout : kLayouts) {
    for (const auto& [real, plain] : same) {
      EXPECT_EQ(Hex(Import(real, layout)), Hex(Import(plain, layout))) << ToUtf8(real);
    }
  }
}

TEST(Import, CharactersWithoutAGlyphBecomeQuestionMarksAndAreCounted) {
  ImportReport report;
  const std::string glyphs = Import(u"ب\nسلام abc ب", LayoutKind::StandardRojhelat, &report);
  EXPECT_EQ(report.missing, 3u);
  EXPECT_EQ(report.firstLine, 2u);
  EXPECT_EQ(report.firstColumn, 6u);
  // The Latin word keeps its place and order: three marks left of the space.
  EXPECT_NE(glyphs.find("\x4A\n\x4A \x3F\x3F\x3F "), std::string::npos) << Hex(glyphs);
  ImportReport none;
  Import(u"ب", LayoutKind::StandardRojhelat, &none);
  EXPECT_EQ(none.missing, 0u);
  EXPECT_EQ(none.firstLine, 0u);
}

TEST(Import, SignsAtFreeBytesAreKeptMarksLeftOutTheRestMarked) {
  // Signs the fonts draw at bytes the tables leave free: kept, and the
  // export gives them back.
  for (const std::u16string sign :
       {u"&", u"'", u"\u20AC", u"\u2018", u"\u2019", u"\u201C", u"\u201D", u"\u00F7"}) {
    ImportReport report;
    const std::string glyphs = Import(u"ب " + sign + u" ب", LayoutKind::StandardRojhelat, &report);
    EXPECT_EQ(report.missing, 0u) << ToUtf8(sign);
    EXPECT_EQ(ToUtf8(ConvertToUnicode(glyphs)), ToUtf8(u"ب " + sign + u" ب"));
  }
  // Combining marks: left out, counted, and the letters join through them.
  for (LayoutKind layout : kLayouts) {
    ImportReport report;
    EXPECT_EQ(Hex(Import(u"سَلام", layout, &report)), Hex(Import(u"سلام", layout)));
    EXPECT_EQ(report.marks, 1u);
    EXPECT_EQ(report.missing, 0u);
    ImportReport two;
    EXPECT_EQ(Hex(Import(u"مُحَمّد", layout, &two)), Hex(Import(u"محمد", layout)));
    EXPECT_EQ(two.marks, 3u);
    EXPECT_EQ(Hex(Import(u"هٰ\u200Cر", layout)), Hex(Import(u"ه\u200Cر", layout)));
  }
  // Everything else without a glyph shows as '?' and is counted.
  const std::u32string others[] = {U"caf\u00E9", U"\u0625", std::u32string(1, U'\0'),
                                   U"\r",        U"\u00E0", U"\u0394"};
  for (const std::u32string& other : others) {
    UnicodeImporter importer(LayoutKind::StandardRojhelat);
    std::string glyphs;
    importer.AppendLine(U"ب" + other + U"ب", glyphs);
    EXPECT_NE(glyphs.find('?'), std::string::npos) << Hex(glyphs);
    EXPECT_EQ(importer.Report().missing, other == U"caf\u00E9" ? 4u : 1u) << Hex(glyphs);
  }
  // Other spellings of Kurdish letters, as Arabic and Persian keyboards and
  // old converters leave them, import as the letters they stand for, the
  // quick way and the full way alike.
  const std::pair<std::u16string, std::u16string> spellings[] = {
      {u"بة", u"بە"},          // TEH MARBUTA: AE
      {u"بؤ", u"بۆ"},          // WAW WITH HAMZA: OE
      {u"بۇ", u"بوو"},         // U: two WAWs
      {u"ی\u065Aم", u"ێم"},    // YEH and a combining V: YEH WITH SMALL V
      {u"و\u065Aڵ", u"ۆڵ"},    // WAW and a combining V: OE
      {u"به\u200Bم", u"بەم"},  // HEH and a zero-width space: AE
      {u"ڒۆژ", u"ڕۆژ"},        // REH WITH SMALL V: REH WITH SMALL V BELOW
  };
  for (const auto& [spelled, letters] : spellings) {
    ImportReport report;
    EXPECT_EQ(Hex(Import(spelled, LayoutKind::StandardRojhelat, &report)),
              Hex(Import(letters, LayoutKind::StandardRojhelat)))
        << ToUtf8(spelled);
    EXPECT_EQ(report.missing, 0u) << ToUtf8(spelled);
    UnicodeImporter importer;
    std::string fromUtf8;
    ASSERT_TRUE(importer.AppendLineUtf8(ToUtf8(spelled), fromUtf8));
    EXPECT_EQ(Hex(fromUtf8), Hex(Import(letters, LayoutKind::StandardRojhelat)))
        << "from UTF-8: " << ToUtf8(spelled);
  }
  // A tab is a space; a soft hyphen leaves nothing.
  EXPECT_EQ(Hex(Import(u"ب\tب")), Hex(Import(u"ب ب")));
  EXPECT_EQ(Hex(Import(u"ب\u00ADب")), Hex(Import(u"بب")));
}

TEST(Import, WhatItWritesExportsAndComesBackUnchanged) {
  const std::u32string cases[] = {
      U"ب\u001Dا",            // a paragraph separator inside a line
      U"\u0011\u001A\u001C",  // controls
      U"ب\u2029ا 12",         // PARAGRAPH SEPARATOR
      U"ه٠٠٠\u200Cر",         // a non-joiner after a number, next to HEH
      U"ه\u200D\u200Cر",      // and after an invisible joiner
      U"\uFCE2\u200C",        // a ligature ending in HEH, then the non-joiner
  };
  for (LayoutKind layout : kLayouts) {
    for (const std::u32string& u : cases) {
      std::string glyphs;
      UnicodeImporter(layout).AppendLine(u, glyphs);
      std::string back;
      UnicodeImporter(layout).AppendLine(CodePoints(ConvertToUnicode(glyphs)), back);
      EXPECT_EQ(Hex(back), Hex(glyphs))
          << static_cast<int>(layout) << " " << ToUtf8(std::u16string(u.begin(), u.end()));
    }
  }
}

TEST(Import, KeepsLineBreaksAndNumbers) {
  EXPECT_EQ(Hex(Import(u"ب 12\r\nب")), "31 32 20 4A 0D 0A 4A");
  EXPECT_EQ(Hex(Import(u"2726/9/21")), "32 37 32 36 2F 39 2F 32 31");
  EXPECT_EQ(Hex(Import(u"(ب)")), "28 4A 29");
}

// Typing key by key: letters, digits, signs, spaces, Shift+Space. Not
// Shift+M, which types a HAMZA that the letter before it does not join but
// the one after it does: Unicode has no spelling for that.
std::string RandomTyping(LayoutKind layout, std::mt19937& rng) {
  const std::string keys = "abcdefghijklmnopqrstuvwxyzABDGHJTV0123456789 ...,:-+%/()!*=";
  auto e = EmptyEditorFor(layout);
  const int length = 1 + static_cast<int>(rng() % 30);
  for (int k = 0; k < length; ++k) {
    if (rng() % 12 == 0) {
      PressNamedKey(*e, "shift+space");
    } else {
      TypeText(*e, std::string(1, keys[rng() % keys.size()]));
    }
  }
  return e->Text();
}

// HEH and the non-joiner mark after it: AE as the Standard layout types it.
bool HasLegacyAe(std::string_view glyphs) {
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
    const auto next = static_cast<unsigned char>(glyphs[i + 1]);
    if (glyphs[i] == 0x23 && next >= 0xBD && next <= 0xC0) return true;
  }
  return false;
}

TEST(Import, IsTheInverseOfTheExportForTypedText) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 6000; ++round) {
    const LayoutKind layout = kLayouts[round % 3];
    const std::string glyphs = RandomTyping(layout, rng);
    // On the layouts with an AE key, AE comes back as that key types it.
    if (layout != LayoutKind::StandardRojhelat && HasLegacyAe(glyphs)) continue;
    const std::u16string exported = ConvertToUnicode(glyphs);
    ASSERT_EQ(Hex(Import(exported, layout)), Hex(glyphs))
        << "layout " << static_cast<int>(layout) << " export " << ToUtf8(exported);
  }
}

TEST(Import, TheQuickWaysWriteWhatTheWholeAlgorithmDoes) {
  const std::u32string alphabet =
      U"ءئابپتجچحخدرڕزژسشعغفڤقکگلڵمنوۆهەیێكيھ0123456789۱۲١٢ .,:-+%/()«»!؟،*=\u200C\u200Fabc"
      U"\u001D\u0009\u0001éABאבܐ\u0301#$°²\u200E\u200D\u00A0[]{}";
  std::mt19937 rng(31);
  for (LayoutKind layout : kLayouts) {
    UnicodeImporter quick(layout);
    UnicodeImporter full(layout);
    full.UseQuickWays(false);
    for (int round = 0; round < 5000; ++round) {
      std::u32string u;
      const int length = static_cast<int>(rng() % 24);
      for (int k = 0; k < length; ++k) u.push_back(alphabet[rng() % alphabet.size()]);
      // And the same text the other quick way, from items.
      UnicodeImporter items(layout);
      std::string fromItems;
      items.AppendLine(u, fromItems);
      std::string utf8;
      AppendUtf8(utf8, u);
      std::string fast;
      ASSERT_TRUE(quick.AppendLineUtf8(utf8, fast));
      std::string reference;
      full.AppendLine(u, reference);
      ASSERT_EQ(Hex(fast), Hex(reference)) << utf8;
      ASSERT_EQ(Hex(fromItems), Hex(reference)) << utf8;
    }
    EXPECT_EQ(quick.Report().missing, full.Report().missing);
    EXPECT_EQ(quick.Report().firstColumn, full.Report().firstColumn);
  }
  std::string out;
  EXPECT_FALSE(UnicodeImporter().AppendLineUtf8("\xD8", out));
  EXPECT_EQ(out, "");
}

TEST(Import, ALongLineInPiecesIsWrittenAsTheWholeLine) {
  // Words and spaces (where a line may be cut) with brackets, numbers,
  // embeddings and isolates, marks and characters without a glyph.
  const std::u32string words[] = {
      U"سلاو",   U"کوردستان",      U"(بەهار)",       U"[ب",   U"ر]",
      U"12/3",   U"٢٠٢٦",          U"abc",           U"(x",   U"\u202Bب",
      U"\u202C", U"\u2067ش\u2069", U"\u202Dا\u202C", U"سَلام", U"é",
      U"\u2029", U"ه\u200C",       U"{ئ}",           U"-5",   U"50%",
      U"ب)",     U"\u2066(\u2069", U"\u200F"};
  std::mt19937 rng(404);
  ThreadShare share(3);
  for (LayoutKind layout : kLayouts) {
    for (int round = 0; round < 1500; ++round) {
      // Every fourth line longer, in pieces on three threads.
      const bool shared = round % 4 == 0;
      std::u32string u;
      const int count = 2 + static_cast<int>(rng() % (shared ? 600 : 40));
      for (int k = 0; k < count; ++k) {
        if (k > 0) u += rng() % 8 == 0 ? U"  " : U" ";
        // An embedding left open allows no cut after it.
        const std::size_t w = rng() % std::size(words);
        u += words[shared && words[w] == U"\u202Bب" ? 0 : w];
      }
      std::string utf8;
      AppendUtf8(utf8, u);
      UnicodeImporter whole(layout);
      std::string expected;
      ASSERT_TRUE(whole.AppendLineUtf8(utf8, expected, 3));
      UnicodeImporter pieces(layout);
      pieces.SetPieceSize(1 + rng() % 12);
      std::string got;
      std::string out;
      int spills = 0;
      ASSERT_TRUE(pieces.AppendLongLineUtf8(
          utf8, out, 3,
          [&](std::string& done) {
            got += done;
            done.clear();
            ++spills;
          },
          shared ? &share : nullptr));
      got += out;
      ASSERT_EQ(Hex(got), Hex(expected)) << utf8;
      EXPECT_EQ(pieces.Report().missing, whole.Report().missing) << utf8;
      EXPECT_EQ(pieces.Report().firstColumn, whole.Report().firstColumn) << utf8;
      EXPECT_EQ(pieces.Report().marks, whole.Report().marks) << utf8;
    }
  }
  // Bad UTF-8 anywhere in a long line: nothing written.
  UnicodeImporter importer;
  importer.SetPieceSize(2);
  std::string out;
  const std::string bad = "\xD8\xA8 \xD8\xA8 \xD8\xA8 \xD8\xA8 \xD8";
  EXPECT_FALSE(importer.AppendLongLineUtf8(bad, out, 1, [](std::string&) { FAIL(); }));
  EXPECT_EQ(out, "");
}

TEST(Import, WhatComesBackShowsAsTheUnicodeDid) {
  // Kurdish letters in their common spellings, digits, signs and spaces
  // (not YEH WITH HAMZA: standing alone it has no glyph of its own, and comes
  // back as HAMZA; it is checked in real words above).
  const std::u32string alphabet =
      U"ءابپتجچحخدرڕزژسشعغفڤقکگلڵمنوۆهەیێكيھ0123456789۱۲۳ .,:-+%/()«»!؟،*=";
  std::mt19937 rng(77);
  for (int round = 0; round < 4000; ++round) {
    std::u32string u;
    const int length = 1 + static_cast<int>(rng() % 20);
    for (int k = 0; k < length; ++k) u.push_back(alphabet[rng() % alphabet.size()]);
    const std::u16string text(u.begin(), u.end());
    const std::string glyphs = Import(text);
    const std::u16string back = ConvertToUnicode(glyphs);
    std::u32string expected = FriBidiDisplay(u);
    for (char32_t& c : expected) {
      // The same letters in the spellings the glyphs have.
      if (c == U'ك') c = U'ک';
      if (c == U'ي') c = U'ی';
      if (c == U'ھ') c = U'ه';
      if (c >= U'۰' && c <= U'۹') c = U'0' + (c - U'۰');
      if (c == U',') c = U'،';
    }
    const std::u32string got = FriBidiDisplay(std::u32string(back.begin(), back.end()));
    ASSERT_EQ(ToUtf8(std::u16string(got.begin(), got.end())),
              ToUtf8(std::u16string(expected.begin(), expected.end())))
        << "text " << ToUtf8(text);
  }
}

}  // namespace
}  // namespace quvex
