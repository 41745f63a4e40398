// quvex-cli legacy, normalize and detect, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/run_cli.h"

namespace quvex {
namespace {

using testing_cli::Result;
using testing_cli::RunCmd;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A text as a Kurdish office keeps it: a line in Unicode Sorani, a short
// line with no sign of a family of its own, an Ali-K paragraph as Word 97
// saved it, a line in English and the short line again.
const std::string kSorani =
    "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C \xD8\xA8\xDB\x95\xDA\x95\xDB\x8E\xD8\xB2";  // کوردی
                                                                                          // بەڕێز
const std::string kTitle =
    "\xD9\x83\xD9\x88\xD8\xB1\xD8\xAF\xD8\xB3\xD8\xAA\xD8\xA7\xD9\x86";  // كوردستان
const std::string kAliKText =
    kSorani + "\r\n" + kTitle + "\r\n" +
    "\xD8\xA8\xD8\xA9\xD8\xB1\xD9\x90\xD9\x8A\xD9\x8E\xD9\x88\xD8\xA9\xD8\xA8\xD8\xA9\xD8\xB1 "
    "\xD8\xB6\xD8\xA7\xD9\x88\xD9\x89\r\n"  // بةرِيَوةبةر ضاوى
    "Chapter 1\r\n" +
    kTitle;  // no line break after the last line
const std::string kAliKAsUnicode =
    kSorani + "\r\n" + kTitle + "\r\n" +  // after Unicode, the title is Unicode
    "\xD8\xA8\xDB\x95\xDA\x95\xDB\x8E\xD9\x88\xDB\x95\xD8\xA8\xDB\x95\xD8\xB1 "
    "\xDA\x86\xD8\xA7\xD9\x88\xDB\x8C\r\n"  // بەڕێوەبەر چاوی
    "Chapter 1\r\n"
    "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xD8\xB3\xD8\xAA\xD8\xA7\xD9\x86";  // after Ali-K: کوردستان

TEST(CliLegacy, ConvertsTheLegacyParagraphsAndKeepsTheRest) {
  const Result r = RunCmd({"legacy"}, kAliKText);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kAliKAsUnicode);
  EXPECT_EQ(
      r.err,
      "quvex-cli: 2 lines converted from Ali-K, 2 lines of Unicode kept as they were, 1 place "
      "to check\n");
  // Given the family, every line that is not plainly Unicode is of it.
  std::string given = kAliKAsUnicode;
  given.replace(kSorani.size() + 2, kTitle.size(),
                "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xD8\xB3\xD8\xAA\xD8\xA7\xD9\x86");
  EXPECT_EQ(RunCmd({"legacy", "--from", "alik"}, kAliKText).out, given);
}

TEST(CliLegacy, WindowsCodePageInputIsReadAsSuch) {
  // بةرِيَوةبةر in Windows-1256, as Ali-K .txt files were saved.
  const std::string cp1256 = "\xC8\xC9\xD1\xF6\xED\xF3\xE6\xC9\xC8\xC9\xD1\n";
  const Result r = RunCmd({"legacy"}, cp1256);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\xD8\xA8\xDB\x95\xDA\x95\xDB\x8E\xD9\x88\xDB\x95\xD8\xA8\xDB\x95\xD8\xB1\n");
}

TEST(CliLegacy, OptionsWhereConvertersDisagree) {
  const std::string finalHeh = "\xD8\xB4\xD8\xA7\xD9\x87\n";  // شاه
  EXPECT_EQ(RunCmd({"legacy", "--from", "alik"}, finalHeh).out,
            "\xD8\xB4\xD8\xA7\xD9\x87\xD9\x80\n");
  EXPECT_EQ(RunCmd({"legacy", "--from", "alik", "--final-heh", "ae"}, finalHeh).out,
            "\xD8\xB4\xD8\xA7\xDB\x95\n");
  EXPECT_EQ(RunCmd({"legacy", "--from=alik", "--digits=kurdish"}, "12\n").out,
            "\xD9\xA1\xD9\xA2\n");
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"legacy", "--from", "alik-k"},
        {"legacy", "--final-heh", "x"},
        {"legacy", "--to", "dylan"},
        {"legacy", "--colour"}}) {
    const Result r = RunCmd(bad, finalHeh);
    EXPECT_EQ(r.status, 2) << bad[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(CliLegacy, ReportNamesEachPlaceToCheck) {
  const auto dir = std::filesystem::temp_directory_path() / "quvex-legacy-report";
  std::filesystem::create_directories(dir);
  const auto report = dir / "check.tsv";
  // Line 6: a word-final HEH and Ali-K's HAMZA.
  const Result r =
      RunCmd({"legacy", "--report", report.string()},
             kAliKText + "\n\xD8\xB4\xD8\xA7\xD9\x87 \xD9\x88\xD8\xA9\xD8\xB1\xD8\xAF\xD8\xA1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string tsv = ReadFile(report);
  std::istringstream rows(tsv);
  std::string header, first, second, third;
  std::getline(rows, header);
  std::getline(rows, first);
  std::getline(rows, second);
  std::getline(rows, third);
  EXPECT_EQ(header, "line\tcolumn\tfound\tbecame\tcodes\twhy");
  EXPECT_TRUE(first.starts_with("5\t1\t\t\t\t")) << first;  // كوردستان, read by context
  EXPECT_TRUE(second.starts_with("6\t3\t\xD9\x87\t\xD9\x87\xD9\x80\tU+0647\t")) << second;
  EXPECT_TRUE(third.starts_with("6\t9\t\xD8\xA1\t\xE2\x80\x8C\xD9\x88\tU+0621\t")) << third;
  EXPECT_NE(r.err.find("3 places to check"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}

TEST(CliLegacy, ToAliK) {
  // بەڕێوەبەر and ڵ: back to Ali-K's spellings.
  const Result r =
      RunCmd({"legacy", "--to", "alik"},
             "\xD8\xA8\xDB\x95\xDA\x95\xDB\x8E\xD9\x88\xDB\x95\xD8\xA8\xDB\x95\xD8\xB1 "
             "\xDA\xB5\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.out,
      "\xD8\xA8\xD8\xA9\xD8\xB1\xD9\x90\xD9\x8A\xD9\x8E\xD9\x88\xD8\xA9\xD8\xA8\xD8\xA9\xD8\xB1 "
      "\xD9\x84\xD9\x8E\n");
  EXPECT_EQ(r.err, "quvex-cli: 1 line written in Ali-K, no places to check\n");
}

// Blocks of lines converted side by side read a paragraph with no sign of
// its own as the lines before it, as one thread does, wherever a block or a
// thread's part begins.
TEST(CliLegacy, OutputAndReportWhateverTheThreads) {
  const std::string alik = "\xD8\xA8\xD8\xA9\xD8\xB1\xD9\x90\xD9\x8A\xD9\x8E\xD9\x88\xD8\xA9\n";
  const std::string undecided = "\xD9\x83\xD9\x88\xD8\xB1\xD8\xAF\xD9\x8A\n";  // كوردي
  const std::string arabic =
      "\xD8\xA7\xD9\x84\xD8\xAD\xD9\x83\xD9\x88\xD9\x85\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1"
      "\xD8\xA7\xD9\x82\xD9\x8A\xD8\xA9\n";  // الحكومة العراقية
  std::string text;
  for (int i = 0; i < 40000; ++i) {
    const int kind = (i / 7 + i * i) % 11;
    text += kind < 5 ? undecided : kind < 9 ? alik : arabic;
  }
  const auto dir = std::filesystem::temp_directory_path() / "quvex-legacy-threads";
  std::filesystem::create_directories(dir);
  const auto runWith = [&](const char* threads) {
    const auto report = dir / (std::string("r") + threads);
    const Result r = RunCmd({"legacy", "--threads", threads, "--report", report.string()}, text);
    EXPECT_EQ(r.status, 0);
    return std::make_pair(r.out + r.err, ReadFile(report));
  };
  const auto one = runWith("1");
  EXPECT_NE(one.first.find("converted from Ali-K"), std::string::npos);
  for (const char* threads : {"2", "4"}) EXPECT_EQ(runWith(threads), one) << threads;
  EXPECT_EQ(RunCmd({"detect", "--lines", "--threads", "3"}, text).out,
            RunCmd({"detect", "--lines", "--threads", "1"}, text).out);
  std::filesystem::remove_all(dir);
}

TEST(CliLegacy, BadUtf8AfterUtf8IsAnError) {
  // Past the start that tells the encoding: 20,000 lines of UTF-8 first.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "\xD8\xA8\xD8\xA9\xD8\xB1\n";
  const Result r = RunCmd({"legacy"}, text + "\xD8\xA8\xD8\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "quvex-cli: invalid UTF-8 on line 20001, column 2 (the start of the input was read as "
            "UTF-8)\n");
}

TEST(CliNormalize, OneSpellingAndDigitsAsAsked) {
  // كوردي, ئه‌مه‌ and ١٢.
  const std::string in =
      "\xD9\x83\xD9\x88\xD8\xB1\xD8\xAF\xD9\x8A \xD8\xA6\xD9\x87\xE2\x80\x8C\xD9\x85\xD9\x87\xE2"
      "\x80\x8C \xD9\xA1\xD9\xA2\r\n";
  const std::string sorani =
      "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C \xD8\xA6\xDB\x95\xD9\x85\xDB\x95 ";
  EXPECT_EQ(RunCmd({"normalize"}, in).out, sorani + "\xD9\xA1\xD9\xA2\r\n");
  EXPECT_EQ(RunCmd({"normalize", "--digits", "latin"}, in).out, sorani + "12\r\n");
  EXPECT_EQ(RunCmd({"normalize", "--digits", "arabic"}, in).status, 2);
}

TEST(CliDetect, FamilyFirstThenTheEvidence) {
  const Result whole = RunCmd({"detect"}, kAliKText);
  EXPECT_EQ(whole.status, 0);
  EXPECT_TRUE(whole.out.starts_with("alik\tlines: alik 2, unicode 2\tletters ")) << whole.out;
  EXPECT_NE(whole.out.find("yeh-fatha 1"), std::string::npos) << whole.out;
  const Result lines = RunCmd({"detect", "--lines"}, kAliKText);
  std::istringstream rows(lines.out);
  std::vector<std::string> first;
  for (std::string row; std::getline(rows, row);) {
    first.push_back(row.substr(0, std::min(row.find('\t'), row.find('\r'))));
  }
  EXPECT_EQ(first, (std::vector<std::string>{"unicode", "unicode", "alik", "unicode", "alik"}))
      << lines.out;
  EXPECT_EQ(RunCmd({"detect"}, "Hello\n").out, "unicode\n");
}

}  // namespace
}  // namespace quvex
