// The export laid out by a real bidirectional algorithm shows what the
// editor shows: phrases with numbers and signs on all three layouts, the
// calendar's rows for many dates, and random typing.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "calendar/date_rows.h"
#include "fribidi_oracle.h"
#include "hex.h"
#include "textentry/key_script.h"
#include "textentry/layouts.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

std::u32string Export(std::string_view glyphs, DigitStyle digits = DigitStyle::Latin) {
  std::u32string out;
  UnicodeExporter(digits).AppendLine(glyphs, out);
  return out;
}

// Fails with the glyphs, the export and both displays. With Kurdish digits
// the editor's digits show as the Arabic-Indic ones. `exporter`: one that
// has written other lines before (their runs' recipes known).
void ExpectShownAsInEditor(std::string_view glyphs, DigitStyle digits = DigitStyle::Latin,
                           UnicodeExporter* exporter = nullptr) {
  std::u32string logical;
  if (exporter != nullptr) {
    std::string utf8;
    exporter->AppendLineUtf8(glyphs, utf8);
    std::u32string decoded;
    DecodeUtf8(utf8, decoded);
    logical = decoded;
  } else {
    logical = Export(glyphs, digits);
  }
  const std::u32string shown = FriBidiDisplay(logical);
  std::u32string editor = Visible(ShownCharacters(glyphs));
  if (digits == DigitStyle::Kurdish) {
    for (char32_t& c : editor) {
      if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    }
  }
  if (shown == editor) return;
  std::string hex;
  for (char c : glyphs) hex += std::to_string(static_cast<unsigned char>(c)) + " ";
  ADD_FAILURE() << "glyphs " << hex << "\n  export  "
                << ToUtf8(std::u16string(logical.begin(), logical.end())) << "\n  shown   "
                << ToUtf8(std::u16string(shown.begin(), shown.end())) << "\n  editor  "
                << ToUtf8(std::u16string(editor.begin(), editor.end()));
}

std::string Show(const std::u32string& s) {
  return ToUtf8(std::u16string(s.begin(), s.end()));
}

int Marks(const std::u32string& s) {
  int n = 0;
  for (char32_t c : s) n += c == kLrm || c == kRlm || c == kAlm;
  return n;
}

TEST(ExportDisplay, PhrasesWithNumbersAndSignsOnEveryLayout) {
  // Typed as a user types them, key by key.
  const char* phrases[] = {
      "fff 12",    "12 fff", "fff12",     "12fff",     "10:30",     "3.14",         "1,000",
      "-5",        "50%",    "12-15",     "fff 10:30", "fff 3.14",  "fff -5",       "fff 50%",
      "fff 12-15", "(12)",   "fff (12)",  "12 (fff)",  "2726/9/21", "fff 1+2=3",    "1 2 3",
      "fff 1 2 3", "*5",     "fff!",      "\"fff\"",   "fff 100$",  "$5",           "fff $5 fff",
      "{fff} 12",  "12 . 5", "fff 1. 2.", "a1b2c3",    "1a2b3c",    "fff, 12, fff", "12:30:45 fff",
  };
  for (int layout = 0; layout < 3; ++layout) {
    for (const char* phrase : phrases) {
      auto editor = EmptyEditorFor(static_cast<LayoutKind>(layout));
      TypeText(*editor, phrase);
      SCOPED_TRACE(std::string(phrase) + " on layout " + std::to_string(layout));
      ExpectShownAsInEditor(editor->Text());
    }
  }
}

TEST(ExportDisplay, NumbersKeepTheirOrderWithoutMarks) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"2726/9/21", u"2726/9/21"},
      {"10:30", u"10:30"},
      {"3.14", u"3.14"},
      {std::string("1") + "\x2C" + "000", u"1\u060C000"},
  };
  for (const auto& [glyphs, logical] : cases) {
    EXPECT_EQ(ConvertToUnicode(glyphs), logical);
  }
  // Digits glued to a letter stay in their order: the editor shows 12 left
  // of BEH, which is BEH and then 12 in reading order.
  EXPECT_EQ(ConvertToUnicode("\x31\x32\x4A"), u"\u062812");
  // Typed phrases need no marks at all.
  for (const char* phrase : {"fff 12", "fff 10:30", "fff 3.14", "fff 12-15", "fff 50%", "fff -5"}) {
    auto editor = EmptyEditorFor(LayoutKind::StandardRojhelat);
    TypeText(*editor, phrase);
    EXPECT_EQ(Marks(Export(editor->Text())), 0) << phrase;
  }
}

TEST(ExportDisplay, CalendarRowsOfManyDates) {
  std::mt19937 rng(7);
  for (int i = 0; i < 400; ++i) {
    const GregorianDate d{1900 + static_cast<int>(rng() % 200), 1 + static_cast<int>(rng() % 12),
                          1 + static_cast<int>(rng() % 28)};
    CalendarState state;
    KCalendar(state, d.year, d.month, d.day);
    for (const GlyphString& row : DateRows(state, d)) {
      ExpectShownAsInEditor(row);
      EXPECT_EQ(Marks(Export(row)), 0);
    }
  }
}

TEST(ExportDisplay, MonthNamesKeepEveryLetter) {
  // 0x24 and 0xA0 draw AE and FEH in the calendar's names.
  EXPECT_EQ(ConvertToUnicode("\x24\xA0"), u"\u0641\u06D5");
}

TEST(ExportDisplay, RandomTyping) {
  // Letters, digits, signs, spaces, Shift+Space and Backspace in any order.
  const std::string keys =
      "abcdefghijklmnopqrstuvwxyz0123456789 ...,,,::--++%%//(()){}[]<>\"!*=$?;";
  std::mt19937 rng(12345);
  for (int round = 0; round < 10000; ++round) {
    auto editor = EmptyEditorFor(static_cast<LayoutKind>(round % 3));
    const int length = 1 + static_cast<int>(rng() % 24);
    for (int k = 0; k < length; ++k) {
      const auto r = static_cast<unsigned>(rng() % 100);
      if (r < 4) {
        PressNamedKey(*editor, "shift+space");
      } else if (r < 6) {
        PressNamedKey(*editor, "backspace");
      } else {
        TypeText(*editor, std::string(1, keys[rng() % keys.size()]));
      }
    }
    ExpectShownAsInEditor(editor->Text());
    if (HasFailure()) break;
  }
}

// The keys of a layout that type something: its letters, brackets and signs,
// the digits and the space.
template <std::size_t N, std::size_t B, std::size_t P>
std::string KeysOf(const std::array<LetterKey, N>& letters, const std::array<KeyGlyph, B>& brackets,
                   const std::array<KeyGlyph, P>& signs) {
  std::string keys;
  for (const LetterKey& k : letters) keys += k.key;
  std::string others = "0123456789  ";
  for (const KeyGlyph& k : brackets) others += k.key;
  // Not the dollar key: it types a Latin letter (â), and with a
  // left-to-right letter in it a line can show the same in more than one
  // order, so no export can give back the order it was typed in (RandomTyping
  // checks that it still shows as the editor shows it).
  for (const KeyGlyph& k : signs) {
    if (k.glyph != 0xE2 && static_cast<unsigned char>(k.key) < 0x80) others += k.key;
  }
  // Numbers and what stands around them are what the test is about.
  return keys + others + others + others;
}

bool IsLetterKey(const Layout& layout, char key) {
  return layout.LetterKeyIndex(static_cast<std::uint8_t>(key)) != Layout::kNone;
}

// What a key means in reading order, as the export writes it: the letter, a
// sign as the export table writes its glyph, a digit or a space.
std::u32string Meaning(const Layout& layout, char key) {
  const auto ch = static_cast<std::uint8_t>(key);
  if (const std::uint8_t k = layout.LetterKeyIndex(ch); k != Layout::kNone) {
    const std::u16string_view text = layout.FormsAt(k).unicode;
    return {text.begin(), text.end()};
  }
  const Glyph g = layout.TypedAlone(key);
  return {MirrorOf(kShownTable[g].shown[0])};
}

// HAMZA is written U+0626 where it joins, and AE typed as HEH and the
// non-joiner is AE.
std::u32string Normalised(std::u32string s) {
  std::replace(s.begin(), s.end(), U'\u0626', U'\u0621');
  for (std::size_t i = 0; (i = s.find(U"\u0647\u200C", i)) != std::u32string::npos;) {
    s.replace(i, 2, U"\u06D5");
  }
  return s;
}

// Typed at the end of the line, letters, digits, signs and spaces come out
// of the export in the order they were typed, with no marks, and a real
// bidirectional algorithm shows that text as the editor does.
TEST(ExportDisplay, TypedTextReadsInTypedOrder) {
  const std::array<std::string, 3> keys = {
      KeysOf(layout_data::kStandardLetters, layout_data::kStandardBrackets,
             layout_data::kStandardPunctuation),
      KeysOf(layout_data::kAliKLetters, layout_data::kAliKBrackets, layout_data::kAliKPunctuation),
      KeysOf(layout_data::kLatinLetters, layout_data::kLatinBrackets,
             layout_data::kLatinPunctuation)};
  std::mt19937 rng(2026);
  for (int round = 0; round < 30000; ++round) {
    const auto kind = static_cast<LayoutKind>(round % 3);
    const std::string& pool = keys[static_cast<std::size_t>(kind)];
    auto editor = EmptyEditorFor(kind);
    std::u32string typed;
    std::string script;
    const int length = 1 + static_cast<int>(rng() % 16);
    for (int k = 0; k < length; ++k) {
      const char key = pool[rng() % pool.size()];
      // A percent sign follows a number and ends it. Typed anywhere else at
      // the start of a line, where numbers are European ones, the algorithm
      // binds it to the digits on either side and shows two typing orders
      // alike (5%،1 shows exactly as 1،5% does), so the glyphs cannot keep
      // the order it was typed in.
      const char last = script.empty() ? ' ' : script.back();
      const bool digit = key >= '0' && key <= '9';
      if (key == '%' && !(last >= '0' && last <= '9')) continue;
      if (last == '%' && (digit || (LayoutOf(kind).TypedAlone(key) != kSpace &&
                                    !IsLetterKey(LayoutOf(kind), key)))) {
        continue;
      }
      script += key;
      TypeText(*editor, std::string(1, key));
      typed += Meaning(LayoutOf(kind), key);
    }
    SCOPED_TRACE("layout " + std::to_string(round % 3) + " keys \"" + script + "\"");
    const std::u32string exported = Normalised(Export(editor->Text()));
    typed = Normalised(typed);
    ASSERT_EQ(Show(exported), Show(typed)) << Hex(editor->Text());
    ExpectShownAsInEditor(editor->Text());
    if (HasFailure()) break;
  }
}

// Kurdish digits are Arabic numbers to the algorithm, which binds fewer signs
// to them: the export still shows as the editor does, typed text and the
// calendar's rows alike, with marks only where needed.
TEST(ExportDisplay, KurdishDigitsShowAsInTheEditor) {
  const std::string keys = "fsl dkj 0123456789 0123456789 ...,,::--++%%//()!=*$";
  std::mt19937 rng(8);
  for (int round = 0; round < 10000; ++round) {
    auto editor = EmptyEditorFor(static_cast<LayoutKind>(round % 3));
    const int length = 1 + static_cast<int>(rng() % 16);
    for (int k = 0; k < length; ++k) TypeText(*editor, std::string(1, keys[rng() % keys.size()]));
    ExpectShownAsInEditor(editor->Text(), DigitStyle::Kurdish);
    if (HasFailure()) break;
  }
  for (int i = 0; i < 100; ++i) {
    const GregorianDate d{1950 + i, 1 + i % 12, 1 + i % 28};
    CalendarState state;
    KCalendar(state, d.year, d.month, d.day);
    for (const GlyphString& row : DateRows(state, d)) {
      ExpectShownAsInEditor(row, DigitStyle::Kurdish);
      EXPECT_EQ(Marks(Export(row, DigitStyle::Kurdish)), 0) << Hex(row);
    }
  }
  // Typed after a word, a date, a time and a number read as typed.
  auto editor = EmptyEditorFor(LayoutKind::KurdishLatiniBadini);
  TypeText(*editor, "le 2026/12/13 10:30");
  EXPECT_EQ(Show(Export(editor->Text(), DigitStyle::Kurdish)),
            "\u0644\u06D5 \u0662\u0660\u0662\u0666/\u0661\u0662/\u0661\u0663 "
            "\u0661\u0660:\u0663\u0660");
}

TEST(ExportDisplay, TheQuickWayWritesWhatTheFullWayDoes) {
  // One exporter for every line, as the command line uses it: what it writes
  // must not depend on the lines before (the recipes they left), so it is
  // held to the full way of a fresh one. The bytes FD and FE show
  // directional marks.
  std::mt19937 rng(5);
  const std::string common =
      "\x4A\x4B\x4C\x4D\x48\x49\xAF\xB0\x23\xBD\xBE 0123456789.:/,+-%!()<>\xE2\xFC\xFD\xFE\x15";
  UnicodeExporter exporter;
  const auto expect = [&](const std::string& glyphs) {
    std::string quick;
    exporter.AppendLineUtf8(glyphs, quick);
    ASSERT_EQ(quick, ToUtf8(ConvertToUnicode(glyphs))) << Hex(glyphs);
  };
  // A Latin letter and a mark between the same neighbours: one class, but
  // not one reading.
  expect("\xFC\x15\x5E");
  expect("\xFD\x15\xCA");
  // A run of one shape with two different digits, then with two equal ones,
  // which would show right in the wrong order too.
  expect("\x4A\x29\x30\xF3\x31\xC5\x29");
  expect("\x4A\x29\x31\xF3\x31\xC5\x28");
  ExpectShownAsInEditor("\x4A\x29\x31\xF3\x31\xC5\x28");
  for (int round = 0; round < 20000; ++round) {
    std::string glyphs;
    const int length = static_cast<int>(rng() % 20);
    for (int k = 0; k < length; ++k) {
      glyphs.push_back(round % 2 == 0 ? common[rng() % common.size()]
                                      : static_cast<char>(rng() % 256));
    }
    expect(glyphs);
    if (HasFailure()) break;
  }
}

TEST(ExportDisplay, NumbersOfAnyLengthAmongSigns) {
  // Runs between letters as dense text has them, numbers of one to five
  // digits: written by one exporter, so that runs of one shape and numbers of
  // other lengths are written by the recipe another line made.
  const char* parts[] = {"7", "12", "345", "2026", "10000", "%", "-", "+", ".", ",", ":", "/", "(",
                         ")", " ", "  ", "!", "<", ">", "*", "=", "\xE2",
                         // a non-joiner that makes no AE
                         "\x23"};
  // Letters, and AE typed as HEH with the non-joiner left of it: numbers
  // after it are Arabic numbers as after any Arabic letter.
  const char* letters[] = {"\x4A", "\x4D", "\x48", "\xB0", "\xED", "\x23\xBD", "\x23\xBE"};
  std::mt19937 rng(8);
  UnicodeExporter exporter;
  for (int round = 0; round < 20000; ++round) {
    std::string glyphs;
    const int runs = 1 + static_cast<int>(rng() % 4);
    for (int r = 0; r < runs; ++r) {
      if (rng() % 3 != 0) glyphs += letters[rng() % std::size(letters)];
      const int length = 1 + static_cast<int>(rng() % 6);
      for (int k = 0; k < length; ++k) glyphs += parts[rng() % std::size(parts)];
    }
    ExpectShownAsInEditor(glyphs, DigitStyle::Latin, &exporter);
    if (HasFailure()) break;
  }
}

TEST(ExportDisplay, AnyBytes) {
  std::mt19937 rng(99);
  for (int round = 0; round < 20000; ++round) {
    std::string glyphs;
    const int length = static_cast<int>(rng() % 16);
    for (int k = 0; k < length; ++k) {
      auto b = static_cast<char>(rng() % 256);
      if (b == '\r' || b == '\n' || b == 0x1C || b == 0x1D || b == 0x1E) b = ' ';
      glyphs.push_back(b);
    }
    ExpectShownAsInEditor(glyphs);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace quvex
