// Legacy-font text in the program: Paste that knows it, Paste Legacy Text as
// a family, and File > Convert Legacy Document on its thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/convert_dialog.h"
#include "app/languages.h"
#include "base/utf8.h"
#include "running_program.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

using LegacyText = ProgramFixture;

// What the editor holds, as Unicode.
std::string Shown(TForm1& m) {
  return ToUtf8(ConvertToUnicode(m.Text()));
}

// بەڕێوەبەرایەتی پەروەردە typed for Ali-K, as Word puts it on the clipboard.
constexpr const char16_t* kAliK = u"بةرِيَوةبةرايةتى ثةروةردة";
constexpr const char* kAliKAsUnicode = "بەڕێوەبەرایەتی پەروەردە";

TEST_F(LegacyText, PasteKnowsAliKTextAndSaysSo) {
  ASSERT_TRUE(r.os.clipboard.SetUnicodeText(kAliK));
  m.EditPaste1Execute();
  EXPECT_EQ(Shown(m), kAliKAsUnicode);
  EXPECT_EQ(ToUtf8(m.TntStatusBar1.panels[0].text), "Ali-K text converted to Kurdish");
}

TEST_F(LegacyText, UnicodeAndShortTextArePastedAsTheyAre) {
  ASSERT_TRUE(r.os.clipboard.SetUnicodeText(u"کوردی بەڕێز"));
  m.EditPaste1Execute();
  EXPECT_EQ(Shown(m), "کوردی بەڕێز");
  EXPECT_EQ(m.TntStatusBar1.panels[0].text.find(u"converted"), std::u16string::npos);
  // One sign is no clear margin; its TEH MARBUTA still comes in as AE.
  m.Kurd1.Edit().SetText("");
  ASSERT_TRUE(r.os.clipboard.SetUnicodeText(u"بةرز"));
  m.EditPaste1Execute();
  EXPECT_EQ(Shown(m), "بەرز");
}

TEST_F(LegacyText, PasteLegacyTextAsAFamily) {
  ASSERT_TRUE(r.os.clipboard.SetUnicodeText(u"ئثمة"));  // ئێمە typed for Dylan
  ui::MenuItem* dylan = nullptr;
  for (const auto& item : m.PasteLegacy1->Items()) {
    if (item->Caption() == "Dylan") dylan = item.get();
  }
  ASSERT_NE(dylan, nullptr);
  dylan->Click();
  EXPECT_EQ(Shown(m), "ئێمە");
  EXPECT_EQ(ToUtf8(m.TntStatusBar1.panels[0].text), "Dylan text converted to Kurdish");
  EXPECT_EQ(m.PasteLegacy1->Items().size(), 4u);
}

// A folder of its own for each test.
struct TempFolder {
  TempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("quvex-convert-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the window's timer until the conversion is done, for at most ten
// seconds of real time.
void WaitForConversion(RunningProgram& r) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (r.p().Converter().Converting() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    r.os.timers.Advance(100);
  }
  ASSERT_FALSE(r.p().Converter().Converting()) << "the conversion did not end";
}

TEST_F(LegacyText, ConvertLegacyDocumentWritesBesideItAndNamesThePlacesToCheck) {
  TempFolder folder;
  // A text file as a Kurdish office has it: Windows-1256, a word-final HEH.
  const auto source = folder.path / "raport.txt";
  WriteFile(source, "\xC8\xC9\xD1\xF6\xED\xF3\xE6\xC9\xC8\xC9\xD1 \xD4\xC7\xE5\r\n");
  r.os.shell.nextFile = source.string();
  m.ConvertLegacyDocument1->Click();
  TConvertDialog& dialog = r.p().Converter();
  ASSERT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.FileEdit.text, source.string());
  EXPECT_EQ(r.os.shell.fileDialogs.back().filters.front().patterns, "*.docx;*.txt");
  dialog.ConvertButton.Click();
  EXPECT_FALSE(dialog.ConvertButton.enabled) << "one conversion at a time";
  WaitForConversion(r);
  const auto written = folder.path / "raport (Unicode).txt";
  EXPECT_EQ(ReadFile(written), "بەڕێوەبەر شاهـ\r\n");
  EXPECT_EQ(dialog.Progress.position, 100);
  EXPECT_EQ(dialog.ResultLabel.caption, "Saved as raport (Unicode).txt");
  EXPECT_EQ(dialog.CheckLabel.caption, "1 line converted from Ali-K, 1 place to check");
  ASSERT_TRUE(dialog.ReportButton.enabled);
  dialog.ReportButton.Click();
  ASSERT_EQ(r.os.shell.openedFiles.size(), 1u);
  EXPECT_EQ(r.os.shell.openedFiles[0], (folder.path / "raport (Unicode).tsv").string());
  EXPECT_NE(ReadFile(r.os.shell.openedFiles[0]).find("\n1\t15\t"), std::string::npos);
  // Again: the first file stays, the second takes the next free name.
  dialog.ConvertButton.Click();
  WaitForConversion(r);
  EXPECT_EQ(ReadFile(folder.path / "raport (Unicode 2).txt"), ReadFile(written));
  EXPECT_EQ(ReadFile(source), "\xC8\xC9\xD1\xF6\xED\xF3\xE6\xC9\xC8\xC9\xD1 \xD4\xC7\xE5\r\n")
      << "the source is never changed";
  dialog.CloseButton.Click();
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(LegacyText, TheConverterSpeaksTheUsersLanguage) {
  TempFolder folder;
  const auto source = folder.path / "raport.txt";
  WriteFile(source, "\xC8\xC9\xD1\xF6\xED\xF3\xE6\xC9\xC8\xC9\xD1 \xD4\xC7\xE5\r\n");
  std::vector<std::string> untranslated;
  r.p().app.OnUntranslated = [&](std::string_view t) { untranslated.emplace_back(t); };
  m.ChooseLanguage(LanguageByCode("ckb"), false);
  r.os.shell.nextFile = source.string();
  m.ConvertLegacyDocument1->Click();
  TConvertDialog& dialog = r.p().Converter();
  dialog.ConvertButton.Click();
  WaitForConversion(r);
  EXPECT_EQ(dialog.ResultLabel.caption, "پاشەکەوت کرا وەک raport (Unicode).txt");
  EXPECT_EQ(dialog.CheckLabel.caption, "1 دێڕ لە Ali-K گۆڕدرا، 1 شوێن بۆ پشکنین");
  EXPECT_EQ(r.os.shell.fileDialogs.back().title, "گۆڕینی بەڵگەنامەی کۆن");
  // Names (the family, the file) are no texts to translate.
  std::erase_if(untranslated, [](const std::string& t) { return t == "Ali-K"; });
  EXPECT_TRUE(untranslated.empty()) << untranslated.front();
}

TEST_F(LegacyText, ADocumentThatCannotBeConvertedIsSaidSoAndLeavesNothing) {
  TempFolder folder;
  const auto source = folder.path / "sealed.docx";
  WriteFile(source, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'));
  r.os.shell.nextFile = source.string();
  m.ConvertLegacyDocument1->Click();
  TConvertDialog& dialog = r.p().Converter();
  dialog.ConvertButton.Click();
  WaitForConversion(r);
  ASSERT_EQ(r.os.shell.errors.size(), 1u);
  EXPECT_NE(r.os.shell.errors[0].message.find("encrypted"), std::string::npos)
      << r.os.shell.errors[0].message;
  EXPECT_EQ(dialog.ResultLabel.caption, "Not converted.");
  EXPECT_FALSE(dialog.ReportButton.enabled);
  EXPECT_TRUE(dialog.ConvertButton.enabled);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing written beside it";
}

TEST_F(LegacyText, NoFileChosenNoWindow) {
  m.ConvertLegacyDocument1->Click();  // the user cancels the file dialog
  EXPECT_FALSE(r.p().Converter().Visible());
}

}  // namespace
}  // namespace quvex
