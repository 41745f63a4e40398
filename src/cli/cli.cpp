#include "cli/cli.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "calendar/date_rows.h"
#include "calendar/kcalendar.h"
#include "cli/legacy_commands.h"
#include "cli/options.h"
#include "cli/pipeline.h"
#include "keyboard/caption_sets.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"
#include "unicode/import.h"

namespace quvex {
namespace {

constexpr std::string_view kUsage =
    "usage: quvex-cli type [--layout standard|alik|latin] [--unicode] [--digits latin|kurdish] "
    "[--caret] ARG...\n"
    "       quvex-cli export [--hex] [--digits latin|kurdish] [--threads N] [-o OUTPUT] [FILE]\n"
    "       quvex-cli import [--hex] [--layout standard|alik|latin] [--threads N] [-o OUTPUT] "
    "[FILE]\n"
    "       quvex-cli date [--unicode] [YYYY-MM-DD]\n"
    "       quvex-cli keyboard [--layout standard|alik|latin] [--shifted]\n"
    "       quvex-cli legacy [--from auto|alik|aliweb|dylan|zarnegar] [--to unicode|alik] "
    "[--report FILE]\n"
    "                        [--final-heh h|ae] [--hamza waw|keep] [--lam-hamza lam-alef|lam]\n"
    "                        [--aliweb-star alef-maksura|alef-madda] "
    "[--digits keep|latin|kurdish]\n"
    "                        [--font NAME] [--force] [--threads N] [-o OUTPUT] [FILE]\n"
    "       quvex-cli normalize [--digits keep|latin|kurdish] [--threads N] [-o OUTPUT] [FILE]\n"
    "       quvex-cli detect [--lines] [FILE]\n";

using cli::CliError;
using cli::ConvertLines;
using cli::Files;
using cli::Flush;
using cli::Input;
using cli::kBadInput;
using cli::kFlushAt;
using cli::kWriteFailed;
using cli::Output;

std::string HexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hex bytes separated by white space ("4A 4B" or "4A4B"), appended to `bytes`.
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
    if (token.size() % 2 != 0) throw bad();
    for (std::size_t j = 0; j < token.size(); j += 2) {
      const int hi = HexDigit(token[j]);
      const int lo = HexDigit(token[j + 1]);
      if (hi < 0 || lo < 0) throw bad();
      bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    i = end;
  }
}

LayoutKind LayoutNamed(std::string_view layout) {
  if (layout == "standard") return LayoutKind::StandardRojhelat;
  if (layout == "alik") return LayoutKind::AliK;
  if (layout == "latin") return LayoutKind::KurdishLatiniBadini;
  throw CliError{"unknown layout '" + std::string(layout) + "' (use standard, alik or latin)"};
}

// --layout NAME or --layout=NAME at args[i]; false when args[i] is neither.
bool TakeLayout(std::span<const std::string> args, std::size_t& i, std::string& layout) {
  const std::optional<std::string_view> value = cli::OptionValue(args, i, "--layout");
  if (value) layout = *value;
  return value.has_value();
}

// --digits latin|kurdish (or --digits=...) at args[i]; false when args[i] is
// neither.
bool TakeDigits(std::span<const std::string> args, std::size_t& i, DigitStyle& digits) {
  const std::optional<std::string_view> option = cli::OptionValue(args, i, "--digits");
  if (!option) return false;
  const std::string_view value = *option;
  if (value == "latin") {
    digits = DigitStyle::Latin;
  } else if (value == "kurdish") {
    digits = DigitStyle::Kurdish;
  } else {
    throw CliError{"unknown digits '" + std::string(value) + "' (use latin or kurdish)"};
  }
  return true;
}

void CmdType(std::span<const std::string> args, Output& output) {
  std::string layout = "standard";
  bool unicode = false;
  bool caret = false;
  bool optionsDone = false;
  DigitStyle digits = DigitStyle::Latin;
  struct Step {
    std::string_view text;
    bool key;  // a --key=NAME before --
  };
  std::vector<Step> steps;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (optionsDone || !a.starts_with("--")) {
      steps.push_back({a, false});
    } else if (a.starts_with("--key=")) {
      steps.push_back({a.substr(6), true});
    } else if (a == "--") {
      optionsDone = true;  // every later argument is text, --key= included
    } else if (a == "--unicode") {
      unicode = true;
    } else if (a == "--caret") {
      caret = true;
    } else if (!TakeLayout(args, i, layout) && !TakeDigits(args, i, digits)) {
      throw CliError{"unknown option '" + std::string(a) + "'"};
    }
  }
  std::unique_ptr<ShapingEditor> editor = EmptyEditorFor(LayoutNamed(layout));
  for (const Step& step : steps) {
    if (!step.key) {
      TypeText(*editor, step.text);
    } else if (!PressNamedKey(*editor, step.text)) {
      throw CliError{"unknown key '" + std::string(step.text) + "'"};
    }
  }
  std::string out =
      unicode ? ToUtf8(ConvertToUnicode(editor->Text(), digits)) : HexBytes(editor->Text());
  out += '\n';
  if (caret) out += "caret " + std::to_string(editor->SelStart()) + "\n";
  output.Write(out);
}

Files ConverterArgs(std::span<const std::string> args, bool& hex, std::string* layout,
                    DigitStyle* digits, std::size_t* threads) {
  Files files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--hex") {
      hex = true;
    } else if (!cli::TakeOutput(args, i, files) &&
               !(layout != nullptr && TakeLayout(args, i, *layout)) &&
               !(digits != nullptr && TakeDigits(args, i, *digits)) &&
               !cli::TakeThreads(args, i, *threads)) {
      cli::TakeInput(a, files);
    }
  }
  return files;
}

// One converter of `export`: a part of the input's lines at a time.
class ExportWorker {
 public:
  ExportWorker(DigitStyle digits, bool hex) : exporter_(digits), hex_(hex) {}

  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* share, bool /*follows*/) {
    return EachLine(text, number,
                    [&](std::string_view line, std::size_t n, std::string_view ending) {
                      std::string_view glyphs = line;
                      if (hex_) {
                        glyphs_.clear();
                        ParseHex(line, n, glyphs_);
                        glyphs = glyphs_;
                      }
                      exporter_.AppendLongLineUtf8(glyphs, out, flush, share);
                      out.append(ending);
                      if (out.size() >= kFlushAt) flush(out);
                    });
  }
  void Placed(std::size_t /*offset*/, std::string& /*out*/) {}

 private:
  UnicodeExporter exporter_;
  bool hex_;
  std::string glyphs_;
};

void CmdExport(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  bool hex = false;
  DigitStyle digits = DigitStyle::Latin;
  std::size_t threads = cli::DefaultThreads();
  const Files files = ConverterArgs(args, hex, nullptr, &digits, &threads);
  Input input(in, files.input);
  Output output(out, files.output);
  std::vector<ExportWorker> workers(threads, ExportWorker(digits, hex));
  ConvertLines(input, output, workers);
  output.Finish();
}

// One converter of `import`, with what it met.
class ImportWorker {
 public:
  ImportWorker(LayoutKind layout, bool hex, ImportReport& report)
      : importer_(layout), hex_(hex), report_(&report) {}

  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* share, bool /*follows*/) {
    // A long line comes in pieces: each goes to `out` as it comes.
    bool started = false;  // some of the line's glyphs are in `out`
    const auto take = [&] {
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
    report_->Add(importer_.TakeReport(), offset);
  }

 private:
  UnicodeImporter importer_;
  bool hex_;
  ImportReport* report_;
  std::string glyphs_;
};

void CmdImport(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  bool hex = false;
  std::string layout = "standard";
  std::size_t threads = cli::DefaultThreads();
  const Files files = ConverterArgs(args, hex, &layout, nullptr, &threads);
  ImportReport report;
  std::vector<ImportWorker> workers(threads, ImportWorker(LayoutNamed(layout), hex, report));
  Input input(in, files.input);
  Output output(out, files.output);
  ConvertLines(input, output, workers);
  output.Finish();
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

GregorianDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void CmdDate(std::span<const std::string> args, Output& output) {
  bool unicode = false;
  std::optional<GregorianDate> date;
  for (const std::string& a : args) {
    if (a == "--unicode") {
      unicode = true;
    } else if (a.starts_with("--")) {
      throw CliError{"unknown option '" + a + "'"};
    } else if (date) {
      throw CliError{"more than one date"};
    } else {
      date = GregorianDate::Parse(a);
      if (!date) {
        throw CliError{"invalid date '" + a + "' (use YYYY-MM-DD from 0001-01-01 to 9999-12-31)"};
      }
    }
  }
  const GregorianDate d = date.value_or(LocalToday());
  CalendarState state;
  KCalendar(state, d.year, d.month, d.day);
  std::string out = "weekday " + std::to_string(state.WeekDay) + "\n";
  out += "kurdish " + state.KurdishDateText + "\n";
  out += "hijri " + state.HijriDateText + "\n";
  out += "gregorian " + std::to_string(d.year) + "/" + std::to_string(d.month) + "/" +
         std::to_string(d.day) + "\n";
  const auto rows = DateRows(state, d);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out += "row " + std::to_string(i) + " " + HexBytes(rows[i]);
    if (unicode) out += "  " + ToUtf8(ConvertToUnicode(rows[i]));
    out += "\n";
  }
  output.Write(out);
}

void CmdKeyboard(std::span<const std::string> args, Output& output) {
  std::string layout = "standard";
  bool shifted = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--shifted") {
      shifted = true;
    } else if (!TakeLayout(args, i, layout)) {
      throw CliError{"unknown argument '" + std::string(a) + "'"};
    }
  }
  const CaptionSet* set = layout == "standard" ? &kStandardCaptions
                          : layout == "alik"   ? &kAliKCaptions
                          : layout == "latin"  ? &kLatinCaptions
                                               : nullptr;
  if (set == nullptr) {
    throw CliError{"unknown layout '" + layout + "' (use standard, alik or latin)"};
  }
  const auto row = [](const auto& glyphs) {
    return HexBytes(std::string(glyphs.begin(), glyphs.end())) + "\n";
  };
  output.Write(shifted ? row(set->numberRowShifted) + row(set->topRowShifted) +
                             row(set->homeRowShifted) + row(set->bottomRowShifted)
                       : row(set->numberRow) + row(set->topRow) + row(set->homeRow) +
                             row(set->bottomRow));
}

}  // namespace

int RunCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return kBadInput;
  }
  const std::string& command = args[0];
  const auto rest = args.subspan(1);
  try {
    if (command == "export") {
      CmdExport(rest, in, out);
    } else if (command == "import") {
      CmdImport(rest, in, out, err);
    } else if (command == "legacy") {
      cli::CmdLegacy(rest, in, out, err);
    } else if (command == "normalize") {
      cli::CmdNormalize(rest, in, out);
    } else if (command == "detect") {
      cli::CmdDetect(rest, in, out);
    } else {
      Output output(out, std::nullopt);
      if (command == "--help" || command == "-h" || command == "help") {
        output.Write(kUsage);
      } else if (command == "type") {
        CmdType(rest, output);
      } else if (command == "date") {
        CmdDate(rest, output);
      } else if (command == "keyboard") {
        CmdKeyboard(rest, output);
      } else {
        throw CliError{"unknown command '" + command + "'"};
      }
      output.Finish();
    }
    return 0;
  } catch (const CliError& e) {
    err << "quvex-cli: " << e.message << '\n';
    return e.status;
  } catch (const std::exception& e) {
    err << "quvex-cli: " << e.what() << '\n';
    return kWriteFailed;
  }
}

}  // namespace quvex
