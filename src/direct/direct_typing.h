// Typing into other programs: the keys of the layout typed straight into the
// program that has the focus, as Unicode text.
//
// A low-level keyboard hook hears every key of the system. For each it asks
// `Takes` at once (the hook must not wait) whether Quvex takes the key: then
// the program with the focus never sees it, and `Type` later turns it into
// the input to send, in the order the keys came. Quvex keeps the run of text
// it typed since the run began, in glyphs, and types each key into it with
// the layout's engine; what it sends is the change of the run's Unicode
// export (Backspaces for what the change takes back, then the characters).
// Keys the layout does not type, and every chord with Ctrl, Alt or Win, pass
// and end the run; so does a click or a move of the focus.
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

class DirectTyping {
 public:
  explicit DirectTyping(LayoutKind layout, bool on = true) : layout_(layout), on_(on) {}

  bool On() const { return on_; }
  // Off, every key passes; a key taken before still goes up where it went down.
  void SetOn(bool on);
  DirectTarget Target() const { return target_; }
  // The focus moved: the run ends.
  void SetTarget(DirectTarget target);

  LayoutKind CurrentLayout() const { return layout_; }
  // Another layout: the run ends.
  void SetLayout(LayoutKind layout);
  // How the text sent writes its digits; the run ends.
  void SetDigits(DigitStyle digits);
  // A click, a move of the focus, a key that moves the caret: what comes
  // next starts a run of its own.
  void EndRun();

  // As the key happens: whether Quvex takes it. Cheap, never waits; it only
  // notes what later keys need to be decided.
  bool Takes(const SystemKey& key);
  // Later, in order, for each key taken: the input that types it.
  TypedInput Type(const SystemKey& key);

  // The run as the program with the focus holds it.
  const std::u16string& RunText() const { return runText_; }
  const GlyphString& RunGlyphs() const { return run_; }

 private:
  // The character the layout types for a key, or 0 for a key it does not type.
  unsigned char Character(const SystemKey& key) const;

  LayoutKind layout_;
  bool on_;
  DirectTarget target_ = DirectTarget::Other;
  GlyphString run_;         // the run in glyphs, typed at its logical end
  std::u16string runText_;  // its export: what the program holds of it
  std::size_t parentheses_ = 0;
  UnicodeExporter exporter_;
  std::u16string oldTail_, newTail_;
  // Keys taken and not typed yet: what Backspace may take back, and whether
  // a key passed on now would overtake them.
  std::size_t pendingKeys_ = 0;
  std::size_t pendingBackspaces_ = 0;
  std::bitset<256> down_;     // keys taken while down: their key-ups are Quvex's too
  std::bitset<256> replays_;  // keys passed on later: their key-ups too
};

}  // namespace quvex
