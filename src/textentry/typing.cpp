#include "textentry/typing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "bidi/bidi.h"
#include "bidi/reading_order.h"
#include "textentry/glyph_chars.h"
#include "textentry/joining.h"

namespace quvex {
namespace {

// Strong right-to-left glyphs (letters, the Arabic semicolon and question
// mark) and paragraph separators bound the runs that numbers are laid out in.
bool IsBoundary(Glyph g) {
  const Bidi c = kGlyphClasses[g];
  return c == Bidi::AL || c == Bidi::R || c == Bidi::B;
}

// Numbers and left-to-right letters stand at a higher level in a
// right-to-left line; a run without them simply reads right to left.
bool IsSeed(Glyph g) {
  const Bidi c = kGlyphClasses[g];
  return c == Bidi::EN || c == Bidi::AN || c == Bidi::L;
}

constexpr bool IsPaired(Glyph g) {
  return g == 0x28 || g == 0x29 || g == 0x3C || g == 0x3E;
}

// The text as a key meets it after its first step, the selection taken out.
class TextView {
 public:
  TextView(std::string_view text, Selection s) : text_(text), start_(s.start), length_(s.length) {}
  std::size_t size() const { return text_.size() - length_; }
  Glyph operator[](std::size_t i) const {
    return static_cast<Glyph>(text_[i < start_ ? i : i + length_]);
  }

 private:
  std::string_view text_;
  std::size_t start_;
  std::size_t length_;
};

// One character of a run in reading order: the glyph that shows it and the
// character it writes.
struct Item {
  Glyph glyph;
  char32_t ch;
};

// A glyph typed: a paired sign is written as it reads right to left.
Item Typed(Glyph g) {
  return {g, MirrorOf(kShownTable[g].shown[0])};
}

// The glyph that shows a character of the run at its level: a paired sign
// shows mirrored at an odd level.
Glyph GlyphAt(const Item& item, std::uint8_t level) {
  if (!IsPaired(item.glyph)) return item.glyph;
  const char32_t shape = (level & 1) != 0 ? MirrorOf(item.ch) : item.ch;
  for (const Glyph g : {Glyph{0x28}, Glyph{0x29}, Glyph{0x3C}, Glyph{0x3E}}) {
    if (kShownTable[g].shown[0] == shape) return g;
  }
  return item.glyph;
}

// A run of glyphs between two boundaries, [begin, end) of the text, and the
// boundaries around it: the one on its right is read before it, the one on
// its left after it.
struct Run {
  std::size_t begin = 0;
  std::size_t end = 0;
  int before = -1;  // the glyph right of the run, or -1 at the start of a paragraph
  int after = -1;   // the glyph left of it, or -1 at the end of a paragraph
};

Run RunAt(const TextView& t, std::size_t begin, std::size_t end) {
  while (begin > 0 && !IsBoundary(t[begin - 1])) --begin;
  while (end < t.size() && !IsBoundary(t[end])) ++end;
  Run r{begin, end};
  if (end < t.size() && kGlyphClasses[t[end]] != Bidi::B) r.before = t[end];
  if (begin > 0 && kGlyphClasses[t[begin - 1]] != Bidi::B) r.after = t[begin - 1];
  return r;
}

bool HasSeed(const TextView& t, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (IsSeed(t[i])) return true;
  }
  return false;
}

char32_t Neighbour(int glyph) {
  return glyph < 0 ? 0 : kShownTable[static_cast<Glyph>(glyph)].shown[0];
}

// A run in the order it was typed, read from how it stands; nothing for
// glyph bytes that no typing order shows (pasted from elsewhere).
struct Logical {
  std::vector<Item> items;
  RunLayout layout;
};

std::optional<Logical> LogicalOf(const TextView& t, const Run& run) {
  std::u32string shown;
  for (std::size_t i = run.begin; i < run.end; ++i) shown.push_back(kShownTable[t[i]].shown[0]);
  std::optional<RunReading> r = ReadRun(shown, Neighbour(run.before), Neighbour(run.after));
  if (!r) return std::nullopt;
  Logical out{{}, std::move(r->layout)};
  out.items.reserve(shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    out.items.push_back({t[run.begin + r->from[k]], r->logical[k]});
  }
  return out;
}

// Where a caret between two glyphs of a run stands in its reading order: at
// the run's left end after all of it (text typed next follows it), at its
// right end before all of it, and else next to the glyph on its left.
std::size_t LogicalCaret(const Logical& run, std::size_t fromLeft) {
  const std::size_t n = run.items.size();
  if (fromLeft == 0) return n;
  if (fromLeft == n) return 0;
  const std::uint32_t k = run.layout.shown[fromLeft - 1];
  return (run.layout.levels[k] & 1) != 0 ? k : k + 1;
}

// The caret after the logical position `p`, counted from the run's left end.
std::size_t VisualCaret(const RunLayout& layout, std::size_t p) {
  const std::size_t n = layout.levels.size();
  if (p == n) return 0;
  if (p == 0) return n;
  const std::size_t k = p - 1;
  return (layout.levels[k] & 1) != 0 ? layout.where[k] : layout.where[k] + 1;
}

// The run's glyphs replaced by the items laid out, the caret after the
// logical position `caret`.
GlyphEdit Replace(const Run& run, const std::vector<Item>& items, std::size_t caret) {
  std::u32string logical;
  for (const Item& item : items) logical.push_back(item.ch);
  const RunLayout laid = LayOutRun(logical, Neighbour(run.before), Neighbour(run.after));
  GlyphString visual;
  for (const std::uint32_t k : laid.shown) {
    visual.push_back(static_cast<char>(GlyphAt(items[k], laid.levels[k])));
  }
  return {run.begin, run.end - run.begin, std::move(visual), run.begin + VisualCaret(laid, caret)};
}

// The caret stays where it is, left of what was typed: the text grows
// leftwards.
GlyphEdit InsertAtCaret(std::size_t c, GlyphString bytes, std::size_t count = 0) {
  return {c, count, std::move(bytes), c};
}

GlyphString Bytes(Glyph g) {
  return GlyphString(1, static_cast<char>(g));
}

// A glyph that is no letter typed at the caret. Next to a number (or a
// digit itself) the run around the caret is laid out again with the new
// character in its logical place.
std::optional<GlyphEdit> TypeSign(const TextView& t, std::size_t c, Glyph g) {
  const Run run = RunAt(t, c, c);
  if (!IsSeed(g) && !HasSeed(t, run.begin, run.end)) return InsertAtCaret(c, Bytes(g));
  if (std::optional<Logical> logical = LogicalOf(t, run)) {
    const std::size_t p = LogicalCaret(*logical, c - run.begin);
    logical->items.insert(logical->items.begin() + static_cast<std::ptrdiff_t>(p), Typed(g));
    return Replace(run, logical->items, p + 1);
  }
  // Glyph bytes that no typing order shows: digits run left to right.
  const bool digit = kGlyphClasses[g] == Bidi::EN;
  return GlyphEdit{c, 0, Bytes(g), digit ? c + 1 : c};
}

// A letter (or another strong right-to-left glyph) typed at the caret:
// `plain` is what it does by the joining rule. Inside a run with a number,
// or before one at the start of the line, it is laid out with the run.
GlyphEdit TypeStrong(const TextView& t, std::size_t c, Glyph alone, GlyphEdit&& plain) {
  // Between two letters, the common case, there is no run to lay out.
  if (c == 0 || IsBoundary(t[c - 1])) return std::move(plain);
  const Run run = RunAt(t, c, c);
  const bool inside = run.begin < c && c < run.end;
  const bool startsLine = c == run.end && run.end == t.size() && run.begin < run.end;
  if ((inside || startsLine) && HasSeed(t, run.begin, run.end)) {
    if (std::optional<Logical> logical = LogicalOf(t, run)) {
      const std::size_t p = LogicalCaret(*logical, c - run.begin);
      logical->items.insert(logical->items.begin() + static_cast<std::ptrdiff_t>(p), Typed(alone));
      // The letter ends the run where it stands: the caret goes left of it.
      return Replace(run, logical->items, p + 1);
    }
  }
  return std::move(plain);
}

// Backspace and Delete: the character before the caret in reading order
// (`back`), or the one after it. Next to a number the run is laid out again
// without it; a letter taken out from between two such runs joins them.
std::optional<GlyphEdit> Erase(const TextView& t, std::size_t c, bool back) {
  const std::size_t n = t.size();
  // The glyph the editor's own rule removes: right of the caret for
  // Backspace, left of it for Delete.
  if (back ? c == n : c == 0) return std::nullopt;
  const std::size_t plainAt = back ? c : c - 1;
  const GlyphEdit plain{plainAt, 1, {}, plainAt};
  if (!IsBoundary(t[plainAt])) {
    const Run run = RunAt(t, c, c);
    if (!HasSeed(t, run.begin, run.end)) return plain;
    std::optional<Logical> logical = LogicalOf(t, run);
    if (!logical) return plain;
    const std::size_t p = LogicalCaret(*logical, c - run.begin);
    const std::size_t gone = back ? p - 1 : p;
    if (back ? p == 0 : p == logical->items.size()) return plain;
    logical->items.erase(logical->items.begin() + static_cast<std::ptrdiff_t>(gone));
    return Replace(run, logical->items, gone);
  }
  // A boundary goes: the runs on either side of it become one. Between two
  // other boundaries, the common case, both are empty.
  const bool rightEmpty = plainAt + 1 == n || IsBoundary(t[plainAt + 1]);
  const bool leftEmpty = plainAt == 0 || IsBoundary(t[plainAt - 1]);
  if (rightEmpty && leftEmpty) return plain;
  const Run right = RunAt(t, plainAt + 1, plainAt + 1);
  const Run left = RunAt(t, plainAt, plainAt);
  if (!HasSeed(t, left.begin, left.end) && !HasSeed(t, right.begin, right.end)) return plain;
  std::optional<Logical> r = LogicalOf(t, right);
  std::optional<Logical> l = LogicalOf(t, left);
  if (!r || !l) return plain;
  std::vector<Item> items = std::move(r->items);
  const std::size_t caret = items.size();
  items.insert(items.end(), l->items.begin(), l->items.end());
  return Replace(Run{left.begin, right.end, right.before, left.after}, items, caret);
}

std::optional<GlyphEdit> TypeCharacter(const Layout& layout, const TextView& t, std::size_t c,
                                       TypedKey key) {
  const std::uint8_t ch = key.ch;
  const std::size_t n = t.size();
  // The glyph just right of the caret: the letter typed before this one.
  const Glyph prev = n == 0 ? kSpace : c < n ? t[c] : Glyph{0x00};
  if (ch == ' ' && key.shift.OnlyShift()) return TypeSign(t, c, kNonJoiner);
  if (ch == 8) return Erase(t, c, true);
  if (ch == kSpace) {
    // A space ends the word: a joined glyph before it loses its forward
    // join, and the space goes left of it.
    const int unjoined = Unjoined(prev);
    if (unjoined < 0) return TypeSign(t, c, kSpace);
    GlyphString replaced = Bytes(kSpace);
    replaced.push_back(static_cast<char>(unjoined));
    const Run run = RunAt(t, c, c);
    if (HasSeed(t, run.begin, run.end)) {
      if (std::optional<Logical> logical = LogicalOf(t, run)) {
        logical->items.insert(logical->items.begin(), Typed(kSpace));
        GlyphEdit e = Replace(run, logical->items, 1);
        e.bytes.push_back(static_cast<char>(unjoined));
        ++e.count;
        return e;
      }
    }
    return InsertAtCaret(c, std::move(replaced), 1);
  }
  if (const std::uint8_t k = layout.LetterKeyIndex(ch); k != Layout::kNone) {
    const Letter letter = layout.FormsAt(k).letter;
    const LetterJoin join = JoinLetter(letter, prev, false);
    GlyphEdit plain = InsertAtCaret(c, Bytes(join.glyph));
    if (join.takesPrevious) {
      plain.count = 1;
    } else if (join.previous >= 0) {
      plain.bytes.push_back(static_cast<char>(join.previous));
      plain.count = 1;
    }
    return TypeStrong(t, c, FormsOf(letter).isolated, std::move(plain));
  }
  Glyph g = kNonJoiner;  // a character no table knows
  if (const int b = layout.BracketGlyph(ch); b >= 0) {
    g = static_cast<Glyph>(b);
  } else if (const int p = layout.PunctuationGlyph(ch); p >= 0) {
    g = static_cast<Glyph>(p);
  } else if (ch >= '0' && ch <= '9') {
    g = ch;
  }
  if (IsBoundary(g)) return TypeStrong(t, c, g, InsertAtCaret(c, Bytes(g)));
  return TypeSign(t, c, g);
}

}  // namespace

std::optional<GlyphEdit> KeyEdit(const Layout& layout, std::string_view text, Selection selection,
                                 TypedKey key) {
  selection.start = std::min(selection.start, text.size());
  selection.length = std::min(selection.length, text.size() - selection.start);
  const TextView t(text, selection);
  const std::size_t c = selection.start;
  std::optional<GlyphEdit> edit;
  if (key.ch != 0) {
    edit = TypeCharacter(layout, t, c, key);
  } else if (key.code == vk::Delete) {
    edit = Erase(t, c, false);
  } else {
    return std::nullopt;  // a key that types nothing and deletes nothing
  }
  // The selection goes first; the key's edit always covers the caret, where
  // the selection stood, so the two are one edit of the text.
  if (!edit) {
    if (selection.length == 0) return std::nullopt;
    return GlyphEdit{c, selection.length, {}, c};
  }
  edit->count += selection.length;
  return edit;
}

void ApplyEdit(GlyphString& text, const GlyphEdit& edit) {
  text.replace(edit.from, edit.count, edit.bytes);
}

}  // namespace quvex
