#include "textentry/shaping_editor.h"

#include <algorithm>

#include "textentry/joining.h"

namespace quvex {

ShapingEditor::ShapingEditor(const Layout& layout) : layout_(layout) {
  MutableFont().name = kCreationFontName;
}

void ShapingEditor::SetName(const std::string& name, bool ownerLoading) {
  const bool useDefault = Text() == Name() && !ownerLoading;
  ByteEdit::SetName(name, ownerLoading);
  if (useDefault) SetText(layout_.DefaultText());
}

int ShapingEditor::FittedHeight(int fontHeight, int systemFontHeight, int borderHeight) {
  return fontHeight + std::min(systemFontHeight, fontHeight) / 4 + 4 * borderHeight;
}

void ShapingEditor::KeyDown(VirtualKey& key, ShiftState shift) {
  ByteEdit::KeyDown(key, shift);
  if (key == vk::Space && shift.OnlyShift()) {
    fShiftSpace_ = true;
  } else if (key == vk::End) {
    key = vk::Home;  // Home goes to the right end, where the text begins
  } else if (key == vk::Home) {
    key = vk::End;
  } else if (key == vk::Delete) {
    // Delete removes the glyph that follows the caret in reading order: the one
    // on its left.
    SetSelText({});
    key = 0;
    if (SelStart() != 0) {
      SetSelStart(SelStart() - 1);
      SetSelLength(1);
      SetSelText({});
    }
  }
}

void ShapingEditor::ReplacePrev(std::string_view bytes) {
  SetSelLength(1);
  SetSelText(bytes);
}

void ShapingEditor::KeyPress(std::uint8_t& ch) {
  SetSelText({});
  const GlyphString& text = Text();
  // The glyph just right of the caret: the letter typed before this one.
  const Glyph prev = text.empty()               ? kSpace
                     : SelStart() < text.size() ? static_cast<Glyph>(text[SelStart()])
                                                : Glyph{0x00};
  const std::uint8_t k = layout_.LetterKeyIndex(ch);

  if (ch == 0) return;
  if (fShiftSpace_) {
    fShiftSpace_ = false;
    fNoJoin_ = true;
    fCaretBack_ = true;
    ch = kNonJoiner;
    return;
  }
  if (ch == 8) {
    // Backspace deletes the glyph right of the caret, the one typed last.
    if (SelStart() == text.size()) {
      ch = 0;
    } else {
      SetSelStart(SelStart() + 1);
    }
    return;
  }

  bool tail = true;
  if (ch == kSpace) {
    // A space ends the word: a joined glyph before it loses its forward join.
    // Otherwise (no joined glyph, or 0xA0 that belongs to no letter) the space
    // goes in as typed.
    if (const int unjoined = Unjoined(prev); unjoined >= 0) {
      const char replacement[2] = {' ', static_cast<char>(unjoined)};
      fCaretBack_ = false;
      ReplacePrev(std::string_view(replacement, 2));
      ch = 0;
      SetSelStart(SelStart() - 2);
      return;
    }
  } else if (k != Layout::kNone) {
    const LetterJoin join = JoinLetter(layout_.FormsAt(k).letter, prev, fNoJoin_);
    if (join.takesPrevious) {
      ReplacePrev({});
    } else if (join.previous >= 0) {
      const char joined = static_cast<char>(join.previous);
      ReplacePrev(std::string_view(&joined, 1));
      SetSelStart(SelStart() - 1);
    }
    ch = join.glyph;
  } else if (const int b = layout_.BracketGlyph(ch); b >= 0) {
    ch = static_cast<std::uint8_t>(b);
  } else if (const int p = layout_.PunctuationGlyph(ch); p >= 0) {
    ch = static_cast<std::uint8_t>(p);
  } else if (ch >= '0' && ch <= '9') {
    tail = false;  // digits run left to right: the caret stays right of them
  } else {
    fNoJoin_ = false;
    ch = kNonJoiner;
  }
  if (tail) {
    fCaretBack_ = true;
    fNoJoin_ = false;
  }
}

void ShapingEditor::Change() {
  ByteEdit::Change();
  if (fCaretBack_) {
    fCaretBack_ = false;
    if (SelStart() > 0) SetSelStart(SelStart() - 1);
  }
}

std::unique_ptr<ShapingEditor> EmptyEditorFor(LayoutKind layout) {
  std::unique_ptr<ShapingEditor> e;
  switch (layout) {
    case LayoutKind::StandardRojhelat:
      e = std::make_unique<TKurd>();
      break;
    case LayoutKind::AliK:
      e = std::make_unique<TAliKKurdish>();
      break;
    case LayoutKind::KurdishLatiniBadini:
      e = std::make_unique<TLatinKurdish>();
      break;
  }
  e->Clear();
  return e;
}

}  // namespace quvex
