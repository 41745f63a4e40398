// The line pipeline of the converting commands: the input read in blocks,
// the lines of a block shared out between threads, the output written in
// their order; and the failures that end a command.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/text_lines.h"
#include "base/work_share.h"

namespace quvex::cli {

inline constexpr int kBadInput = 2;
inline constexpr int kWriteFailed = 1;

// A failure that ends the command with a one-line message.
struct CliError {
  std::string message;
  int status = kBadInput;
};

// ": " and what the last failed system call says, or nothing.
std::string SystemError();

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
    if (peekedAt_ < peeked_.size()) {
      const std::size_t n = std::min(size, peeked_.size() - peekedAt_);
      std::memcpy(buffer, peeked_.data() + peekedAt_, n);
      peekedAt_ += n;
      return n;
    }
    return ReadMore(buffer, size);
  }

  // The first bytes of the input, up to `size` (fewer only at its end),
  // read ahead: Read gives them again.
  std::string_view Peek(std::size_t size) {
    while (peeked_.size() < size) {
      const std::size_t had = peeked_.size();
      peeked_.resize(size);
      const std::size_t n = ReadMore(peeked_.data() + had, size - had);
      peeked_.resize(had + n);
      if (n == 0) break;
    }
    return std::string_view(peeked_).substr(0, size);
  }

  // The file read, or nothing for the standard input.
  const std::optional<std::string>& Path() const { return path_; }

 private:
  std::size_t ReadMore(char* buffer, std::size_t size) {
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

  std::istream& in_;
  std::optional<std::string> path_;
  std::FILE* file_ = nullptr;
  std::string peeked_;
  std::size_t peekedAt_ = 0;
};

// Where a command's output goes: the output stream, or a file that appears
// only when the command succeeds (written to a temporary file beside it and
// renamed into place).
class Output {
 public:
  Output(std::ostream& out, const std::optional<std::string>& path) : out_(&out), path_(path) {
    if (!path_) return;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(*path_, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
      // A device or a pipe (/dev/stdout, a FIFO) is written straight: a
      // file renamed over it would take its place.
      temp_ = *path_;
      direct_ = true;
    } else {
      // Through a link, the file it names is replaced, never the link.
      target_ = *path_;
      for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(target_, error));
           ++links) {
        target_ = target_.parent_path() / fs::read_symlink(target_, error);
      }
      std::random_device random;
      temp_ = target_.string() + ".tmp" + std::to_string(random() % 1000000);
    }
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
    if (file_ && !done_ && !direct_) {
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
    done_ = direct_;
    if (direct_) return;
    std::error_code error;
    std::filesystem::rename(temp_, target_, error);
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
  std::filesystem::path target_;
  std::string temp_;
  std::unique_ptr<std::ofstream> file_;
  bool direct_ = false;
  bool done_ = false;
};

// The input not yet converted: the end of the last block read, and a line
// that runs over the end of a block. A long line costs about its own size:
// on Linux the buffer grows in place inside address space held for it, in
// huge pages whose page tables are filled as they are taken (a page touched
// for the first time one by one costs more than reading the text into it);
// elsewhere, or where that space cannot be had, it grows where the allocator
// can.
class Carry {
 public:
  // `hold`: the address space asked for at most; a longer line goes on in
  // the allocator's memory.
  explicit Carry(std::size_t hold = std::size_t{1} << 36) { Reserve(hold); }
  Carry(const Carry&) = delete;
  Carry& operator=(const Carry&) = delete;
  ~Carry();

  // Room for `n` more bytes at the end, to be read into and then `Grow`n.
  char* Room(std::size_t n);
  void Grow(std::size_t n) { size_ += n; }
  // Forgets the first `n` bytes.
  void Drop(std::size_t n) {
    std::memmove(data_, data_ + n, size_ - n);
    size_ -= n;
  }
  std::string_view View() const { return {data_, size_}; }

 private:
  void Reserve(std::size_t hold);
  bool TakeReserved(std::size_t want);
  void Unmap();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  void* mapping_ = nullptr;   // the space held, when data_ lies in it
  std::size_t reserved_ = 0;  // of it, from data_ on (the mapping is a huge page more)
};

// Output is gathered and written in large blocks.
inline constexpr std::size_t kFlushAt = 1 << 16;

// Where the last line break in `text` stands, or npos. Searched backwards
// byte by byte near the end, where it stands in text of lines, and then
// forwards with memchr, which is quick on a long line without one.
std::size_t LastLineBreak(std::string_view text);

// Takes a converter's output when it holds kFlushAt bytes or more.
using Flush = std::function<void(std::string& out)>;

// How many converters work side by side by default: one per core the
// process may run on, as lines are converted each on its own; more than four
// gain little, as reading and writing stay on one.
std::size_t DefaultThreads();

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
//                     const Flush& flush, WorkShare* share, bool follows)
// that converts the whole lines of `text` numbered from `number` + 1 and
// returns the last number (a long line alone with `share`, the other workers'
// threads lent to it; `follows` when the lines follow straight on the lines
// already placed, which a converter that reads a line by the lines before it
// may go by), and
//   void Placed(std::size_t offset, std::string& out)
// called in the input's order after each call of Lines with what to add to
// the line numbers it counted to count them from the input's start (the
// first worker counts on from the lines before, the others from 0) and the
// output of that call, before it is written.
// The input is read in blocks; the whole lines of a block are cut at line
// ends into one part per worker, converted side by side and written in
// order. The output is one worker's: a worker that reads a line by the lines
// before it settles what it could not know in Placed.
template <class Worker>
void ConvertLines(Input& input, Output& output, std::vector<Worker>& workers) {
  constexpr std::size_t kBlock = 1 << 18;
  Carry pending;
  std::size_t lineEnd = 0;  // in `pending`, after its last line break; 0 when it has none
  std::size_t number = 0;   // of the last line converted
  // Each worker's output on cache lines of its own: the strings' sizes
  // change with every line, and workers beside each other in one line would
  // take it from each other's core at every change.
  struct alignas(64) Out {
    std::string text;
  };
  std::vector<Out> outs(workers.size());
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
      lasts[j] = workers[j].Lines(parts[j], 0, outs[j].text, keep, nullptr, false);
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
      number = workers[0].Lines(parts[0], number, outs[0].text, write,
                                count == 1 && crew ? &*crew : nullptr, true);
    } catch (...) {
      if (count > 1) crew->Finish();
      throw;
    }
    if (count > 1) crew->Finish();
    workers[0].Placed(0, outs[0].text);
    write(outs[0].text);
    for (std::size_t j = 1; j < count; ++j) {
      if (failures[j]) {
        // Once more here, counting from the right line, for the message.
        std::string lost;
        workers[j].Lines(parts[j], number, lost, keep, nullptr, true);
        std::rethrow_exception(failures[j]);
      }
      workers[j].Placed(number, outs[j].text);
      number += lasts[j];
      write(outs[j].text);
    }
    pending.Drop(whole);
    lineEnd = 0;
  }
}

}  // namespace quvex::cli
