/*
 * Dispatches the command-line tool's commands and implements type, date and keyboard here. RunCli
 * hands export, import, legacy, normalize and detect the raw streams to manage themselves. The
 * remaining commands write through an Output that is finished only after the command returns
 * normally. A CliError carries its own exit status; any other std::exception is reported with the
 * write-failure status.
 */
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
#include "cli/glyph_commands.h"
#include "cli/legacy_commands.h"
#include "cli/options.h"
#include "cli/pipeline.h"
#include "keyboard/caption_sets.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"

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
using cli::HexBytes;
using cli::kBadInput;
using cli::kWriteFailed;
using cli::LayoutNamed;
using cli::Output;
using cli::TakeDigits;
using cli::TakeLayout;

void CmdType(std::span<const std::string> args, Output& output) {
  std::string layout = "standard";
  bool unicode = false;
  bool caret = false;
  bool optionsDone = false;
  DigitStyle digits = DigitStyle::Latin;
  // Text and --key= arguments are kept in command-line order, so typed text and key presses are
  // applied interleaved exactly as given.
  struct Step {
    std::string_view text;
    bool key;  // a --key=NAME before --
  };
  std::vector<Step> steps;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Any argument not starting with "--" is text, even one such as "-x". After "--", every
    // argument is text.
    if (optionsDone || !a.starts_with("--")) {
      steps.push_back({a, false});
    } else if (a.starts_with("--key=")) {
      // Dropping the six characters of "--key=" turns "--key=NAME" into "NAME".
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
  // All options are parsed before the editor is built, so the layout applies to every step
  // wherever it appeared on the command line.
  std::unique_ptr<ShapingEditor> editor = EmptyEditorFor(LayoutNamed(layout));
  for (const Step& step : steps) {
    if (!step.key) {
      TypeText(*editor, step.text);
    } else if (!PressNamedKey(*editor, step.text)) {
      throw CliError{"unknown key '" + std::string(step.text) + "'"};
    }
  }
  // Without --unicode, the editor's glyph bytes are printed as hex.
  std::string out =
      unicode ? ToUtf8(ConvertToUnicode(editor->Text(), digits)) : HexBytes(editor->Text());
  out += '\n';
  // The caret position is reported after all steps have run.
  if (caret) out += "caret " + std::to_string(editor->SelStart()) + "\n";
  output.Write(out);
}

GregorianDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void CmdDate(std::span<const std::string> args, Output& output) {
  bool unicode = false;
  std::optional<GregorianDate> date;
  // At most one positional date is allowed. A bad one throws before anything is written.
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
  // The argument to value_or is evaluated eagerly, so the local clock is read even when a date was
  // given.
  const GregorianDate d = date.value_or(LocalToday());
  CalendarState state;
  // KCalendar must fill the state before DateRows reads it.
  KCalendar(state, d.year, d.month, d.day);
  std::string out = "weekday " + std::to_string(state.WeekDay) + "\n";
  out += "kurdish " + state.KurdishDateText + "\n";
  out += "hijri " + state.HijriDateText + "\n";
  out += "gregorian " + std::to_string(d.year) + "/" + std::to_string(d.month) + "/" +
         std::to_string(d.day) + "\n";
  const auto rows = DateRows(state, d);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each row prints as "row i HEX", with its Unicode form after two spaces when --unicode is
    // given.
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
  // Any name other than these three yields null and an error.
  const CaptionSet* set = layout == "standard" ? &kStandardCaptions
                          : layout == "alik"   ? &kAliKCaptions
                          : layout == "latin"  ? &kLatinCaptions
                                               : nullptr;
  if (set == nullptr) {
    throw CliError{"unknown layout '" + layout + "' (use standard, alik or latin)"};
  }
  // Hex-encodes one caption row. Rows are printed from the number row down to the bottom row.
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
  // With no command, usage goes to `err` and the bad-input status is returned.
  if (args.empty()) {
    err << kUsage;
    return kBadInput;
  }
  const std::string& command = args[0];
  const auto rest = args.subspan(1);
  try {
    // These commands get the raw input, output and error streams and handle their own output.
    if (command == "export") {
      cli::CmdExport(rest, in, out);
    } else if (command == "import") {
      cli::CmdImport(rest, in, out, err);
    } else if (command == "legacy") {
      cli::CmdLegacy(rest, in, out, err);
    } else if (command == "normalize") {
      cli::CmdNormalize(rest, in, out);
    } else if (command == "detect") {
      cli::CmdDetect(rest, in, out);
    } else {
      // nullopt here means these commands never write to an -o file.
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
      // Reached only if the command did not throw, so an error skips Finish.
      output.Finish();
    }
    return 0;
  } catch (const CliError& e) {
    err << "quvex-cli: " << e.message << '\n';
    return e.status;
  } catch (const std::exception& e) {
    err << "quvex-cli: " << e.what() << '\n';
    // Any exception other than CliError is reported with the write-failure status.
    return kWriteFailed;
  }
}

}  // namespace quvex
