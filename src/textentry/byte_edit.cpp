#include "textentry/byte_edit.h"

#include <algorithm>
#include <utility>

namespace quvex {

// Brackets one user edit: remembers the state before it for Undo, unless the
// edit continues a run of the same kind that nothing has interrupted.
class ByteEdit::UserEdit {
 public:
  UserEdit(ByteEdit& edit, EditKind kind) : edit_(edit), kind_(kind) {
    outer_ = edit_.userEditDepth_++ == 0;
    if (!outer_) return;
    continues_ =
        kind_ != EditKind::Other && kind_ == edit_.lastKind_ && edit_.serial_ == edit_.lastEditEnd_;
    if (!continues_) before_ = Snapshot{edit_.text_, edit_.anchor_, edit_.caret_};
  }
  UserEdit(const UserEdit&) = delete;
  UserEdit& operator=(const UserEdit&) = delete;
  // The text is known to differ from the state before: no need to compare.
  void Changed() { changed_ = true; }
  ~UserEdit() {
    --edit_.userEditDepth_;
    if (!outer_) return;
    const bool changed = continues_ || changed_ || (before_ && before_->text != edit_.text_);
    if (!changed) return;
    if (!continues_) edit_.undo_ = std::move(before_);
    edit_.lastKind_ = kind_;
    edit_.lastEditEnd_ = edit_.serial_;
  }

 private:
  ByteEdit& edit_;
  EditKind kind_;
  bool outer_ = false;
  bool continues_ = false;
  bool changed_ = false;
  std::optional<Snapshot> before_;
};

void ByteEdit::Replace(std::size_t from, std::size_t count, std::string_view bytes) {
  text_.erase(from, count);
  // One byte on its own path: GCC 12 warns falsely (-Wrestrict) when the
  // general insert is inlined for a single byte.
  if (bytes.size() == 1) {
    text_.insert(from, 1, bytes[0]);
  } else {
    text_.insert(from, bytes.data(), bytes.size());
  }
  anchor_ = caret_ = from + bytes.size();
  TextChanged();
}

void ByteEdit::TextChanged() {
  ++serial_;
  ++textSerial_;
  // Outside a user edit the change is programmatic, and the native control
  // forgets its undo state then.
  if (userEditDepth_ == 0) {
    undo_.reset();
    lastKind_ = EditKind::None;
  }
  if (OnChange) OnChange(*this);
}

void ByteEdit::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  anchor_ = caret_ = 0;
  TextChanged();
}

void ByteEdit::SetSelStart(std::size_t pos) {
  MoveCaret(std::min(pos, text_.size()), false);
}

void ByteEdit::SetSelLength(std::size_t length) {
  const std::size_t start = SelStart();
  anchor_ = start;
  caret_ = start + std::min(length, text_.size() - start);
  ++serial_;
}

void ByteEdit::SetSelection(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
  ++serial_;
}

void ByteEdit::MoveCaret(std::size_t pos, bool extend) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
  ++serial_;
}

void ByteEdit::SetSelText(std::string_view bytes) {
  const std::size_t start = SelStart();
  const std::size_t length = SelLength();
  if (length == 0 && bytes.empty()) return;
  if (std::string_view(text_).substr(start, length) == bytes) {
    // Nothing changes but the caret, which goes behind the bytes.
    MoveCaret(start + bytes.size(), false);
    return;
  }
  Replace(start, length, bytes);
}

void ByteEdit::ClearSelection() {
  if (SelLength() == 0) return;
  UserEdit edit(*this, EditKind::Other);
  Replace(SelStart(), SelLength(), {});
}

void ByteEdit::Clear() {
  text_.clear();
  anchor_ = caret_ = 0;
  ++serial_;
  ++textSerial_;
  undo_.reset();
  lastKind_ = EditKind::None;
}

void ByteEdit::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
  ++serial_;
}

bool ByteEdit::CopyToClipboard() {
  if (clipboard_ == nullptr || SelLength() == 0) return true;
  return clipboard_->SetText(SelText());
}

bool ByteEdit::CutToClipboard() {
  if (SelLength() == 0) return true;
  if (!CopyToClipboard()) return false;
  ClearSelection();
  return true;
}

void ByteEdit::PasteFromClipboard() {
  if (clipboard_ == nullptr) return;
  const std::optional<std::string> bytes = clipboard_->GetText();
  if (!bytes || (bytes->empty() && SelLength() == 0)) return;
  UserEdit edit(*this, EditKind::Other);
  Replace(SelStart(), SelLength(), *bytes);
}

void ByteEdit::Edit(std::size_t from, std::size_t count, std::string_view bytes,
                    std::size_t caret) {
  ApplyKeyEdit(GlyphEdit{from, count, GlyphString(bytes), caret}, EditKind::Other);
}

void ByteEdit::ApplyKeyEdit(const std::optional<GlyphEdit>& e, EditKind kind) {
  if (!e) return;
  UserEdit edit(*this, kind);
  const std::size_t from = std::min(e->from, text_.size());
  const std::size_t count = std::min(e->count, text_.size() - from);
  if (std::string_view(text_).substr(from, count) == e->bytes) {
    MoveCaret(std::min(e->caret, text_.size()), false);
    return;
  }
  // The caret stands in place before the change notification goes out.
  text_.replace(from, count, e->bytes);
  anchor_ = caret_ = std::min(e->caret, text_.size());
  edit.Changed();
  TextChanged();
}

void ByteEdit::Undo() {
  if (!undo_) return;
  // The undone state becomes the undo state, so a second Undo redoes.
  Snapshot now{text_, anchor_, caret_};
  Snapshot then = std::exchange(*undo_, std::move(now));
  const bool textChanged = then.text != text_;
  text_ = std::move(then.text);
  anchor_ = std::min(then.anchor, text_.size());
  caret_ = std::min(then.caret, text_.size());
  ++serial_;
  if (textChanged) ++textSerial_;
  lastKind_ = EditKind::None;
  if (textChanged && OnChange) OnChange(*this);
}

void ByteEdit::SetName(const std::string& name, bool ownerLoading) {
  // Controls loaded with their form keep the text the form gives them.
  const bool textFollowsName = text_ == name_ && !ownerLoading;
  name_ = name;
  if (!textFollowsName) return;
  if (layout_ != nullptr) {
    SetText(layout_->DefaultText());
  } else {
    SetText(name);
  }
}

void ByteEdit::PressKey(VirtualKey key, ShiftState shift) {
  suppressChar_ = false;
  if (OnKeyDown) OnKeyDown(*this, key, shift);
  if (key == 0) return;
  if (layout_ != nullptr) {
    // Home goes to the right end of the line, where the text begins.
    if (key == vk::Home) {
      key = vk::End;
    } else if (key == vk::End) {
      key = vk::Home;
    } else if (key == vk::Delete) {
      ApplyKeyEdit(
          KeyEdit(*layout_, text_, {SelStart(), SelLength()}, {.code = key, .shift = shift}),
          EditKind::Deleting);
      return;
    }
  }
  // Only Delete changes the text; a key that moves the caret ends a run of
  // typing by moving it.
  if (key == vk::Delete) {
    UserEdit edit(*this, EditKind::Deleting);
    DefaultKeyDown(key, shift);
  } else {
    DefaultKeyDown(key, shift);
  }
}

void ByteEdit::TypeChar(std::uint8_t ch, ShiftState shift) {
  if (suppressChar_) {
    suppressChar_ = false;
    return;
  }
  const EditKind kind = ch == 8 ? EditKind::Deleting : EditKind::Typing;
  if (layout_ != nullptr) {
    ApplyKeyEdit(KeyEdit(*layout_, text_, {SelStart(), SelLength()}, {.ch = ch, .shift = shift}),
                 kind);
    return;
  }
  UserEdit edit(*this, kind);
  if (ch != 0) DefaultChar(ch);
}

void ByteEdit::DefaultKeyDown(VirtualKey key, ShiftState shift) {
  switch (key) {
    case vk::Left:
      MoveCaret(caret_ > 0 ? caret_ - 1 : 0, shift.shift);
      break;
    case vk::Right:
      MoveCaret(std::min(caret_ + 1, text_.size()), shift.shift);
      break;
    case vk::Home:
      MoveCaret(0, shift.shift);
      break;
    case vk::End:
      MoveCaret(text_.size(), shift.shift);
      break;
    case vk::Delete:
      if (SelLength() > 0) {
        Replace(SelStart(), SelLength(), {});
      } else if (caret_ < text_.size()) {
        Replace(caret_, 1, {});
      }
      break;
    default:
      break;
  }
}

void ByteEdit::DefaultChar(std::uint8_t ch) {
  if (ch == 8) {
    if (SelLength() > 0) {
      Replace(SelStart(), SelLength(), {});
    } else if (caret_ > 0) {
      Replace(caret_ - 1, 1, {});
    }
    return;
  }
  const char byte = static_cast<char>(ch);
  Replace(SelStart(), SelLength(), std::string_view(&byte, 1));
}

}  // namespace quvex
