// Typing as a pure function: a key pressed in an editor of a layout, given
// the glyph text, the caret and the selection, is one edit of the text.
//
// Letters, spaces and signs go in at the caret and the caret stays left of
// them, so the text grows leftwards; a letter joins the glyph right of the
// caret (the one typed before it). Numbers and what stands next to them are
// laid out as the bidirectional algorithm shows the text in the order it was
// typed: digits run left to right, the caret waits left of the number (where
// the text that follows it goes), and a sign stays inside a number when the
// algorithm keeps it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/keys.h"
#include "textentry/glyph_encoding.h"
#include "textentry/layout.h"

namespace quvex {

// `count` bytes from `from` become `bytes`; the caret goes to `caret`.
struct GlyphEdit {
  std::size_t from = 0;
  std::size_t count = 0;
  GlyphString bytes;
  std::size_t caret = 0;

  bool operator==(const GlyphEdit&) const = default;
};

struct Selection {
  std::size_t start = 0;
  std::size_t length = 0;
};

// A key as an editor receives it: the key-down of `code` (with `ch` 0), or
// the character `ch` a key typed, with the shift state it was typed with.
struct TypedKey {
  VirtualKey code = 0;
  std::uint8_t ch = 0;
  ShiftState shift{};
};

// What the key does to the text, or nothing when it leaves the text as it
// is (a key that only moves the caret, Backspace at the right end ...).
// Backspace deletes what was typed last: the glyph right of the caret, or the
// last digit of the number left of it; Delete what follows the caret in
// reading order.
std::optional<GlyphEdit> KeyEdit(const Layout& layout, std::string_view text, Selection selection,
                                 TypedKey key);

// Applies an edit to a text.
void ApplyEdit(GlyphString& text, const GlyphEdit& edit);

}  // namespace quvex
