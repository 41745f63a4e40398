// A one-line edit control over a byte string, as a model: text, caret and
// selection, clipboard, one-level undo. Given a layout, it types as that
// layout's editor: each key is one edit from the typing engine.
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
#include "textentry/layout.h"
#include "textentry/typing.h"

namespace quvex {

class ByteEdit {
 public:
  using ChangeEvent = std::function<void(ByteEdit& sender)>;
  using KeyDownEvent = std::function<void(ByteEdit& sender, VirtualKey& key, ShiftState shift)>;

  // Without a layout, characters go in as typed, left to right.
  explicit ByteEdit(const Layout* layout = nullptr) : layout_(layout) {}
  ByteEdit(const ByteEdit&) = delete;
  ByteEdit& operator=(const ByteEdit&) = delete;
  ~ByteEdit() = default;

  const Layout* TypingLayout() const { return layout_; }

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
  // False when the clipboard could not be had: then Cut keeps the text.
  bool CopyToClipboard();
  bool CutToClipboard();
  void PasteFromClipboard();
  // A user's edit of the text, undoable like typing: `count` bytes from
  // `from` become `bytes`, and the caret goes to `caret`. One change
  // notification, on the finished text, with the caret in place.
  void Edit(std::size_t from, std::size_t count, std::string_view bytes, std::size_t caret);
  void Edit(const GlyphEdit& edit) { Edit(edit.from, edit.count, edit.bytes, edit.caret); }
  bool CanUndo() const { return undo_.has_value(); }
  void Undo();

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_ = font; }
  Font& MutableFont() { return font_; }

  const std::string& Name() const { return name_; }
  // Renames the control; a text equal to the old name follows the new one
  // (a layout's editor takes the layout's default text instead).
  void SetName(const std::string& name, bool ownerLoading = false);

  // Input as the native control receives it: a key-down, then its character
  // with the shift state it was typed with. The key-down first raises
  // OnKeyDown, whose handler may set the key to 0 (nothing more happens).
  void PressKey(VirtualKey key, ShiftState shift);
  void TypeChar(std::uint8_t ch, ShiftState shift = kNoShift);
  // Swallows the character of the key being handled (from a key-down handler).
  void SuppressNextChar() { suppressChar_ = true; }

  ChangeEvent OnChange;
  KeyDownEvent OnKeyDown;

 private:
  enum class EditKind : std::uint8_t { None, Typing, Deleting, Other };
  struct Snapshot {
    GlyphString text;
    std::size_t anchor;
    std::size_t caret;
  };
  class UserEdit;

  void Replace(std::size_t from, std::size_t count, std::string_view bytes);
  // A key's edit from the typing engine, undoable as a run of its kind.
  void ApplyKeyEdit(const std::optional<GlyphEdit>& edit, EditKind kind);
  void TextChanged();
  void MoveCaret(std::size_t pos, bool extend);
  void DefaultKeyDown(VirtualKey key, ShiftState shift);
  void DefaultChar(std::uint8_t ch);

  const Layout* layout_;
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
