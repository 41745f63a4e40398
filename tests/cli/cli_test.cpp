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

TEST(CliExport, ConvertsEachLine) {
  // Raw bytes; CR LF and LF lines; no line after a final LF.
  const std::string input = std::string("\xB0\x4D\r\n") + "12 \x4A\n\n\xED";
  const Result r = RunCmd({"export"}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\xD8\xA8\xD9\x84\xD8\xA7\n\xD8\xA8 12\n\n\xDB\x95\n");
  EXPECT_EQ(RunCmd({"export"}, "").out, "");
}

TEST(CliExport, HexAndFileInput) {
  EXPECT_EQ(RunCmd({"export", "--hex"}, "b0 4d\n314A\n").out, "\xD8\xA8\xD9\x84\xD8\xA7\n\xD8\xA8" "1\n");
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
