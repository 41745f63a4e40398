#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>

#include "calendar/date_rows.h"
#include "calendar/kcalendar.h"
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
    "       quvex-cli export [--hex] [--digits latin|kurdish] [-o OUTPUT] [FILE]\n"
    "       quvex-cli import [--hex] [--layout standard|alik|latin] [-o OUTPUT] [FILE]\n"
    "       quvex-cli date [--unicode] [YYYY-MM-DD]\n"
    "       quvex-cli keyboard [--layout standard|alik|latin] [--shifted]\n";

constexpr int kBadInput = 2;
constexpr int kWriteFailed = 1;

// A failure that ends the command with a one-line message.
struct CliError {
  std::string message;
  int status = kBadInput;
};

std::string SystemError() {
  const int e = errno;
  return e != 0 ? std::string(": ") + std::strerror(e) : std::string();
}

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

// Where a command's input comes from: the standard input or a file.
class Input {
 public:
  Input(std::istream& in, const std::optional<std::string>& path) : in_(in), path_(path) {
    if (!path_) return;
    errno = 0;
    file_ = std::fopen(path_->c_str(), "rb");
    if (file_ == nullptr) throw CliError{"cannot read '" + *path_ + "'" + SystemError()};
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() {
    if (file_ != nullptr) std::fclose(file_);
  }

  // Up to `size` bytes; 0 at the end. A read error ends the command.
  std::size_t Read(char* buffer, std::size_t size) {
    if (file_ != nullptr) {
      errno = 0;
      const std::size_t n = std::fread(buffer, 1, size, file_);
      if (n == 0 && std::ferror(file_)) {
        throw CliError{"cannot read '" + *path_ + "'" + SystemError()};
      }
      return n;
    }
    in_.read(buffer, static_cast<std::streamsize>(size));
    if (in_.bad()) throw CliError{"cannot read the standard input"};
    return static_cast<std::size_t>(in_.gcount());
  }

 private:
  std::istream& in_;
  std::optional<std::string> path_;
  std::FILE* file_ = nullptr;
};

// Where a command's output goes: the output stream, or a file that appears
// only when the command succeeds (written to a temporary file beside it and
// renamed into place).
class Output {
 public:
  Output(std::ostream& out, const std::optional<std::string>& path) : out_(&out), path_(path) {
    if (!path_) return;
    std::random_device random;
    temp_ = *path_ + ".tmp" + std::to_string(random() % 1000000);
    file_ = std::make_unique<std::ofstream>(temp_, std::ios::binary | std::ios::trunc);
    if (!*file_) {
      const std::string reason = SystemError();
      throw CliError{"cannot write '" + *path_ + "'" + reason, kWriteFailed};
    }
    out_ = file_.get();
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() {
    if (file_ && !done_) {
      file_.reset();
      std::error_code ignored;
      std::filesystem::remove(temp_, ignored);
    }
  }

  void Write(std::string_view bytes) {
    errno = 0;  // what a failing write leaves there is the reason to give
    out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check();
  }

  // Everything written and flushed, the file in place.
  void Finish() {
    errno = 0;
    out_->flush();
    Check();
    if (!file_) return;
    file_->close();
    if (file_->fail()) Fail();
    std::error_code error;
    std::filesystem::rename(temp_, *path_, error);
    if (error) throw CliError{"cannot write '" + *path_ + "': " + error.message(), kWriteFailed};
    done_ = true;
  }

 private:
  void Check() {
    if (!*out_) Fail();
  }
  [[noreturn]] void Fail() {
    const std::string what = path_ ? "'" + *path_ + "'" : std::string("the output");
    throw CliError{"cannot write " + what + SystemError(), kWriteFailed};
  }

  std::ostream* out_;
  std::optional<std::string> path_;
  std::string temp_;
  std::unique_ptr<std::ofstream> file_;
  bool done_ = false;
};

// A line that runs over the end of a block, gathered. It grows in place
// where the allocator can, so that a long line costs about its own size
// rather than up to three times it while a string doubles.
class Carry {
 public:
  Carry() = default;
  Carry(const Carry&) = delete;
  Carry& operator=(const Carry&) = delete;
  ~Carry() { std::free(data_); }

  void Append(std::string_view text) {
    if (size_ + text.size() > capacity_) {
      const std::size_t want = std::max(size_ + text.size(), capacity_ + capacity_ / 4);
      void* grown = std::realloc(data_, want);
      if (grown == nullptr) throw CliError{"a line is too long for the memory there is"};
      data_ = static_cast<char*>(grown);
      capacity_ = want;
    }
    if (!text.empty()) std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  std::string_view View() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Reads the input block by block and hands each line to `line` with the
// line's number and its ending ("\n", "\r\n", or "" at the end of the input).
template <class LineFn>
void ForEachLine(Input& input, LineFn&& line) {
  constexpr std::size_t kBlock = 1 << 16;
  std::unique_ptr<char[]> block(new char[kBlock]);
  Carry carry;
  std::size_t number = 0;
  const auto emit = [&](std::string_view text, bool ended) {
    std::string_view ending = ended ? "\n" : "";
    if (ended && !text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      ending = "\r\n";
    }
    line(text, ++number, ending);
  };
  for (;;) {
    const std::size_t n = input.Read(block.get(), kBlock);
    if (n == 0) break;
    std::string_view data(block.get(), n);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = data.find('\n', start);
      if (end == std::string_view::npos) break;
      if (carry.empty()) {
        emit(data.substr(start, end - start), true);
      } else {
        carry.Append(data.substr(start, end - start));
        emit(carry.View(), true);
        carry.clear();
      }
      start = end + 1;
    }
    carry.Append(data.substr(start));
  }
  if (!carry.empty()) emit(carry.View(), false);
}

// Output is gathered and written in large blocks.
constexpr std::size_t kFlushAt = 1 << 16;

struct Files {
  std::optional<std::string> input;
  std::optional<std::string> output;
};

LayoutKind LayoutNamed(std::string_view layout) {
  if (layout == "standard") return LayoutKind::StandardRojhelat;
  if (layout == "alik") return LayoutKind::AliK;
  if (layout == "latin") return LayoutKind::KurdishLatiniBadini;
  throw CliError{"unknown layout '" + std::string(layout) + "' (use standard, alik or latin)"};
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

// --digits latin|kurdish (or --digits=...) at args[i]; false when args[i] is
// neither.
bool TakeDigits(std::span<const std::string> args, std::size_t& i, DigitStyle& digits) {
  const std::string_view a = args[i];
  std::string_view value;
  if (a == "--digits") {
    if (i + 1 == args.size()) throw CliError{"--digits needs a value"};
    value = args[++i];
  } else if (a.starts_with("--digits=")) {
    value = a.substr(9);
  } else {
    return false;
  }
  if (value == "latin") {
    digits = DigitStyle::Latin;
  } else if (value == "kurdish") {
    digits = DigitStyle::Kurdish;
  } else {
    throw CliError{"unknown digits '" + std::string(value) + "' (use latin or kurdish)"};
  }
  return true;
}

// -o FILE or --output=FILE at args[i].
bool TakeOutput(std::span<const std::string> args, std::size_t& i, Files& files) {
  const std::string_view a = args[i];
  if (a == "-o") {
    if (i + 1 == args.size()) throw CliError{"-o needs a file name"};
    files.output = args[++i];
    return true;
  }
  if (a.starts_with("--output=")) {
    files.output = std::string(a.substr(9));
    return true;
  }
  return false;
}

void TakeInput(const std::string& a, Files& files) {
  if (a.starts_with("-") && a != "-") throw CliError{"unknown option '" + a + "'"};
  if (files.input) throw CliError{"more than one input file"};
  if (a != "-") files.input = a;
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
                    DigitStyle* digits = nullptr) {
  Files files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--hex") {
      hex = true;
    } else if (!TakeOutput(args, i, files) &&
               !(layout != nullptr && TakeLayout(args, i, *layout)) &&
               !(digits != nullptr && TakeDigits(args, i, *digits))) {
      TakeInput(a, files);
    }
  }
  return files;
}

void CmdExport(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  bool hex = false;
  DigitStyle digits = DigitStyle::Latin;
  const Files files = ConverterArgs(args, hex, nullptr, &digits);
  Input input(in, files.input);
  Output output(out, files.output);
  UnicodeExporter exporter(digits);
  std::string glyphs;
  std::string buffer;
  ForEachLine(input, [&](std::string_view line, std::size_t number, std::string_view ending) {
    std::string_view text = line;
    if (hex) {
      glyphs.clear();
      ParseHex(line, number, glyphs);
      text = glyphs;
    }
    exporter.AppendLongLineUtf8(text, buffer, [&](std::string& done) {
      output.Write(done);
      done.clear();
    });
    buffer.append(ending);
    if (buffer.size() >= kFlushAt) {
      output.Write(buffer);
      buffer.clear();
    }
  });
  output.Write(buffer);
  output.Finish();
}

void CmdImport(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  bool hex = false;
  std::string layout = "standard";
  const Files files = ConverterArgs(args, hex, &layout);
  UnicodeImporter importer(LayoutNamed(layout));
  Input input(in, files.input);
  Output output(out, files.output);
  std::u32string text;
  std::string glyphs;
  std::string buffer;
  bool started = false;  // some of the line's glyphs are in the buffer
  // A long line comes in pieces: each goes to the buffer as it comes.
  const auto take = [&] {
    if (hex && started && !glyphs.empty()) buffer.push_back(' ');
    buffer.append(hex ? HexBytes(glyphs) : glyphs);
    started = started || !glyphs.empty();
    glyphs.clear();
    if (buffer.size() >= kFlushAt) {
      output.Write(buffer);
      buffer.clear();
    }
  };
  const UnicodeImporter::Spill spill = [&](std::string& done) {
    if (!hex) {
      output.Write(done);
      done.clear();
      return;
    }
    take();
  };
  ForEachLine(input, [&](std::string_view line, std::size_t number, std::string_view ending) {
    glyphs.clear();
    started = false;
    // Glyph bytes go straight to the buffer; hex digits by way of `glyphs`.
    if (!importer.AppendLongLineUtf8(line, hex ? glyphs : buffer, number, spill)) {
      text.clear();
      DecodeUtf8(line, text);  // the characters before the first bad byte
      throw CliError{"invalid UTF-8 on line " + std::to_string(number) + ", column " +
                     std::to_string(text.size() + 1)};
    }
    if (hex) take();
    buffer.append(ending);
    if (buffer.size() >= kFlushAt) {
      output.Write(buffer);
      buffer.clear();
    }
  });
  output.Write(buffer);
  output.Finish();
  const ImportReport& report = importer.Report();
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
