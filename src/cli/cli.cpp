#include "cli/cli.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "calendar/date_rows.h"
#include "calendar/kcalendar.h"
#include "keyboard/caption_sets.h"
#include "textentry/key_script.h"
#include "textentry/shaping_editor.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

constexpr std::string_view kUsage =
    "usage: quvex-cli type [--layout standard|alik|latin] [--unicode] [--caret] ARG...\n"
    "       quvex-cli export [--hex] [FILE]\n"
    "       quvex-cli date [--unicode] [YYYY-MM-DD]\n"
    "       quvex-cli keyboard [--layout standard|alik|latin] [--shifted]\n";

// A failure that ends the command with a one-line message.
struct CliError {
  std::string message;
};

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

// Hex bytes separated by white space ("4A 4B" or "4A4B").
std::string ParseHex(std::string_view line, std::size_t lineNumber) {
  std::string bytes;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = line.find_first_of(" \t", i);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view token = line.substr(i, end - i);
    if (token.size() % 2 != 0) {
      throw CliError{"bad hex on line " + std::to_string(lineNumber) + ": '" + std::string(token) +
                     "'"};
    }
    for (std::size_t j = 0; j < token.size(); j += 2) {
      const int hi = HexDigit(token[j]);
      const int lo = HexDigit(token[j + 1]);
      if (hi < 0 || lo < 0) {
        throw CliError{"bad hex on line " + std::to_string(lineNumber) + ": '" +
                       std::string(token) + "'"};
      }
      bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    i = end;
  }
  return bytes;
}

std::unique_ptr<ShapingEditor> MakeEditor(std::string_view layout) {
  std::unique_ptr<ShapingEditor> editor;
  if (layout == "standard") {
    editor = std::make_unique<TKurd>();
  } else if (layout == "alik") {
    editor = std::make_unique<TAliKKurdish>();
  } else if (layout == "latin") {
    editor = std::make_unique<TLatinKurdish>();
  } else {
    throw CliError{"unknown layout '" + std::string(layout) + "' (use standard, alik or latin)"};
  }
  editor->Clear();  // the Latin editor starts with its default text
  return editor;
}

// --layout NAME or --layout=NAME at args[i]; false when args[i] is neither.
bool TakeLayout(std::span<const std::string> args, std::size_t& i, std::string& layout) {
  const std::string_view a = args[i];
  if (a == "--layout") {
    if (i + 1 == args.size()) throw CliError{"--layout needs a value"};
    layout = args[++i];
    return true;
  }
  if (a.starts_with("--layout=")) {
    layout = a.substr(9);
    return true;
  }
  return false;
}

std::string CmdType(std::span<const std::string> args) {
  std::string layout = "standard";
  bool unicode = false;
  bool caret = false;
  bool optionsDone = false;
  std::vector<std::string_view> inputs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a.starts_with("--key=") || optionsDone || !a.starts_with("--")) {
      inputs.push_back(a);
    } else if (a == "--") {
      optionsDone = true;
    } else if (a == "--unicode") {
      unicode = true;
    } else if (a == "--caret") {
      caret = true;
    } else if (!TakeLayout(args, i, layout)) {
      throw CliError{"unknown option '" + std::string(a) + "'"};
    }
  }
  std::unique_ptr<ShapingEditor> editor = MakeEditor(layout);
  for (std::string_view input : inputs) {
    if (input.starts_with("--key=")) {
      if (!PressNamedKey(*editor, input.substr(6))) {
        throw CliError{"unknown key '" + std::string(input.substr(6)) + "'"};
      }
    } else {
      TypeText(*editor, input);
    }
  }
  std::string out = unicode ? ToUtf8(ConvertToUnicode(editor->Text())) : HexBytes(editor->Text());
  out += '\n';
  if (caret) out += "caret " + std::to_string(editor->SelStart()) + "\n";
  return out;
}

std::string CmdExport(std::span<const std::string> args, std::istream& in) {
  bool hex = false;
  std::optional<std::string> file;
  for (const std::string& a : args) {
    if (a == "--hex") {
      hex = true;
    } else if (a.starts_with("--")) {
      throw CliError{"unknown option '" + a + "'"};
    } else if (file) {
      throw CliError{"more than one input file"};
    } else {
      file = a;
    }
  }
  std::string data;
  if (file) {
    std::ifstream f(*file, std::ios::binary);
    if (!f) throw CliError{"cannot read '" + *file + "'"};
    data.assign(std::istreambuf_iterator<char>(f), {});
    if (f.bad()) throw CliError{"cannot read '" + *file + "'"};
  } else {
    data.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string out;
  std::size_t start = 0;
  std::size_t lineNumber = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    const std::size_t next = end == std::string::npos ? data.size() : end + 1;
    if (end == std::string::npos) end = data.size();
    std::string_view line(data.data() + start, end - start);
    if (end < data.size() && line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber;
    const std::string glyphs = hex ? ParseHex(line, lineNumber) : std::string(line);
    out += ToUtf8(ConvertToUnicode(glyphs));
    out += '\n';
    start = next;
  }
  return out;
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

std::string CmdDate(std::span<const std::string> args) {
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
  return out;
}

std::string CmdKeyboard(std::span<const std::string> args) {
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
  return shifted ? row(set->numberRowShifted) + row(set->topRowShifted) + row(set->homeRowShifted) +
                       row(set->bottomRowShifted)
                 : row(set->numberRow) + row(set->topRow) + row(set->homeRow) + row(set->bottomRow);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  const auto rest = args.subspan(1);
  try {
    std::string result;
    if (command == "--help" || command == "-h" || command == "help") {
      result = std::string(kUsage);
    } else if (command == "type") {
      result = CmdType(rest);
    } else if (command == "date") {
      result = CmdDate(rest);
    } else if (command == "keyboard") {
      result = CmdKeyboard(rest);
    } else if (command == "export") {
      result = CmdExport(rest, in);
    } else {
      throw CliError{"unknown command '" + command + "'"};
    }
    out << result;
    out.flush();
    return 0;
  } catch (const CliError& e) {
    err << "quvex-cli: " << e.message << '\n';
    return 2;
  }
}

}  // namespace quvex
