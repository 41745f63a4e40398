/*
 * Runs the legacy-font commands `legacy`, `normalize` and `detect`. Each parses its arguments into
 * a LegacyTextRun plus files and a thread count, opens the input and sniffs its text encoding from
 * the first bytes. It then passes the run to RunLines, where copies of LegacyTextWorker convert
 * the lines through ConvertLines. `legacy` first peeks at eight bytes: a recognised document is
 * read whole and converted by ConvertDocx instead. `detect` without --lines throws the converted
 * output away and writes one line built from the counts the run gathered.
 */
#include "cli/legacy_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "base/cp1256.h"
#include "base/utf8.h"
#include "cli/options.h"
#include "cli/pipeline.h"
#include "document/convert_file.h"
#include "document/docx.h"
#include "document/legacy_text_file.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "legacy/normalize.h"

namespace quvex::cli {
namespace {

constexpr std::size_t Index(LegacyFamily f) {
  return static_cast<std::size_t>(f);
}

// Returns the value paired with the name equal to `value`. With no match, every name has been
// gathered, so `--to xyz` fails with "unknown --to 'xyz' (use unicode, alik)".
template <class Enum>
Enum Choice(std::string_view option, std::string_view value,
            std::initializer_list<std::pair<std::string_view, Enum>> choices) {
  std::string names;
  for (const auto& [name, e] : choices) {
    if (name == value) return e;
    names += names.empty() ? "" : ", ";
    names += name;
  }
  throw CliError{"unknown " + std::string(option) + " '" + std::string(value) + "' (use " + names +
                 ")"};
}

// The `legacy` options that stay outside the run: the report file, threads, the target, --force
// and the font.
struct LegacyArgs {
  Files files;
  std::optional<std::string> report;
  std::size_t threads = DefaultThreads();
  bool toAliK = false;
  bool force = false;
  std::optional<std::string> font;
};

// Runs a line command over the input: the workers, the output in place.
void RunLines(LegacyTextRun& run, const Files& files, std::size_t threads, Input& input,
              std::ostream& out) {
  // If ConvertLines throws, the Output is destroyed without Finish and its temporary file is
  // removed. Bad UTF-8 becomes a message with its line and column.
  Output output(out, files.output);
  std::vector<LegacyTextWorker> workers(threads, LegacyTextWorker(run));
  try {
    ConvertLines(input, output, workers);
  } catch (const BadUtf8& bad) {
    throw CliError{"invalid UTF-8 on line " + std::to_string(bad.line) + ", column " +
                   std::to_string(bad.column) + " (the start of the input was read as UTF-8)"};
  }
  output.Finish();
}

TextEncoding SniffEncoding(Input& input) {
  // Reads the sample through Peek, so the same bytes are given again to the conversion.
  return SniffTextEncoding([&](std::size_t n) { return input.Peek(n); });
}

// A Word document: read whole, converted, written beside OUTPUT and put in
// its place; the input is never changed.
void LegacyDocument(const LegacyArgs& a, const LegacyTextRun& run, Input& input, std::ostream& out,
                    std::ostream& err) {
  // Used only in error messages.
  const std::string name = a.files.input.value_or("the standard input");
  if (!a.files.output) throw CliError{"a Word document needs -o OUTPUT.docx"};
  std::error_code error;
  // With an error code, a failing comparison gives false instead of throwing.
  if (a.files.input && std::filesystem::equivalent(*a.files.input, *a.files.output, error)) {
    throw CliError{"'" + *a.files.output + "' is the input: the document itself is never changed"};
  }
  // An existing output is refused unless --force was given.
  if (std::filesystem::exists(*a.files.output, error) && !a.force) {
    throw CliError{"'" + *a.files.output + "' exists (--force replaces it)"};
  }
  std::string bytes;
  std::string block(1 << 16, '\0');
  // Reads 64 KiB blocks until Read gives 0; the peeked bytes come first, so the document is read
  // from its start.
  for (std::size_t n; (n = input.Read(block.data(), block.size())) > 0;) bytes.append(block, 0, n);
  DocxOptions options{run.from, a.toAliK, run.options, a.font.value_or("")};
  DocxReport report;
  std::string converted;
  try {
    converted = ConvertDocx(bytes, options, report);
  } catch (const DocumentError& e) {
    throw CliError{"'" + name + "': " + e.what()};
  }
  // Opened only after a successful conversion, so a failed one leaves no temporary file.
  Output output(out, a.files.output);
  output.Write(converted);
  if (a.report) {
    // The report of checks is finished before the document itself is put in place.
    Output rows(out, a.report);
    rows.Write(kReportHeader);
    rows.Write(ReportRows(report.checks, 0));
    rows.Finish();
  }
  output.Finish();
  const std::string summary = DocxSummary(report, a.toAliK);
  err << "quvex-cli: " << summary << '\n';
}

}  // namespace

void CmdLegacy(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  LegacyTextRun run;
  LegacyArgs a;
  using O = LegacyOptions;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "auto" leaves `from` empty; any other id must be one FamilyFromId knows.
    if (const auto v = OptionValue(args, i, "--from")) {
      run.from = *v == "auto" ? std::nullopt : FamilyFromId(*v);
      if (*v != "auto" && !run.from) {
        throw CliError{"unknown family '" + std::string(*v) +
                       "' (use auto, alik, aliweb, dylan or zarnegar)"};
      }
    } else if (const auto to = OptionValue(args, i, "--to")) {
      a.toAliK = Choice<bool>("--to", *to, {{"unicode", false}, {"alik", true}});
    } else if (const auto report = OptionValue(args, i, "--report")) {
      a.report = std::string(*report);
    } else if (const auto heh = OptionValue(args, i, "--final-heh")) {
      run.options.finalHeh = Choice<O::FinalHeh>("--final-heh", *heh,
                                                 {{"h", O::FinalHeh::H}, {"ae", O::FinalHeh::Ae}});
    } else if (const auto hamza = OptionValue(args, i, "--hamza")) {
      run.options.hamza =
          Choice<O::Hamza>("--hamza", *hamza, {{"waw", O::Hamza::Waw}, {"keep", O::Hamza::Keep}});
    } else if (const auto lam = OptionValue(args, i, "--lam-hamza")) {
      run.options.lamHamza = Choice<O::LamHamza>(
          "--lam-hamza", *lam, {{"lam-alef", O::LamHamza::LamAlef}, {"lam", O::LamHamza::Lam}});
    } else if (const auto star = OptionValue(args, i, "--aliweb-star")) {
      run.options.aliWebStar = Choice<O::AliWebStar>(
          "--aliweb-star", *star,
          {{"alef-maksura", O::AliWebStar::AlefMaksura}, {"alef-madda", O::AliWebStar::AlefMadda}});
    } else if (const auto digits = OptionValue(args, i, "--digits")) {
      run.options.digits = Choice<DigitChoice>("--digits", *digits,
                                               {{"keep", DigitChoice::Keep},
                                                {"latin", DigitChoice::Latin},
                                                {"kurdish", DigitChoice::Kurdish}});
    } else if (const auto font = OptionValue(args, i, "--font")) {
      a.font = std::string(*font);
    } else if (args[i] == "--force") {
      a.force = true;
    } else if (!TakeOutput(args, i, a.files) && !TakeThreads(args, i, a.threads)) {
      TakeInput(args[i], a.files);
    }
  }
  // Set after the loop, so --to may stand anywhere among the arguments.
  run.mode = a.toAliK ? LineMode::ToAliK : LineMode::ToUnicode;
  Input input(in, a.files.input);
  // Peeked bytes stay in the input for the reads that follow.
  if (KindOfDocument(input.Peek(8)) != DocumentKind::Other) {
    LegacyDocument(a, run, input, out, err);
    return;
  }
  run.encoding = SniffEncoding(input);
  // The report is opened before the conversion and receives rows through `run.report` while it
  // runs. The lambda holds `report` by reference, which outlives RunLines.
  std::optional<Output> report;
  if (a.report) {
    report.emplace(out, a.report);
    report->Write(kReportHeader);
    run.report = [&](std::string_view rows) { report->Write(rows); };
  }
  RunLines(run, a.files, a.threads, input, out);
  if (report) report->Finish();
  // The summary goes to `err` only after the output and the report are both finished.
  err << "quvex-cli: " << Summary(run) << '\n';
}

// Same line pipeline in Normalize mode, with only --digits of its own and no summary.
void CmdNormalize(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  LegacyTextRun run;
  run.mode = LineMode::Normalize;
  Files files;
  std::size_t threads = DefaultThreads();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const auto digits = OptionValue(args, i, "--digits")) {
      run.normalize.digits = Choice<DigitChoice>("--digits", *digits,
                                                 {{"keep", DigitChoice::Keep},
                                                  {"latin", DigitChoice::Latin},
                                                  {"kurdish", DigitChoice::Kurdish}});
    } else if (!TakeOutput(args, i, files) && !TakeThreads(args, i, threads)) {
      TakeInput(args[i], files);
    }
  }
  Input input(in, files.input);
  run.encoding = SniffEncoding(input);
  RunLines(run, files, threads, input, out);
}

void CmdDetect(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  LegacyTextRun run;
  run.mode = LineMode::Detect;
  Files files;
  std::size_t threads = DefaultThreads();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lines") {
      run.mode = LineMode::DetectLines;
    } else if (!TakeOutput(args, i, files) && !TakeThreads(args, i, threads)) {
      TakeInput(args[i], files);
    }
  }
  Input input(in, files.input);
  run.encoding = SniffEncoding(input);
  if (run.mode == LineMode::DetectLines) {
    RunLines(run, files, threads, input, out);
    return;
  }
  std::ostringstream none;
  // The output is dropped into a string stream, and the output file is left out so none is
  // created; only the counts matter.
  RunLines(run, {files.input, std::nullopt}, threads, input, none);
  // The family of most letters, or Unicode.
  std::size_t best = 4;
  for (std::size_t k = 0; k < 4; ++k) {
    if (run.letters[k] > run.letters[best]) best = k;
  }
  std::string line = best < 4 ? std::string(FamilyId(kLegacyFamilies[best])) : "unicode";
  std::string lines;
  // Families with no converted lines are skipped; the rest are joined as "id count" pairs
  // separated by ", ".
  for (std::size_t k = 0; k < 5; ++k) {
    const std::size_t n = k < 4 ? run.converted[k] : run.unicode;
    if (n == 0) continue;
    lines += lines.empty() ? "" : ", ";
    lines +=
        (k < 4 ? std::string(FamilyId(kLegacyFamilies[k])) : "unicode") + " " + std::to_string(n);
  }
  if (!lines.empty()) line += "\tlines: " + lines;
  // The evidence is appended only when it describes something.
  if (const std::string counts = run.evidence.Describe(); !counts.empty()) line += "\t" + counts;
  Output output(out, files.output);
  output.Write(line + "\n");
  output.Finish();
}

}  // namespace quvex::cli
