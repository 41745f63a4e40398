#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quvex {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunCmd(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(CliType, PrintsHexCaretAndUnicode) {
  EXPECT_EQ(RunCmd({"type", "ff"}).out, "4B 4D\n");
  EXPECT_EQ(RunCmd({"type", "--layout", "alik", "fb", "--caret"}).out, "B0 4D\ncaret 0\n");
  EXPECT_EQ(RunCmd({"type", "--layout=latin", "kwrdy", "--unicode"}).out,
            "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C\n");
  EXPECT_EQ(RunCmd({"type", "f", "12", "--caret"}).out, "31 32 4A\ncaret 2\n");
  EXPECT_EQ(RunCmd({"type"}).out, "\n") << "an empty text prints an empty line";
  EXPECT_EQ(RunCmd({"type", "--layout", "latin"}).out, "\n") << "the editor starts empty";
}

TEST(CliType, NamedKeys) {
  EXPECT_EQ(RunCmd({"type", "i", "--key=shift+space", "f"}).out, "4A 23 BD\n");
  EXPECT_EQ(RunCmd({"type", "fff", "--key=backspace"}).out, "4C 4D\n");
  EXPECT_EQ(RunCmd({"type", "fff", "--key=right", "--key=delete"}).out, "4C 4D\n");
  EXPECT_EQ(RunCmd({"type", "ff", "--key=home", "--caret"}).out, "4B 4D\ncaret 2\n");
  EXPECT_EQ(RunCmd({"type", "ff", "--key=home", "--key=end", "--caret"}).out, "4B 4D\ncaret 0\n");
  EXPECT_EQ(RunCmd({"type", "ff", "--key=left", "--key=right", "--caret"}).out, "4B 4D\ncaret 1\n");
  EXPECT_EQ(RunCmd({"type", "--key=enter", "--key=esc"}).out, "23 23\n");
  EXPECT_EQ(RunCmd({"type", "--", "--x"}).out, "87 2D 2D\n") << "after -- everything is typed";
}

TEST(CliErrors, OneLineExitTwoNothingWritten) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"dance"},
      {"type", "--layout", "dvorak", "f"},
      {"type", "--layout"},
      {"type", "--colour"},
      {"type", "f", "--key=pagedown"},
      {"export", "--hex"},  // reads the bad hex below
      {"export", "/nonexistent/file"},
      {"export", "--wide"},
  };
  for (const auto& args : bad) {
    const Result r = RunCmd(args, "4A ZZ\n");
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
    if (!args.empty()) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

TEST(CliDate, LinesForADate) {
  const Result r = RunCmd({"date", "2024-03-20"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(
      r.out.starts_with("weekday 4\nkurdish 2724/1/1\nhijri 1403/1/1\ngregorian 2024/3/20\n"
                        "row 0 32 37 32 34 2F 31 2F 31\n"))
      << r.out;
  EXPECT_NE(r.out.find("\nrow 14 32 30 32 34 2F 33 2F 32 30\n"), std::string::npos);
  const Result u = RunCmd({"date", "--unicode", "2024-03-20"});
  EXPECT_NE(u.out.find("row 14 32 30 32 34 2F 33 2F 32 30  2024/3/20\n"), std::string::npos);
  EXPECT_EQ(RunCmd({"date"}).status, 0) << "today";
  for (const char* bad : {"2023-02-29", "0000-12-01", "tomorrow"}) {
    const Result e = RunCmd({"date", bad});
    EXPECT_EQ(e.status, 2) << bad;
    EXPECT_EQ(e.out, "");
  }
}

TEST(CliKeyboard, RowsAsHex) {
  EXPECT_EQ(RunCmd({"keyboard"}).out,
            "4E 31 32 33 34 35 36 37 38 39 30 2D 3D\n"
            "83 7C 56 A1 9B 97 CC BD 66 62 5A 5E 72\n"
            "78 74 C1 4A CF 48 52 B7 B3 A5 A9\n"
            "8B 87 70 6E 6C 6A 45 BB 2E 2F\n");
  EXPECT_EQ(RunCmd({"keyboard", "--layout", "latin", "--shifted"}).out,
            "20 21 20 20 E2 25 20 20 2A 28 29 20 2B\n"
            "20 20 20 E0 87 DA 20 62 20 56 3C 3E 20\n"
            "41 78 6C 20 97 20 43 20 D4 3A 22\n"
            "83 7C 5E 8B 20 20 40 3C 3E 3F\n");
  EXPECT_EQ(RunCmd({"keyboard", "--layout=qwerty"}).status, 2);
  EXPECT_EQ(RunCmd({"keyboard", "--big"}).status, 2);
}

TEST(CliExport, ConvertsEachLine) {
  // Raw bytes; CR LF and LF lines; no line after a final LF.
  const std::string input = std::string("\xB0\x4D\r\n") + "12 \x4A\n\n\xED";
  const Result r = RunCmd({"export"}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\xD8\xA8\xD9\x84\xD8\xA7\n\xD8\xA8 12\n\n\xDB\x95\n");
  EXPECT_EQ(RunCmd({"export"}, "").out, "");
}

TEST(CliExport, HexAndFileInput) {
  EXPECT_EQ(RunCmd({"export", "--hex"}, "b0 4d\n314A\n").out,
            "\xD8\xA8\xD9\x84\xD8\xA7\n\xD8\xA8"
            "1\n");
  const std::string path = testing::TempDir() + "/quvex_export_test.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << "\x23\xBD";
  }
  EXPECT_EQ(RunCmd({"export", path}).out, "\xDB\x95\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace quvex
