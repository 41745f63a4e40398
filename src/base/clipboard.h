// The system clipboard as the editors and commands use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quvex {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Plain 8-bit text: glyph bytes travel unchanged.
  virtual void SetText(std::string_view bytes) = 0;
  virtual std::optional<std::string> GetText() const = 0;
  // Unicode text (UTF-16).
  virtual void SetUnicodeText(std::u16string_view text) = 0;
  virtual std::optional<std::u16string> GetUnicodeText() const = 0;
  // The Unicode text only when it is what the clipboard's owner put there,
  // not 8-bit text that the system converted.
  virtual std::optional<std::u16string> GetOriginalUnicodeText() const = 0;
};

// An in-process clipboard holding the last text put on it, in either form.
class MemoryClipboard final : public Clipboard {
 public:
  void SetText(std::string_view bytes) override {
    bytes_ = std::string(bytes);
    unicode_.reset();
  }
  std::optional<std::string> GetText() const override { return bytes_; }
  void SetUnicodeText(std::u16string_view text) override {
    unicode_ = std::u16string(text);
    bytes_.reset();
  }
  std::optional<std::u16string> GetUnicodeText() const override { return unicode_; }
  std::optional<std::u16string> GetOriginalUnicodeText() const override { return unicode_; }

 private:
  std::optional<std::string> bytes_;
  std::optional<std::u16string> unicode_;
};

}  // namespace quvex
