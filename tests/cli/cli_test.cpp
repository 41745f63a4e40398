/*
 * Runs quvex-cli commands through RunCmd, whose Result holds the exit status and the text on
 * standard output and standard error. Commands cover typing on a layout with named keys, date
 * rows, keyboard rows, export from glyph bytes to UTF-8, and import back. Tests also check that
 * runs on several threads give the same output and messages as one thread. Other tests exercise
 * the pipeline's Carry buffer and check that output files appear only on success. Usage and input
 * errors give one line on stderr and status 2; a failure to write gives status 1.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/pipeline.h"
#include "cli/run_cli.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quvex {
namespace {

using testing_cli::Result;
using testing_cli::RunCmd;

// type prints the glyph bytes in hex, --caret adds the caret position, and --unicode prints UTF-8
// instead. A layout may be given as "--layout x" or "--layout=x".
TEST(CliType, PrintsHexCaretAndUnicode) {
  EXPECT_EQ(RunCmd({"type", "ff"}).out, "4B 4D\n");
  EXPECT_EQ(RunCmd({"type", "--layout", "alik", "fb", "--caret"}).out, "B0 4D\ncaret 0\n");
  EXPECT_EQ(RunCmd({"type", "--layout=latin", "kwrdy", "--unicode"}).out,
            "\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C\n");
  EXPECT_EQ(RunCmd({"type", "f", "12", "--caret"}).out, "31 32 4A\ncaret 0\n");
  EXPECT_EQ(RunCmd({"type"}).out, "\n") << "an empty text prints an empty line";
  EXPECT_EQ(RunCmd({"type", "--layout", "latin"}).out, "\n") << "the editor starts empty";
}

TEST(CliType, NamedKeys) {
  // Named keys act in order, mixed with typed text, on the same editor state.
  EXPECT_EQ(RunCmd({"type", "i", "--key=shift+space", "f"}).out, "4A 23 BD\n");
  EXPECT_EQ(RunCmd({"type", "fff", "--key=backspace"}).out, "4C 4D\n");
  EXPECT_EQ(RunCmd({"type", "fff", "--key=right", "--key=delete"}).out, "4C 4D\n");
  // After typing the caret is 0; home moves it to 2 for these two glyphs, and end brings it back
  // to 0.
  EXPECT_EQ(RunCmd({"type", "ff", "--key=home", "--caret"}).out, "4B 4D\ncaret 2\n");
  EXPECT_EQ(RunCmd({"type", "ff", "--key=home", "--key=end", "--caret"}).out, "4B 4D\ncaret 0\n");
  EXPECT_EQ(RunCmd({"type", "ff", "--key=left", "--key=right", "--caret"}).out, "4B 4D\ncaret 1\n");
  EXPECT_EQ(RunCmd({"type", "--key=enter", "--key=esc"}).out, "23 23\n");
  // "--" ends option reading, so everything after it is typed as text, even a word that looks like
  // --key=home.
  EXPECT_EQ(RunCmd({"type", "--", "--x"}).out, "87 2D 2D\n") << "after -- everything is typed";
  EXPECT_EQ(RunCmd({"type", "--", "--key=home"}).out.size(), 10u * 3u)
      << "--key=home after -- is ten typed characters";
}

// Each bad usage exits 2 with nothing on stdout. The export with --hex reads "ZZ" from this input
// and fails on it. Every case with arguments must give exactly one line on stderr; with no
// arguments, stderr only has to be non-empty.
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
  // date prints the weekday, the three dates, then every row as hex glyph bytes. With --unicode
  // each row's text follows after two spaces.
  const Result r = RunCmd({"date", "2024-03-20"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(
      r.out.starts_with("weekday 4\nkurdish 2724/1/1\nhijri 1403/1/1\ngregorian 2024/3/20\n"
                        "row 0 32 37 32 34 2F 31 2F 31\n"))
      << r.out;
  EXPECT_NE(r.out.find("\nrow 14 32 30 32 34 2F 33 2F 32 30\n"), std::string::npos);
  const Result u = RunCmd({"date", "--unicode", "2024-03-20"});
  EXPECT_NE(u.out.find("row 14 32 30 32 34 2F 33 2F 32 30  2024/3/20\n"), std::string::npos);
  // With no date argument today is used. A date that does not exist, or a year 0, exits 2 with no
  // output.
  EXPECT_EQ(RunCmd({"date"}).status, 0) << "today";
  for (const char* bad : {"2023-02-29", "0000-12-01", "tomorrow"}) {
    const Result e = RunCmd({"date", bad});
    EXPECT_EQ(e.status, 2) << bad;
    EXPECT_EQ(e.out, "");
  }
}

TEST(CliKeyboard, RowsAsHex) {
  // Four keyboard rows as hex glyph bytes, first for the default layout and then for the latin
  // layout shifted.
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
  // An unknown layout or option exits 2.
  EXPECT_EQ(RunCmd({"keyboard", "--layout=qwerty"}).status, 2);
  EXPECT_EQ(RunCmd({"keyboard", "--big"}).status, 2);
}

TEST(CliExport, ConvertsEachLine) {
  // Raw bytes; CR LF and LF lines kept; no line after a final LF, and no
  // line break added after a last line without one.
  const std::string input = std::string("\xB0\x4D\r\n") + "12 \x4A\n\n\xED";
  const Result r = RunCmd({"export"}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\xD8\xA8\xD9\x84\xD8\xA7\r\n\xD8\xA8 12\n\n\xDB\x95");
  // Empty input gives empty output. import reverses export and keeps each line's own break, LF or
  // CR LF, and the last line's missing one.
  EXPECT_EQ(RunCmd({"export"}, "").out, "");
  EXPECT_EQ(RunCmd({"import", "--hex"}, "\xD8\xA8\n\xD8\xA8").out, "4A\n4A");
  EXPECT_EQ(RunCmd({"import"}, "\xD8\xA8\r\n\xD8\xA8\r\n").out, "\x4A\r\n\x4A\r\n");
}

TEST(CliExport, KurdishDigits) {
  // The digits as Sorani writes them; the line reads as before.
  EXPECT_EQ(RunCmd({"export", "--digits", "kurdish"}, "12 \x4A\n").out,
            "\xD8\xA8 \xD9\xA1\xD9\xA2\n");
  EXPECT_EQ(RunCmd({"export", "--digits=latin"}, "12 \x4A\n").out, "\xD8\xA8 12\n");
  EXPECT_EQ(RunCmd({"type", "--unicode", "--digits", "kurdish", "f 2026"}).out,
            "\xD8\xA8 \xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA6\n");
  // An unknown --digits value gets a one-line message naming the accepted values.
  const Result bad = RunCmd({"export", "--digits", "roman"}, "");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "quvex-cli: unknown digits 'roman' (use latin or kurdish)\n");
}

TEST(CliExport, LinesLongerThanABlock) {
  std::string line;
  for (int i = 0; i < 50000; ++i) line += "\x4A ";
  // Each of the 50,000 '4A' and space pairs becomes 3 output bytes, two for the letter and one for
  // the space. Each line therefore gives 150,001 bytes with its LF, and a line much longer than a
  // read block must still come out whole.
  const Result r = RunCmd({"export"}, line + "\n" + line + "\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out.size(), 2 * (50000 * 3 + 1));
}

// About 40,000 lines of random length, some ending in CR LF, one of 1.25 MiB
// (taken alone), and a last line without its line break: many blocks of
// lines. Each line is made by `piece` from a random number.
template <class Piece>
std::string ManyLines(Piece&& piece) {
  // A fixed seed of 7 makes the text the same on every run, so the thread counts compare identical
  // input.
  std::mt19937 random(7);
  std::string text;
  for (int line = 1; line < 40000; ++line) {
    const std::size_t length = line == 10000 ? (5U << 18) : random() % 90;
    // Pieces are added until the line reaches its length, so a multi-byte piece can make it a
    // little longer.
    for (std::size_t at = text.size(); text.size() - at < length;) {
      text += piece(static_cast<std::uint32_t>(random()));
    }
    // About one line in five ends in CR LF.
    text += random() % 5 == 0 ? "\r\n" : "\n";
  }
  return text + piece(static_cast<std::uint32_t>(random()));
}

TEST(CliPipeline, ALineKeepsItsBytesWhereverItsBufferGrows) {
  // Held space of one huge page: the line outgrows it and goes on in the
  // allocator's memory; then the same with no space held at all.
  for (const std::size_t hold : {std::size_t{1} << 21, std::size_t{0}}) {
    // The same sequence of steps runs with 2 MiB held and with nothing held. The 24 blocks of 256
    // KiB (6 MiB) outgrow the held space after the eighth block.
    cli::Carry carry(hold);
    std::string want;
    std::mt19937 random(7);
    for (int block = 0; block < 24; ++block) {
      const std::size_t n = 1 << 18;
      // Room(n) gives space for n bytes, and Grow(n) keeps what was written there. The string want
      // mirrors every step, so View must equal it after each block.
      char* room = carry.Room(n);
      for (std::size_t k = 0; k < n; ++k) room[k] = static_cast<char>(random());
      want.append(room, n);
      carry.Grow(n);
      if (block % 5 == 4) {  // a few lines converted and forgotten
        // Drop(1000) takes bytes from the front, matching the erase of the first 1000 characters
        // of want.
        carry.Drop(1000);
        want.erase(0, 1000);
      }
      ASSERT_EQ(carry.View(), want) << "hold " << hold << ", block " << block;
    }
  }
}

TEST(CliThreads, OutputAndMessagesAsOneThreadsWhateverTheThreads) {
  // Any glyph bytes but line breaks.
  const std::string glyphs = ManyLines([](std::uint32_t r) {
    const char c = static_cast<char>(r % 256);
    return std::string(1, c == '\n' || c == '\r' ? ' ' : c);
  });
  // Kurdish words, numbers and signs that all have glyphs.
  const std::vector<std::string> words = {"\xD8\xA8\xDB\x95\xDA\x95\xDB\x8E\xD8\xB2 ",
                                          "12:30 ",
                                          "(\xDA\xA9\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C) ",
                                          "- ",
                                          "3.5% ",
                                          "\xD9\x84\xD8\xA7 "};
  const std::string unicode = ManyLines([&](std::uint32_t r) { return words[r % words.size()]; });
  // For both directions, two and three threads must give exactly the one-thread output.
  for (const char* threads : {"2", "3"}) {
    EXPECT_EQ(RunCmd({"export", "--threads", threads}, glyphs).out,
              RunCmd({"export", "--threads", "1"}, glyphs).out)
        << threads;
    EXPECT_EQ(RunCmd({"import", "--threads", threads}, unicode).out,
              RunCmd({"import", "--threads=1"}, unicode).out)
        << threads;
  }
  // What a message names counts lines from the input's start: a character
  // without a glyph, bad UTF-8 and bad hex deep in the input.
  const auto lineStart = [](const std::string& text, std::size_t number) {
    std::size_t at = 0;
    for (std::size_t n = 1; n < number; ++n) at = text.find('\n', at) + 1;
    return at;
  };
  std::string missing = unicode;
  missing.insert(lineStart(missing, 30001), "y");
  missing.insert(lineStart(missing, 20001), "x");
  std::string badUtf8 = unicode;
  badUtf8.insert(lineStart(badUtf8, 35001), "\xD8");
  std::string hex;
  for (int n = 1; n <= 40000; ++n) hex += n == 35000 ? "4G\n" : "4A 4B\n";
  for (const char* threads : {"1", "3"}) {
    const Result some = RunCmd({"import", "--threads", threads}, missing);
    EXPECT_EQ(some.status, 0);
    EXPECT_EQ(some.err,
              "quvex-cli: 2 characters have no glyph and became '?' (first on line 20001, column "
              "1)\n")
        << threads;
    const Result bad = RunCmd({"import", "--threads", threads}, badUtf8);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "quvex-cli: invalid UTF-8 on line 35001, column 1\n") << threads;
    // Into a file: none appears, and no half-written one is left.
    const std::string file = testing::TempDir() + "/quvex_threads_out.txt";
    std::remove(file.c_str());
    EXPECT_EQ(RunCmd({"import", "--threads", threads, "-o", file}, badUtf8).status, 2);
    EXPECT_FALSE(std::filesystem::exists(file)) << threads;
    for (const auto& entry : std::filesystem::directory_iterator(testing::TempDir())) {
      EXPECT_EQ(entry.path().filename().string().rfind("quvex_threads_out.txt.tmp", 0),
                std::string::npos)
          << entry.path();
    }
    const Result badHex = RunCmd({"export", "--hex", "--threads", threads}, hex);
    EXPECT_EQ(badHex.status, 2);
    EXPECT_EQ(badHex.err, "quvex-cli: bad hex on line 35000: '4G'\n") << threads;
  }
  // 0, 65, a word and empty text are all outside 1 to 64 and exit 2.
  for (const char* threads : {"0", "65", "two", ""}) {
    const Result bad = RunCmd({"export", "--threads", threads}, "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, std::string("quvex-cli: bad --threads '") + threads +
                           "' (use a number from 1 to 64)\n");
  }
}

TEST(CliImport, GlyphLinesFromUtf8) {
  EXPECT_EQ(RunCmd({"import", "--hex"}, "\xD8\xA8\xD9\x84\xD8\xA7\r\n12\n").out,
            "B0 4D\r\n31 32\n");
  // Without --hex, import writes the raw glyph bytes.
  EXPECT_EQ(RunCmd({"import"}, "\xD8\xA8\n").out, "\x4A\n");
  // AE as the layout types it.
  EXPECT_EQ(RunCmd({"import", "--hex"}, "\xD8\xA8\xDB\x95\n").out, "23 BE 4D\n");
  // The alik layout gives a different glyph sequence for the same text.
  EXPECT_EQ(RunCmd({"import", "--hex", "--layout", "alik"}, "\xD8\xA8\xDB\x95\n").out, "EE 4D\n");
  // The round trip through the export.
  const Result typed = RunCmd({"type", "--layout", "latin", "zmany kwrdy 12", "--unicode"});
  // UTF-8 typed on the latin layout and imported back on that layout gives the glyph bytes that
  // typing produces directly.
  EXPECT_EQ(RunCmd({"import", "--hex", "--layout=latin"}, typed.out).out,
            RunCmd({"type", "--layout", "latin", "zmany kwrdy 12"}).out);
}

TEST(CliImport, BadInputAndCharactersWithoutAGlyph) {
  const Result bad = RunCmd({"import"}, "\xD8\xA8\n\xD8\xA8\xD8\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "quvex-cli: invalid UTF-8 on line 2, column 2\n");
  // Characters without a glyph become 3F and are counted in one message with the first position,
  // and the status stays 0.
  const Result missing = RunCmd({"import", "--hex"}, "ab\n\xD8\xA8x\n");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "3F 3F\n3F 4A\n");
  EXPECT_EQ(missing.err,
            "quvex-cli: 3 characters have no glyph and became '?' (first on line 1, column 1)\n");
  // A combining mark is left out and said; the letters join through it.
  const Result marks = RunCmd({"import", "--hex"}, "\xD8\xA8\xD9\x8E\xD8\xA8\n");
  EXPECT_EQ(marks.status, 0);
  EXPECT_EQ(marks.out, RunCmd({"import", "--hex"}, "\xD8\xA8\xD8\xA8\n").out);
  EXPECT_EQ(marks.err, "quvex-cli: 1 Arabic combining mark was left out\n");
}

TEST(CliFiles, OutputAppearsOnlyOnSuccess) {
  const std::string dir = testing::TempDir();
  const std::string out = dir + "/quvex_cli_out.txt";
  std::remove(out.c_str());
  // The first run writes the file; the second run below fails on ZZ after a good line.
  ASSERT_EQ(RunCmd({"export", "--hex", "-o", out}, "4A\n").status, 0);
  {
    std::ifstream f(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(written, "\xD8\xA8\n");
  }
  // A failure half-way leaves the old file as it was and nothing beside it.
  const Result r = RunCmd({"export", "--hex", "-o", out}, "4A\nZZ\n");
  EXPECT_EQ(r.status, 2);
  std::ifstream f(out, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "\xD8\xA8\n");
  int files = 0;
  // Only one entry with this name prefix may remain, so no temporary file is left beside the old
  // one.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files += entry.path().filename().string().starts_with("quvex_cli_out.txt");
  }
  EXPECT_EQ(files, 1);
  std::remove(out.c_str());
}

#ifndef _WIN32
// -o through a link writes the file it names and keeps the link; -o to a
// pipe or a device (/dev/stdout) writes into it rather than replacing it.
TEST(CliFiles, LinksAndPipesWrittenThroughNotReplaced) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "quvex_cli_links";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The link's target does not exist yet; writing through the link creates target.txt.
  fs::create_symlink(dir / "target.txt", dir / "link.txt");
  ASSERT_EQ(RunCmd({"export", "--hex", "-o", (dir / "link.txt").string()}, "4A\n").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  std::ifstream target(dir / "target.txt", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(target)), {}), "\xD8\xA8\n");

  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  // Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own
  // thread before the export starts.
  std::thread reader([&] {
    std::ifstream f(fifo, std::ios::binary);
    read.assign(std::istreambuf_iterator<char>(f), {});
  });
  const Result r = RunCmd({"export", "--hex", "-o", fifo.string()}, "4A\n");
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read, "\xD8\xA8\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  // The directory holds exactly the link, its target and the FIFO, so nothing was created beside
  // them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  fs::remove_all(dir);
}
#endif

TEST(CliFiles, ReadAndWriteFailuresAreOneLine) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"export", testing::TempDir()}, 2},  // a directory
      {{"import", "/nonexistent/file"}, 2},
      {{"export", "-o", "/nonexistent/dir/out"}, 1},
  };
  for (const auto& c : cases) {
    const Result r = RunCmd(c.args, "4A\n");
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // A stream that refuses what is written: the output is lost, and said so.
  std::istringstream in("\x4A\n");
  std::ostringstream out;
  // badbit makes every write fail. RunCli is called directly with these streams and must report
  // the lost output with status 1.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const std::vector<std::string> args = {"export"};
  EXPECT_EQ(RunCli(args, in, out, err), 1);
  EXPECT_EQ(err.str(), "quvex-cli: cannot write the output\n");
}

TEST(CliExport, HexAndFileInput) {
  // --hex accepts lower-case digits and pairs without a blank between them, as in 314A.
  EXPECT_EQ(RunCmd({"export", "--hex"}, "b0 4d\n314A\n").out,
            "\xD8\xA8\xD9\x84\xD8\xA7\n\xD8\xA8"
            "1\n");
  const std::string path = testing::TempDir() + "/quvex_export_test.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << "\x23\xBD";
  }
  // A file is read as raw bytes; its text has no final line break, so none is added.
  EXPECT_EQ(RunCmd({"export", path}).out, "\xDB\x95");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace quvex
