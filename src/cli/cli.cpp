#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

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
    "       quvex-cli export [--hex] [--digits latin|kurdish] [--threads N] [-o OUTPUT] [FILE]\n"
    "       quvex-cli import [--hex] [--layout standard|alik|latin] [--threads N] [-o OUTPUT] "
    "[FILE]\n"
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

// The input not yet converted: the end of the last block read, and a line
// that runs over the end of a block. It grows in place where the allocator
// can, so that a long line costs about its own size rather than up to three
// times it while a string doubles.
class Carry {
 public:
  Carry() = default;
  Carry(const Carry&) = delete;
  Carry& operator=(const Carry&) = delete;
  ~Carry() { std::free(data_); }

  // Room for `n` more bytes at the end, to be read into and then `Grow`n.
  char* Room(std::size_t n) {
    if (size_ + n > capacity_) {
      const std::size_t want = std::max(size_ + n, capacity_ + capacity_ / 4);
      void* grown = std::realloc(data_, want);
      if (grown == nullptr) throw CliError{"a line is too long for the memory there is"};
      data_ = static_cast<char*>(grown);
      capacity_ = want;
    }
    return data_ + size_;
  }
  void Grow(std::size_t n) { size_ += n; }
  // Forgets the first `n` bytes.
  void Drop(std::size_t n) {
    std::memmove(data_, data_ + n, size_ - n);
    size_ -= n;
  }
  std::string_view View() const { return {data_, size_}; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Output is gathered and written in large blocks.
constexpr std::size_t kFlushAt = 1 << 16;

// Where the last line break in `text` stands, or npos. Searched backwards
// byte by byte near the end, where it stands in text of lines, and then
// forwards with memchr, which is quick on a long line without one.
std::size_t LastLineBreak(std::string_view text) {
  constexpr std::size_t kNear = 4096;
  const std::size_t nearFrom = text.size() > kNear ? text.size() - kNear : 0;
  if (const std::size_t last = text.substr(nearFrom).rfind('\n'); last != std::string_view::npos) {
    return nearFrom + last;
  }
  std::size_t last = std::string_view::npos;
  const char* p = text.data();
  const char* const end = text.data() + nearFrom;
  while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    last = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    p = static_cast<const char*>(hit) + 1;
  }
  return last;
}

// Takes a converter's output when it holds kFlushAt bytes or more.
using Flush = std::function<void(std::string& out)>;

// Hands each line of `text` to `line` with its number (from `number` + 1) and
// its ending ("\n", "\r\n", or "" for a last line without one); returns the
// number of the last.
template <class LineFn>
std::size_t EachLine(std::string_view text, std::size_t number, LineFn&& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = text.size();
    std::string_view one = text.substr(start, end - start);
    std::string_view ending = ended ? "\n" : "";
    if (ended && !one.empty() && one.back() == '\r') {
      one.remove_suffix(1);
      ending = "\r\n";
    }
    line(one, ++number, ending);
    start = end + 1;
  }
  return number;
}

// How many converters work side by side by default: one per core the
// process may run on, as lines are converted each on its own; more than four
// gain little, as reading and writing stay on one.
std::size_t DefaultThreads() {
  std::size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
  }
#endif
  return std::clamp<std::size_t>(cores, 1, 4);
}

// Threads that stay for the whole command and take a part of each block: a
// thread started for each block would begin on the core of the thread that
// started it, beside it.
class Crew final : public WorkShare {
 public:
  explicit Crew(std::size_t helpers) {
    for (std::size_t j = 1; j <= helpers; ++j) threads_.emplace_back([this, j] { Serve(j); });
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  ~Crew() override {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Runs job(j) for each j from 1 to count - 1, helper j taking j; `job`
  // must catch what it throws. Finish waits for them.
  void Start(std::size_t count, const std::function<void(std::size_t)>& job) {
    {
      const std::lock_guard lock(mutex_);
      job_ = &job;
      count_ = count;
      running_ = std::min(count, threads_.size() + 1) - 1;
      ++round_;
    }
    start_.notify_all();
  }
  void Finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
  }

  std::size_t Workers() const override { return threads_.size() + 1; }
  void Run(const std::function<void(std::size_t)>& job) override {
    Start(Workers(), job);
    job(0);
    Finish();
  }

 private:
  void Serve(std::size_t j) {
    std::size_t seen = 0;
    for (;;) {
      const std::function<void(std::size_t)>* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        start_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        if (j >= count_) continue;
        job = job_;
      }
      (*job)(j);
      const std::lock_guard lock(mutex_);
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t count_ = 0;
  std::size_t running_ = 0;
  std::size_t round_ = 0;
  bool stop_ = false;
};

// Converts the input line by line with `workers`, each a converter with
//   std::size_t Lines(std::string_view text, std::size_t number, std::string& out,
//                     const Flush& flush, WorkShare* share)
// that converts the whole lines of `text` numbered from `number` + 1 and
// returns the last number (a long line alone with `share`, the other workers'
// threads lent to it), and
//   void Placed(std::size_t offset)
// called in the input's order after each call of Lines with what to add to
// the line numbers it counted to count them from the input's start: the
// first worker counts on from the lines before, the others from 0.
// The input is read in blocks; the whole lines of a block are cut at line
// ends into one part per worker, converted side by side and written in
// order. A line is converted alike whatever came before it, so the output is
// one worker's.
template <class Worker>
void ConvertLines(Input& input, Output& output, std::vector<Worker>& workers) {
  constexpr std::size_t kBlock = 1 << 18;
  Carry pending;
  std::size_t lineEnd = 0;  // in `pending`, after its last line break; 0 when it has none
  std::size_t number = 0;   // of the last line converted
  std::vector<std::string> outs(workers.size());
  std::vector<std::exception_ptr> failures(workers.size());
  std::vector<std::string_view> parts(workers.size());
  const Flush write = [&](std::string& out) {
    output.Write(out);
    out.clear();
  };
  const Flush keep = [](std::string&) {};
  std::vector<std::size_t> lasts(workers.size(), 0);
  const std::function<void(std::size_t)> part = [&](std::size_t j) {
    try {
      lasts[j] = workers[j].Lines(parts[j], 0, outs[j], keep, nullptr);
    } catch (...) {
      failures[j] = std::current_exception();
    }
  };
  std::optional<Crew> crew;
  if (workers.size() > 1) crew.emplace(workers.size() - 1);
  for (bool ended = false; !ended;) {
    const std::size_t n = input.Read(pending.Room(kBlock), kBlock);
    pending.Grow(n);
    ended = n == 0;
    const std::string_view text = pending.View();
    // Only what was just read is searched, or a long line would be searched
    // again at every block.
    if (const std::size_t last = LastLineBreak(text.substr(text.size() - n));
        last != std::string_view::npos) {
      lineEnd = text.size() - n + last + 1;
    }
    const std::size_t whole = ended ? text.size() : lineEnd;
    if (whole == 0 || (!ended && whole < kBlock)) continue;
    const std::string_view lines = text.substr(0, whole);
    // A part per worker, cut after a line end; a long line goes alone, on
    // this thread, where its output is written while it is converted.
    std::size_t count = lines.size() <= 4 * kBlock ? workers.size() : 1;
    std::size_t from = 0;
    for (std::size_t j = 0; j < count; ++j) {
      std::size_t to = lines.size();
      if (j + 1 < count) {
        to = lines.find('\n', std::max(from, lines.size() * (j + 1) / count));
        to = to == std::string_view::npos ? lines.size() : to + 1;
      }
      parts[j] = lines.substr(from, to - from);
      from = to;
    }
    while (count > 1 && parts[count - 1].empty()) --count;
    if (count > 1) crew->Start(count, part);
    try {
      number =
          workers[0].Lines(parts[0], number, outs[0], write, count == 1 && crew ? &*crew : nullptr);
    } catch (...) {
      if (count > 1) crew->Finish();
      throw;
    }
    if (count > 1) crew->Finish();
    workers[0].Placed(0);
    write(outs[0]);
    for (std::size_t j = 1; j < count; ++j) {
      if (failures[j]) {
        // Once more here, counting from the right line, for the message.
        std::string lost;
        workers[j].Lines(parts[j], number, lost, keep, nullptr);
        std::rethrow_exception(failures[j]);
      }
      workers[j].Placed(number);
      number += lasts[j];
      write(outs[j]);
    }
    pending.Drop(whole);
    lineEnd = 0;
  }
}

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

// The value of the option `name` at args[i], given as `name VALUE` or
// `name=VALUE`; nothing when args[i] is another.
std::optional<std::string_view> OptionValue(std::span<const std::string> args, std::size_t& i,
                                            std::string_view name) {
  const std::string_view a = args[i];
  if (a == name) {
    if (i + 1 == args.size()) throw CliError{std::string(name) + " needs a value"};
    return args[++i];
  }
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') {
    return a.substr(name.size() + 1);
  }
  return std::nullopt;
}

// --layout NAME or --layout=NAME at args[i]; false when args[i] is neither.
bool TakeLayout(std::span<const std::string> args, std::size_t& i, std::string& layout) {
  const std::optional<std::string_view> value = OptionValue(args, i, "--layout");
  if (value) layout = *value;
  return value.has_value();
}

// --digits latin|kurdish (or --digits=...) at args[i]; false when args[i] is
// neither.
bool TakeDigits(std::span<const std::string> args, std::size_t& i, DigitStyle& digits) {
  const std::optional<std::string_view> option = OptionValue(args, i, "--digits");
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

// Takes `--threads N` at args[i]; false when args[i] is no such option.
bool TakeThreads(std::span<const std::string> args, std::size_t& i, std::size_t& threads) {
  const std::optional<std::string_view> option = OptionValue(args, i, "--threads");
  if (!option) return false;
  const std::string_view value = *option;
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size() || n < 1 || n > 64) {
    throw CliError{"bad --threads '" + std::string(value) + "' (use a number from 1 to 64)"};
  }
  threads = n;
  return true;
}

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

  std::size_t Lines(std::string_view text, std::size_t number, std::string& out, const Flush& flush,
                    WorkShare* share) {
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
  void Placed(std::size_t /*offset*/) {}

 private:
  UnicodeExporter exporter_;
  bool hex_;
  std::string glyphs_;
};

void CmdExport(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  bool hex = false;
  DigitStyle digits = DigitStyle::Latin;
  std::size_t threads = DefaultThreads();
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
                    WorkShare* share) {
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
  void Placed(std::size_t offset) { report_->Add(importer_.TakeReport(), offset); }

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
  std::size_t threads = DefaultThreads();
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
