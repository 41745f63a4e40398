#include "direct/direct_typing.h"

#include <algorithm>

#include "textentry/glyph_chars.h"
#include "textentry/layouts.h"
#include "textentry/typing.h"
#include "unicode/convert.h"
#include "unicode/unicode_edit.h"

namespace quvex {
namespace {

constexpr bool IsStrongRightToLeft(Glyph g) {
  const Bidi c = kGlyphClasses[g];
  return c == Bidi::AL || c == Bidi::R;
}

constexpr bool IsModifier(VirtualKey key) {
  switch (key) {
    case vk::Shift:
    case vk::Control:
    case vk::Menu:
    case vk::Capital:
    case vk::LWin:
    case vk::RWin:
    case vk::LShift:
    case vk::RShift:
    case vk::LControl:
    case vk::RControl:
    case vk::LMenu:
    case vk::RMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DirectTyping::SetLayout(LayoutKind layout) {
  if (layout == layout_) return;
  layout_ = layout;
  EndRun();
}

void DirectTyping::SetDigits(DigitStyle digits) {
  exporter_ = UnicodeExporter(digits);
  EndRun();
}

void DirectTyping::SetOn(bool on) {
  on_ = on;
  EndRun();
}

void DirectTyping::EndRun() {
  run_.clear();
  runText_.clear();
  parentheses_ = 0;
}

unsigned char DirectTyping::Character(const SystemKey& key) const {
  const Modifiers& m = key.modifiers;
  const unsigned char ch = UsCharFor(key.key, m.shift, m.capsLock);
  if (ch == 0) return 0;
  if (ch == ' ') return ch;  // a space, or with Shift the non-joiner
  const Layout& layout = LayoutOf(layout_);
  const bool types = layout.LetterKeyIndex(ch) != Layout::kNone || layout.BracketGlyph(ch) >= 0 ||
                     layout.PunctuationGlyph(ch) >= 0 || (ch >= '0' && ch <= '9');
  return types ? ch : 0;
}

bool IsToggleChord(const SystemKey& key) {
  const Modifiers& m = key.modifiers;
  return (key.key & 0xFF) == 'K' && m.ctrl && m.shift && !m.alt && !m.win;
}

KeyDecision DirectTyping::PassOn(const SystemKey& key, std::size_t unsent) {
  if (waiting_ == 0 && unsent == 0) {
    if (!key.up && !IsModifier(key.key & 0xFF)) EndRun();
    return KeyDecision::Pass;
  }
  // Keys taken before it are still to be typed: it waits for them.
  ++waiting_;
  return KeyDecision::Replay;
}

KeyDecision DirectTyping::Decide(const SystemKey& key, std::size_t unsent) {
  const VirtualKey k = key.key & 0xFF;
  if (key.injected) return KeyDecision::Pass;
  if (key.up) {
    // A key-up goes where its key-down went.
    if (typed_[k]) {
      typed_[k] = false;
      return KeyDecision::Swallow;
    }
    return PassOn(key, unsent);
  }
  typed_[k] = false;
  if (IsToggleChord(key)) {
    // Switched at once for the keys after it; the program switches in its turn.
    on_ = !on_;
    typed_[k] = true;
    ++waiting_;
    return KeyDecision::Toggle;
  }
  if (IsModifier(k) || !on_ || target_ != DirectTarget::Other) return PassOn(key, unsent);
  const Modifiers& m = key.modifiers;
  if (m.ctrl || m.alt || m.win) return PassOn(key, unsent);
  if (k == vk::Back) {
    // Backspace takes back what Quvex typed; with nothing typed in this run
    // it is the program's own.
    if (waiting_ == 0 && unsent == 0 && run_.empty()) return PassOn(key, unsent);
  } else if (Character(key) == 0) {
    return PassOn(key, unsent);
  }
  ++waiting_;
  typed_[k] = true;
  return KeyDecision::Type;
}

TypedInput DirectTyping::Type(const SystemKey& key, KeyDecision decision, KeyFocus focus) {
  if (waiting_ > 0) --waiting_;
  TypedInput out;
  switch (decision) {
    case KeyDecision::Pass:
    case KeyDecision::Swallow:
      return out;
    case KeyDecision::Toggle:
      EndRun();
      out.toggle = true;
      return out;
    case KeyDecision::Replay:
      if (!key.up && !IsModifier(key.key & 0xFF)) EndRun();
      out.replay.push_back(key);
      return out;
    case KeyDecision::Type:
      break;
  }
  if (key.up) return out;
  if (focus != KeyFocus::Same) {
    EndRun();
    if (focus == KeyFocus::Own) {
      // Quvex's own window came to the front before the key's turn (Ctrl+K):
      // its editor types the key.
      SystemKey up = key;
      up.up = true;
      out.replay = {key, up};
    }
    return out;
  }
  const bool back = (key.key & 0xFF) == vk::Back;
  const Modifiers& m = key.modifiers;
  const unsigned char ch = back ? 8 : Character(key);
  if (ch == 0) return out;
  const std::optional<GlyphEdit> edit =
      KeyEdit(LayoutOf(layout_), run_, {0, 0},
              {.ch = ch, .shift = ShiftState{.shift = m.shift, .alt = m.alt, .ctrl = m.ctrl}});
  if (!edit) {
    // Nothing of the run to take back: the program's own Backspace.
    if (back) out.backspaces = 1;
    return out;
  }
  // Only the part of the run from the key's edit to the first letter right
  // of it can read differently now: the letter ends the run of numbers and
  // signs the edit may have changed, and what lies beyond it is written
  // before it, unchanged. (A parenthesis may pair with one anywhere: then the
  // whole run is written again.)
  std::size_t anchor = edit->from + edit->count;
  while (anchor < run_.size() && !IsStrongRightToLeft(static_cast<Glyph>(run_[anchor]))) {
    ++anchor;
  }
  const bool local = anchor < run_.size() && parentheses_ == 0 &&
                     edit->bytes.find_first_of("()") == GlyphString::npos;
  const std::size_t oldEnd = local ? anchor + 1 : run_.size();
  oldTail_.clear();
  exporter_.AppendLineUtf16(std::string_view(run_).substr(0, oldEnd), oldTail_);
  ApplyEdit(run_, *edit);
  parentheses_ = static_cast<std::size_t>(
      std::count_if(run_.begin(), run_.end(), [](char c) { return c == '(' || c == ')'; }));
  const std::size_t newEnd = oldEnd - edit->count + edit->bytes.size();
  newTail_.clear();
  exporter_.AppendLineUtf16(std::string_view(run_).substr(0, newEnd), newTail_);
  const UnicodeEdit change = UnicodeEditBetween(oldTail_, newTail_);
  out.backspaces = change.erase;
  out.text = change.insert;
  runText_.resize(runText_.size() - std::min(runText_.size(), oldTail_.size()));
  runText_ += newTail_;
  return out;
}

}  // namespace quvex
