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
#include "document/docx.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "legacy/normalize.h"

namespace quvex::cli {
namespace {

// How the input's bytes are read. Legacy .txt files were saved in the
// Windows ANSI code page, Windows-1256 on Arabic-script systems.
enum class Encoding : std::uint8_t { Utf8, Cp1256 };

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-8 when the input's first non-ASCII bytes (looked for up to 4 MiB in)
// are well-formed UTF-8, Windows-1256 otherwise.
Encoding SniffEncoding(Input& input) {
  constexpr std::size_t kLook = 1 << 16;  // how much of the non-ASCII text is looked at
  constexpr std::size_t kMost = 1 << 22;  // how far in it is looked for
  const auto nonAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  std::size_t from = 0;
  for (std::size_t want = kLook;; want *= 2) {
    const std::string_view head = input.Peek(want);
    const auto it =
        std::find_if(head.begin() + static_cast<std::ptrdiff_t>(from), head.end(), nonAscii);
    if (it != head.end()) {
      from = static_cast<std::size_t>(it - head.begin());
      break;
    }
    if (head.size() < want || want >= kMost) return Encoding::Utf8;  // ASCII as far as looked
    from = head.size();
  }
  const std::string_view head = input.Peek(from + kLook);
  if (head.starts_with(kUtf8Bom)) return Encoding::Utf8;
  const std::string_view rest = head.substr(from);
  std::u32string scratch;
  const std::size_t bad = DecodeUtf8(rest, scratch);
  // A character cut where the look ends is no fault.
  const bool cut = bad != std::string_view::npos && rest.size() == kLook && rest.size() - bad < 4;
  return bad == std::string_view::npos || cut ? Encoding::Utf8 : Encoding::Cp1256;
}

// What the worker of a command does with each line.
enum class Mode : std::uint8_t { ToUnicode, ToAliK, Normalize, Detect, DetectLines };

// A command's settings, and what its workers gather; only Placed, which runs
// in the input's order, writes the gathered part.
struct Run {
  Mode mode = Mode::ToUnicode;
  std::optional<LegacyFamily> from;  // nothing: each paragraph detected
  LegacyOptions options;
  NormalizeOptions normalize;
  Encoding encoding = Encoding::Utf8;
  Output* report = nullptr;
  // Gathered.
  LegacyContext told;
  std::array<std::size_t, 4> converted{};  // lines read as each family
  std::size_t unicode = 0;                 // lines of Arabic-script text kept as they were
  std::size_t places = 0;
  LegacyEvidence evidence;
  std::array<std::size_t, 5> letters{};  // letters of the lines read as each family, then Unicode
};

constexpr std::size_t Index(LegacyFamily f) {
  return static_cast<std::size_t>(f);
}

std::string Codes(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

constexpr std::string_view kReportHeader = "line\tcolumn\tfound\tbecame\tcodes\twhy\n";

// The report's rows of `checks`, their lines counted `offset` further on.
std::string ReportRows(const std::vector<CheckPlace>& checks, std::size_t offset) {
  std::string rows;
  for (const CheckPlace& c : checks) {
    rows += std::to_string(c.line + offset) + '\t' + std::to_string(c.column) + '\t';
    AppendUtf8(rows, c.found);
    rows += '\t';
    AppendUtf8(rows, c.became);
    rows += '\t' + Codes(c.found) + '\t';
    rows += CheckReason(c.kind);
    rows += '\n';
  }
  return rows;
}

class LegacyWorker {
 public:
  explicit LegacyWorker(Run& run) : run_(&run) {
    for (const LegacyFamily f : kLegacyFamilies) converters_.emplace_back(f, run.options);
  }

  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* /*share*/, bool follows) {
    detector_ = LegacyDetector(run_->from);
    if (follows) detector_.SetLast(run_->told);
    firstTold_ = {};
    deferred_.clear();
    part_ = {};
    checks_.clear();
    return EachLine(
        text, number, [&](std::string_view line, std::size_t n, std::string_view ending) {
          Decode(line, n);
          if (run_->mode == Mode::Normalize) {
            Emit({}, {}, {}, line, n, ending, out, part_);
            return;
          }
          // A line is most likely of the family of the lines before it: it is
          // converted as that family while its evidence is counted, and again
          // only if it turns out otherwise.
          const std::size_t outMark = out.size();
          const std::size_t checkMark = checks_.size();
          std::optional<LegacyFamily> guess;
          if (run_->mode == Mode::ToUnicode)
            guess = run_->from ? run_->from : detector_.Last().family;
          LegacyEvidence evidence;
          if (guess) {
            converters_[Index(*guess)].ConvertUtf8(chars_, out, &checks_, n, &evidence);
          } else {
            evidence = CountEvidence(chars_);
          }
          const LegacyVerdict verdict = Decide(evidence);
          const auto undo = [&] {
            out.resize(outMark);
            checks_.resize(checkMark);
          };
          // A paragraph read by those before it, before any has told: settled
          // in Placed, when the lines before this part are known, and written
          // where it stands.
          if (detector_.NeedsContext(verdict)) {
            undo();
            deferred_.push_back(
                {n, std::string(line), std::string(ending), verdict, evidence, out.size()});
            return;
          }
          const LegacyReading reading = detector_.Read(verdict, evidence, chars_);
          if (guess && reading.family == guess && !reading.byContext) {
            Count(reading, verdict, evidence, part_);
            out.append(ending);
          } else {
            undo();
            Emit(reading, verdict, evidence, line, n, ending, out, part_);
          }
          if (!firstTold_.known) firstTold_ = detector_.Last();
          if (deferred_.empty() && out.size() >= kFlushAt) flush(out);
        });
  }

  void Placed(std::size_t offset, std::string& out) {
    if (!deferred_.empty()) {
      // Read as the last paragraph that told before this part, or at the
      // input's start as the first that tells.
      LegacyDetector before(run_->from);
      before.SetLast(run_->told.known ? run_->told : firstTold_);
      std::vector<std::string> written(deferred_.size());
      for (std::size_t k = 0; k < deferred_.size(); ++k) {
        const Deferred& d = deferred_[k];
        Decode(d.line, d.number);
        const LegacyReading reading = before.Read(d.verdict, d.evidence, chars_);
        Emit(reading, d.verdict, d.evidence, d.line, d.number, d.ending, written[k], part_);
      }
      // Last first, so that the places before stay where they are.
      for (std::size_t k = deferred_.size(); k-- > 0;) out.insert(deferred_[k].at, written[k]);
      std::stable_sort(checks_.begin(), checks_.end(),
                       [](const CheckPlace& x, const CheckPlace& y) { return x.line < y.line; });
      if (!detector_.Last().known) detector_.SetLast(before.Last());
      deferred_.clear();
    }
    if (detector_.Last().known) run_->told = detector_.Last();
    for (std::size_t f = 0; f < run_->converted.size(); ++f)
      run_->converted[f] += part_.converted[f];
    run_->unicode += part_.unicode;
    run_->evidence.Add(part_.evidence);
    for (std::size_t k = 0; k < run_->letters.size(); ++k) run_->letters[k] += part_.letters[k];
    run_->places += checks_.size();
    if (run_->report != nullptr) run_->report->Write(ReportRows(checks_, offset));
    checks_.clear();
  }

 private:
  struct Part {
    std::array<std::size_t, 4> converted{};
    std::size_t unicode = 0;
    LegacyEvidence evidence;
    std::array<std::size_t, 5> letters{};
  };
  struct Deferred {
    std::size_t number;
    std::string line;
    std::string ending;
    LegacyVerdict verdict;
    LegacyEvidence evidence;
    std::size_t at;  // where its output goes in the part's
  };

  // The line's characters into chars_.
  void Decode(std::string_view line, std::size_t n) {
    chars_.clear();
    if (run_->encoding == Encoding::Cp1256) {
      chars_.resize(line.size());
      for (std::size_t k = 0; k < line.size(); ++k) {
        chars_[k] = DecodeCp1256(static_cast<std::uint8_t>(line[k]));
      }
      return;
    }
    if (DecodeUtf8(line, chars_) != std::string_view::npos) {
      throw CliError{"invalid UTF-8 on line " + std::to_string(n) + ", column " +
                     std::to_string(chars_.size() + 1) +
                     " (the start of the input was read as UTF-8)"};
    }
  }

  // The line as it came, in UTF-8.
  void Keep(std::string_view line, std::string& out) const {
    if (run_->encoding == Encoding::Utf8) {
      out.append(line);
    } else {
      AppendUtf8(out, chars_);
    }
  }

  // What a line read so adds to the counts.
  static void Count(const LegacyReading& reading, const LegacyVerdict& verdict,
                    const LegacyEvidence& evidence, Part& part) {
    part.evidence.Add(evidence);
    part.letters[reading.family ? Index(*reading.family) : 4] += evidence.letters;
    if (reading.family) {
      ++part.converted[Index(*reading.family)];
    } else if (verdict.kind != LegacyVerdict::Kind::Neutral) {
      ++part.unicode;
    }
  }

  // The line in chars_, read so, to `out`.
  void Emit(const LegacyReading& reading, const LegacyVerdict& verdict,
            const LegacyEvidence& evidence, std::string_view line, std::size_t n,
            std::string_view ending, std::string& out, Part& part) {
    if (run_->mode == Mode::Normalize) {
      converted_.clear();
      NormalizeSorani(chars_, converted_, run_->normalize);
      AppendUtf8(out, converted_);
      out.append(ending);
      return;
    }
    Count(reading, verdict, evidence, part);
    switch (run_->mode) {
      case Mode::ToUnicode:
        if (reading.byContext) {
          converted_.clear();
          converters_[Index(*reading.family)].Convert(chars_, converted_, &checks_, n);
          if (converted_ != chars_) checks_.push_back({n, 1, CheckKind::ByContext, {}, {}});
          AppendUtf8(out, converted_);
        } else if (reading.family) {
          converters_[Index(*reading.family)].ConvertUtf8(chars_, out, &checks_, n);
        } else {
          Keep(line, out);
        }
        break;
      case Mode::ToAliK:
        if (reading.family == LegacyFamily::AliK) {
          Keep(line, out);
        } else {
          std::u32string_view unicode = chars_;
          if (reading.family) {
            converted_.clear();
            converters_[Index(*reading.family)].Convert(chars_, converted_);
            unicode = converted_;
          }
          normalized_.clear();
          NormalizeSorani(unicode, normalized_, {.digits = DigitChoice::Keep});
          converted_.clear();
          toAliK_.Convert(normalized_, converted_, &checks_, n);
          AppendUtf8(out, converted_);
        }
        break;
      case Mode::DetectLines:
        out += reading.family ? FamilyId(*reading.family) : "unicode";
        if (const std::string counts = evidence.Describe(); !counts.empty()) out += '\t' + counts;
        if (reading.byContext) out += "\tread as the lines before it";
        break;
      case Mode::Detect:
      case Mode::Normalize:
        return;
    }
    out.append(ending);
  }

  Run* run_;
  std::vector<LegacyConverter> converters_;
  LegacyConverter toAliK_ = LegacyConverter::ToAliK();
  LegacyDetector detector_;
  LegacyContext firstTold_;  // the first reading of this part that told
  std::vector<Deferred> deferred_;
  Part part_;
  std::vector<CheckPlace> checks_;
  std::u32string chars_;
  std::u32string converted_;
  std::u32string normalized_;
};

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

struct LegacyArgs {
  Files files;
  std::optional<std::string> report;
  std::size_t threads = DefaultThreads();
  bool toAliK = false;
  bool force = false;
  std::optional<std::string> font;
};

// Runs a line command over the input: the workers, the output in place.
void RunLines(Run& run, const Files& files, std::size_t threads, Input& input, std::ostream& out) {
  Output output(out, files.output);
  std::vector<LegacyWorker> workers(threads, LegacyWorker(run));
  ConvertLines(input, output, workers);
  output.Finish();
}

std::string Lines(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " line" : " lines");
}

// "412 lines converted from Ali-K, 3 places to check".
std::string Summary(const Run& run) {
  std::string s;
  if (run.mode == Mode::ToAliK) {
    std::size_t written = 0;
    for (const std::size_t n : run.converted) written += n;
    s = Lines(written + run.unicode) + " written in Ali-K";
  } else {
    for (const LegacyFamily f : kLegacyFamilies) {
      const std::size_t n = run.converted[Index(f)];
      if (n == 0) continue;
      s += s.empty() ? Lines(n) + " converted from " : " and " + std::to_string(n) + " from ";
      s += FamilyName(f);
    }
    if (s.empty()) s = "no line converted";
    if (run.unicode > 0) s += ", " + Lines(run.unicode) + " of Unicode kept as they were";
  }
  s += ", ";
  s += run.places == 0   ? std::string("no places to check")
       : run.places == 1 ? std::string("1 place to check")
                         : std::to_string(run.places) + " places to check";
  return s;
}

// A Word document: read whole, converted, written beside OUTPUT and put in
// its place; the input is never changed.
void LegacyDocument(const LegacyArgs& a, const Run& run, Input& input, std::ostream& out,
                    std::ostream& err) {
  const std::string name = a.files.input.value_or("the standard input");
  if (!a.files.output) throw CliError{"a Word document needs -o OUTPUT.docx"};
  std::error_code error;
  if (a.files.input && std::filesystem::equivalent(*a.files.input, *a.files.output, error)) {
    throw CliError{"'" + *a.files.output + "' is the input: the document itself is never changed"};
  }
  if (std::filesystem::exists(*a.files.output, error) && !a.force) {
    throw CliError{"'" + *a.files.output + "' exists (--force replaces it)"};
  }
  std::string bytes;
  std::string block(1 << 16, '\0');
  for (std::size_t n; (n = input.Read(block.data(), block.size())) > 0;) bytes.append(block, 0, n);
  DocxOptions options{run.from, a.toAliK, run.options, a.font.value_or("")};
  DocxReport report;
  std::string converted;
  try {
    converted = ConvertDocx(bytes, options, report);
  } catch (const DocumentError& e) {
    throw CliError{"'" + name + "': " + e.what()};
  }
  Output output(out, a.files.output);
  output.Write(converted);
  if (a.report) {
    Output rows(out, a.report);
    rows.Write(kReportHeader);
    rows.Write(ReportRows(report.checks, 0));
    rows.Finish();
  }
  output.Finish();
  std::string summary;
  const auto paragraphs = [](std::size_t n) {
    return std::to_string(n) + (n == 1 ? " paragraph" : " paragraphs");
  };
  if (a.toAliK) {
    summary = paragraphs(report.paragraphs) + " written in Ali-K";
  } else {
    for (const LegacyFamily f : kLegacyFamilies) {
      const std::size_t n = report.byFamily[Index(f)];
      if (n == 0) continue;
      summary += summary.empty() ? paragraphs(n) + " converted from "
                                 : " and " + std::to_string(n) + " from ";
      summary += FamilyName(f);
    }
    if (summary.empty()) summary = "no run in a legacy font";
  }
  summary += " (" + std::to_string(report.runs) + (report.runs == 1 ? " run" : " runs") + "), ";
  const std::size_t places = report.checks.size();
  summary += places == 0   ? std::string("no places to check")
             : places == 1 ? std::string("1 place to check")
                           : std::to_string(places) + " places to check";
  err << "quvex-cli: " << summary << '\n';
}

}  // namespace

void CmdLegacy(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  Run run;
  LegacyArgs a;
  using O = LegacyOptions;
  for (std::size_t i = 0; i < args.size(); ++i) {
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
  run.mode = a.toAliK ? Mode::ToAliK : Mode::ToUnicode;
  Input input(in, a.files.input);
  if (KindOfDocument(input.Peek(8)) != DocumentKind::Other) {
    LegacyDocument(a, run, input, out, err);
    return;
  }
  run.encoding = SniffEncoding(input);
  std::optional<Output> report;
  if (a.report) {
    report.emplace(out, a.report);
    report->Write(kReportHeader);
    run.report = &*report;
  }
  RunLines(run, a.files, a.threads, input, out);
  if (report) report->Finish();
  err << "quvex-cli: " << Summary(run) << '\n';
}

void CmdNormalize(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  Run run;
  run.mode = Mode::Normalize;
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
  Run run;
  run.mode = Mode::Detect;
  Files files;
  std::size_t threads = DefaultThreads();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lines") {
      run.mode = Mode::DetectLines;
    } else if (!TakeOutput(args, i, files) && !TakeThreads(args, i, threads)) {
      TakeInput(args[i], files);
    }
  }
  Input input(in, files.input);
  run.encoding = SniffEncoding(input);
  if (run.mode == Mode::DetectLines) {
    RunLines(run, files, threads, input, out);
    return;
  }
  std::ostringstream none;
  RunLines(run, {files.input, std::nullopt}, threads, input, none);
  // The family of most letters, or Unicode.
  std::size_t best = 4;
  for (std::size_t k = 0; k < 4; ++k) {
    if (run.letters[k] > run.letters[best]) best = k;
  }
  std::string line = best < 4 ? std::string(FamilyId(kLegacyFamilies[best])) : "unicode";
  std::string lines;
  for (std::size_t k = 0; k < 5; ++k) {
    const std::size_t n = k < 4 ? run.converted[k] : run.unicode;
    if (n == 0) continue;
    lines += lines.empty() ? "" : ", ";
    lines +=
        (k < 4 ? std::string(FamilyId(kLegacyFamilies[k])) : "unicode") + " " + std::to_string(n);
  }
  if (!lines.empty()) line += "\tlines: " + lines;
  if (const std::string counts = run.evidence.Describe(); !counts.empty()) line += "\t" + counts;
  Output output(out, files.output);
  output.Write(line + "\n");
  output.Finish();
}

}  // namespace quvex::cli
