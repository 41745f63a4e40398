// Typing into other programs: the keys of the layout typed straight into the
// program that has the focus, as Unicode text.
//
// A low-level keyboard hook hears every key of the system. For each it asks
// `Decide` at once (the hook must not wait) what becomes of the key: it
// passes to the program with the focus, or Quvex takes it, and `Type` later,
// in the order the keys came, turns it into the input to send. Quvex keeps
// the run of text it typed since the run began, in glyphs, and types each key
// into it with the layout's engine; what it sends is the change of the run's
// Unicode export (Backspaces for what the change takes back, then the
// characters). Keys the layout does not type, and every chord with Ctrl, Alt
// or Win, pass and end the run; so does a click or a move of the focus.
//
// While keys taken wait to be typed, every key after them waits too, the
// modifiers among them, and is passed on in its turn: nothing overtakes a key
// and no chord is parted from its modifiers.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/keys.h"
#include "base/system_input.h"
#include "textentry/glyph_encoding.h"
#include "textentry/layout.h"
#include "unicode/convert.h"

namespace quvex {

// What has the focus, as far as typing into it goes.
enum class DirectTarget : std::uint8_t {
  Other,     // another program: Quvex types into it
  Own,       // a window of Quvex's own: its editors work as always
  Excluded,  // a program the user asked Quvex to leave alone
  Refused,   // a program that refuses Quvex's input (it runs as administrator)
};

// The chord that switches typing into other programs, anywhere.
bool IsToggleChord(const SystemKey& key);

class DirectTyping {
 public:
  explicit DirectTyping(LayoutKind layout, bool on = true) : layout_(layout), on_(on) {}

  // Whether keys are typed: as the keys come (the toggle chord switches it
  // at once for the keys after it).
  bool On() const { return on_; }
  // The run ends.
  void SetOn(bool on);
  DirectTarget Target() const { return target_; }
  // What has the focus now, for the keys to come; the run ends in its turn
  // (EndRun, when the move's turn comes among the keys).
  void SetTarget(DirectTarget target) { target_ = target; }

  LayoutKind CurrentLayout() const { return layout_; }
  // Another layout: the run ends.
  void SetLayout(LayoutKind layout);
  // How the text sent writes its digits; the run ends.
  void SetDigits(DigitStyle digits);
  // A click, a move of the focus, a key that moves the caret: what comes
  // next starts a run of its own.
  void EndRun();

  // As the key happens: what becomes of it. Cheap, never waits. `unsent`:
  // input typed and not yet in the system's queue, which a key passed on at
  // once would overtake too.
  KeyDecision Decide(const SystemKey& key, std::size_t unsent = 0);
  // Later, in order, for each key not passed or swallowed: the input that
  // types it. A key typed for a window that has lost the focus is dropped
  // with the run; one whose window is now Quvex's own goes there as a key.
  TypedInput Type(const SystemKey& key, KeyDecision decision, KeyFocus focus = KeyFocus::Same);
  // Keys taken and not typed yet.
  std::size_t Waiting() const { return waiting_; }

  // The run as the program with the focus holds it.
  const std::u16string& RunText() const { return runText_; }
  const GlyphString& RunGlyphs() const { return run_; }

 private:
  // The character the layout types for a key, or 0 for a key it does not type.
  unsigned char Character(const SystemKey& key) const;
  // A key Quvex does not type: now, or after the keys waiting.
  KeyDecision PassOn(const SystemKey& key, std::size_t unsent);

  LayoutKind layout_;
  bool on_;
  DirectTarget target_ = DirectTarget::Other;
  GlyphString run_;         // the run in glyphs, typed at its logical end
  std::u16string runText_;  // its export: what the program holds of it
  std::size_t parentheses_ = 0;
  UnicodeExporter exporter_;
  std::u16string oldTail_, newTail_;
  std::size_t waiting_ = 0;  // keys taken and not typed yet
  std::bitset<256> typed_;   // keys whose key-down Quvex took for itself: their key-ups too
};

}  // namespace quvex
