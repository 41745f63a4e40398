// A one-line edit control over a byte string, as a model: text, caret and
// selection, clipboard, one-level undo, and the key and change steps that the
// layout editors override.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/clipboard.h"
#include "base/font.h"
#include "base/keys.h"
#include "textentry/glyph_encoding.h"

namespace quvex {

class ByteEdit {
 public:
  using ChangeEvent = std::function<void(ByteEdit& sender)>;
  using KeyDownEvent = std::function<void(ByteEdit& sender, VirtualKey& key, ShiftState shift)>;

  ByteEdit() = default;
  ByteEdit(const ByteEdit&) = delete;
  ByteEdit& operator=(const ByteEdit&) = delete;
  virtual ~ByteEdit() = default;

  const GlyphString& Text() const { return text_; }
  // Stamps that change with every change of the text, and of the text, caret
  // or selection: a view redraws only when one moved.
  std::uint64_t TextRevision() const { return textSerial_; }
  std::uint64_t Revision() const { return serial_; }
  // Replaces the whole text, caret at 0; the same text raises nothing.
  void SetText(std::string_view text);

  std::size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t SelLength() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
  // The caret end of the selection (where Shift+arrows move).
  std::size_t CaretPos() const { return caret_; }
  void SetSelStart(std::size_t pos);
  void SetSelLength(std::size_t length);
  GlyphString SelText() const { return text_.substr(SelStart(), SelLength()); }
  // Selects from the anchor to the caret (either way round).
  void SetSelection(std::size_t anchor, std::size_t caret);
  // Replaces the selection, caret after the new bytes. Not undoable.
  void SetSelText(std::string_view bytes);

  void ClearSelection();
  // Empties the text without a change notification.
  void Clear();
  void SelectAll();

  void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // A user's edit of the text, undoable like typing: `count` bytes from
  // `from` become `bytes`, and the caret goes to `caret`.
  void Edit(std::size_t from, std::size_t count, std::string_view bytes, std::size_t caret);
  bool CanUndo() const { return undo_.has_value(); }
  void Undo();

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_ = font; }
  Font& MutableFont() { return font_; }

  const std::string& Name() const { return name_; }
  // Renames the control; a text equal to the old name follows the new one.
  virtual void SetName(const std::string& name, bool ownerLoading = false);

  // Input as the native control receives it: a key-down, then its character.
  void PressKey(VirtualKey key, ShiftState shift);
  void TypeChar(std::uint8_t ch);
  // Swallows the character of the key being handled (from a key-down handler).
  void SuppressNextChar() { suppressChar_ = true; }

  ChangeEvent OnChange;
  KeyDownEvent OnKeyDown;

 protected:
  // Raised synchronously for every change of the text; the base raises OnChange.
  virtual void Change();
  // Before the control handles a key-down; a key set to 0 is not handled.
  virtual void KeyDown(VirtualKey& key, ShiftState shift);
  // Before the control handles a character; 0 swallows it.
  virtual void KeyPress(std::uint8_t& ch);

 private:
  enum class EditKind : std::uint8_t { None, Typing, Deleting, Other };
  struct Snapshot {
    GlyphString text;
    std::size_t anchor;
    std::size_t caret;
  };
  class UserEdit;

  void Replace(std::size_t from, std::size_t count, std::string_view bytes);
  void TextChanged();
  void MoveCaret(std::size_t pos, bool extend);
  void DefaultKeyDown(VirtualKey key, ShiftState shift);
  void DefaultChar(std::uint8_t ch);

  GlyphString text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  Font font_;
  std::string name_;
  Clipboard* clipboard_ = nullptr;

  // One-level undo, as a native edit box keeps it: a run of typed characters
  // (or of deletions) is one edit; setting the text programmatically forgets it.
  std::optional<Snapshot> undo_;
  EditKind lastKind_ = EditKind::None;
  std::uint64_t serial_ = 0;       // any change of text or caret
  std::uint64_t textSerial_ = 0;   // any change of the text
  std::uint64_t lastEditEnd_ = 0;  // serial_ when the last user edit ended
  int userEditDepth_ = 0;
  bool suppressChar_ = false;
};

}  // namespace quvex
