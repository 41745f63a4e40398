/*
 * Converts glyph bytes to Unicode text (`export`) and Unicode text to glyph bytes (`import`), and
 * reads and writes glyph bytes as hex. Each command parses its options with ConverterArgs, copies
 * one worker per thread from a single prototype, and hands the workers to ConvertLines.
 * ConvertLines calls each worker's Lines on a part of the input's lines, then calls Placed in
 * input order. ExportWorker may first parse a line from hex before UnicodeExporter turns it into
 * UTF-8. ImportWorker feeds UTF-8 to UnicodeImporter and may print the glyphs as hex; every copy
 * shares one ImportReport, which is added to only from Placed.
 */
#include "cli/glyph_commands.h"

#include <istream>
#include <ostream>
#include <vector>

#include "base/utf8.h"
#include "cli/options.h"
#include "cli/pipeline.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace quvex::cli {

// Each byte becomes two uppercase digits, high nibble first, e.g. bytes 0x4A 0x0F give "4A 0F"; no
// input gives an empty string. Three characters per byte covers the pairs and their separators.
std::string HexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // A space goes only between pairs, never before the first or after the last.
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

namespace {

// Returns 0 to 15 for a digit of either case and -1 for anything else, which the caller treats as
// bad hex.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Tokens are runs between spaces and tabs, each read two digits at a time, so "4A4B" and "4A 4B"
// both append 0x4A 0x4B. A blank line appends nothing. On an error, the bytes of earlier tokens
// stay appended.
void ParseHex(std::string_view line, std::size_t lineNumber, std::string& bytes) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = line.find_first_of(" \t", i);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view token = line.substr(i, end - i);
    const auto bad = [&] {
      return CliError{"bad hex on line " + std::to_string(lineNumber) + ": '" + std::string(token) +
                      "'"};
    };
    // An odd length is rejected before the loop, so token[j + 1] never reads past the token; "4A4"
    // fails whole.
    if (token.size() % 2 != 0) throw bad();
    for (std::size_t j = 0; j < token.size(); j += 2) {
      const int hi = HexDigit(token[j]);
      const int lo = HexDigit(token[j + 1]);
      if (hi < 0 || lo < 0) throw bad();
      // For example, "4A" gives 4 * 16 + 10 = 74.
      bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    i = end;
  }
}

namespace {

// Each argument is tried in turn as --hex, an output, a layout, digits or threads. Anything left
// goes to TakeInput, which rejects unknown options and a second input. The layout is skipped when
// `layout` is null, and the digits when `digits` is null, so `export` rejects --layout and
// `import` rejects --digits as unknown options. `threads` is always written through and must not
// be null.
Files ConverterArgs(std::span<const std::string> args, bool& hex, std::string* layout,
                    DigitStyle* digits, std::size_t* threads) {
  Files files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--hex") {
      hex = true;
    } else if (!TakeOutput(args, i, files) &&
               !(layout != nullptr && TakeLayout(args, i, *layout)) &&
               !(digits != nullptr && TakeDigits(args, i, *digits)) &&
               !TakeThreads(args, i, *threads)) {
      TakeInput(a, files);
    }
  }
  return files;
}

// One converter of `export`: a part of the input's lines at a time.
class ExportWorker {
 public:
  ExportWorker(DigitStyle digits, bool hex) : exporter_(digits), hex_(hex) {}

  // With `hex_`, the line is first parsed into the reused `glyphs_` buffer. The flush given by
  // ConvertLines writes for the first worker and keeps for the others, so their output waits in
  // `out` until it is placed.
  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* share, bool /*follows*/) {
    return EachLine(text, number,
                    [&](std::string_view line, std::size_t n, std::string_view ending) {
                      std::string_view glyphs = line;
                      if (hex_) {
                        // Cleared per line because ParseHex appends.
                        glyphs_.clear();
                        ParseHex(line, n, glyphs_);
                        glyphs = glyphs_;
                      }
                      exporter_.AppendLongLineUtf8(glyphs, out, flush, share);
                      out.append(ending);
                      if (out.size() >= kFlushAt) flush(out);
                    });
  }
  // Each line converts on its own, so nothing is left to settle once the part's place is known.
  void Placed(std::size_t /*offset*/, std::string& /*out*/) {}

 private:
  UnicodeExporter exporter_;
  bool hex_;
  std::string glyphs_;
};

}  // namespace

void CmdExport(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  bool hex = false;
  DigitStyle digits = DigitStyle::Latin;
  std::size_t threads = DefaultThreads();
  const Files files = ConverterArgs(args, hex, nullptr, &digits, &threads);
  Input input(in, files.input);
  Output output(out, files.output);
  // Every worker is a copy with its own exporter and `glyphs_` buffer.
  std::vector<ExportWorker> workers(threads, ExportWorker(digits, hex));
  ConvertLines(input, output, workers);
  output.Finish();
}

namespace {

// One converter of `import`, with what it met.
class ImportWorker {
 public:
  ImportWorker(LayoutKind layout, bool hex, ImportReport& report)
      : importer_(layout), hex_(hex), report_(&report) {}

  // In hex mode the importer writes glyph bytes into `glyphs_`, and `take` prints them as hex into
  // `out`. Otherwise the bytes go straight to `out`. The importer calls `spill` while a long line
  // is converted, so its output is taken piece by piece.
  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* share, bool /*follows*/) {
    // A long line comes in pieces: each goes to `out` as it comes.
    bool started = false;  // some of the line's glyphs are in `out`
    const auto take = [&] {
      // Keeps the hex of one line continuous across pieces: "4A 4B" and then "4C" become "4A 4B
      // 4C". An empty piece adds no separator.
      if (started && !glyphs_.empty()) out.push_back(' ');
      out.append(HexBytes(glyphs_));
      started = started || !glyphs_.empty();
      glyphs_.clear();
      if (out.size() >= kFlushAt) flush(out);
    };
    const UnicodeImporter::Spill spill = [&](std::string& done) {
      if (hex_) {
        take();
      } else {
        flush(done);
      }
    };
    return EachLine(
        text, number, [&](std::string_view line, std::size_t n, std::string_view ending) {
          glyphs_.clear();
          started = false;
          // Glyph bytes go straight to `out`; hex digits by way of `glyphs_`.
          if (!importer_.AppendLongLineUtf8(line, hex_ ? glyphs_ : out, n, spill, share)) {
            std::u32string good;
            DecodeUtf8(line, good);  // the characters before the first bad byte
            // The column is one past the number of characters decoded before the bad byte: after
            // "ab" it is 3.
            throw CliError{"invalid UTF-8 on line " + std::to_string(n) + ", column " +
                           std::to_string(good.size() + 1)};
          }
          if (hex_) take();
          out.append(ending);
          if (out.size() >= kFlushAt) flush(out);
        });
  }

  // What the importer met in the part just converted joins the command's
  // report, its lines counted from the input's start.
  void Placed(std::size_t offset, std::string& /*out*/) {
    // `offset` turns the importer's line numbers into numbers counted from the start of the input.
    report_->Add(importer_.TakeReport(), offset);
  }

 private:
  UnicodeImporter importer_;
  bool hex_;
  ImportReport* report_;
  std::string glyphs_;
};

}  // namespace

void CmdImport(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  bool hex = false;
  std::string layout = "standard";
  std::size_t threads = DefaultThreads();
  const Files files = ConverterArgs(args, hex, &layout, nullptr, &threads);
  ImportReport report;
  // LayoutNamed runs here, so an unknown layout is an error before the input is opened. All the
  // workers point at the same `report`.
  std::vector<ImportWorker> workers(threads, ImportWorker(LayoutNamed(layout), hex, report));
  Input input(in, files.input);
  Output output(out, files.output);
  ConvertLines(input, output, workers);
  output.Finish();
  // The counts are written to `err` only after Finish has put the output in place.
  if (report.missing > 0) {
    err << "quvex-cli: " << report.missing
        << (report.missing == 1 ? " character has" : " characters have")
        << " no glyph and became '?' (first on line " << report.firstLine << ", column "
        << report.firstColumn << ")\n";
  }
  if (report.marks > 0) {
    err << "quvex-cli: " << report.marks
        << (report.marks == 1 ? " Arabic combining mark was" : " Arabic combining marks were")
        << " left out\n";
  }
}

}  // namespace quvex::cli
