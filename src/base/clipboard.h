// The system clipboard as the editors and commands use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quvex {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Plain 8-bit text: glyph bytes travel unchanged. False when the clipboard
  // could not be had (another program holds it open): nothing was put there.
  [[nodiscard]] virtual bool SetText(std::string_view bytes) = 0;
  virtual std::optional<std::string> GetText() const = 0;
  // Unicode text (UTF-16).
  [[nodiscard]] virtual bool SetUnicodeText(std::u16string_view text) = 0;
  virtual std::optional<std::u16string> GetUnicodeText() const = 0;
  // The Unicode text only when it is what the clipboard's owner put there,
  // not 8-bit text that the system converted.
  virtual std::optional<std::u16string> GetOriginalUnicodeText() const = 0;
  // The next text put on the clipboard is only passing through (pasted for
  // the user, then replaced by what was there): clipboard managers and the
  // clipboard history are asked to leave it out.
  virtual void KeepNextOutOfHistory() {}
};

// An in-process clipboard holding the last text put on it, in either form.
class MemoryClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view bytes) override {
    if (busy) return false;
    bytes_ = std::string(bytes);
    unicode_.reset();
    outOfHistory = keepNextOut_;
    keepNextOut_ = false;
    return true;
  }
  std::optional<std::string> GetText() const override { return bytes_; }
  bool SetUnicodeText(std::u16string_view text) override {
    if (busy) return false;
    unicode_ = std::u16string(text);
    bytes_.reset();
    outOfHistory = keepNextOut_;
    keepNextOut_ = false;
    return true;
  }
  std::optional<std::u16string> GetUnicodeText() const override { return unicode_; }
  std::optional<std::u16string> GetOriginalUnicodeText() const override { return unicode_; }
  void KeepNextOutOfHistory() override { keepNextOut_ = true; }

  bool busy = false;          // another program holds the clipboard open
  bool outOfHistory = false;  // the text on it was marked to stay out of the history

 private:
  bool keepNextOut_ = false;
  std::optional<std::string> bytes_;
  std::optional<std::u16string> unicode_;
};

}  // namespace quvex
