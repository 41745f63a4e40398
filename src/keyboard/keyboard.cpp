/*
 * Builds, lays out and drives the on-screen keyboard: RebuildKeys drops every key, creates the set
 * for the current mode, lays it out, and then applies the flat style and the disable/hide options.
 * Captions come from the variant's CaptionSet and are refreshed whenever Shift or Caps changes the
 * active layer. A click on a key reaches KeyClick, ShiftKeyClick or CapsKeyClick through the
 * handler stored in the key, which fires the events and sends messages to LinkedControl. Layout
 * runs only on a rebuild or when the panel's size changes.
 */
#include "keyboard/keyboard.h"

namespace quvex {
namespace {

constexpr std::string_view kSpaceLabel = "<SPACE>";
constexpr std::string_view kVirtualSpaceLabel = "<VIRTUAL SPACE>";

// Labels of the named special keys; whether they are bold depends on the variant.
Font SpecialKeyFont(bool bold) {
  Font f;
  f.name = "Tahoma";
  f.size = 8;
  f.bold = bold;
  return f;
}

// Character keys show their caption through this font.
Font CharacterKeyFont() {
  Font f;
  f.name = "Quvex Keys";
  f.size = 16;
  f.bold = true;
  return f;
}

// The caption is a one-character string holding the glyph's value cast to char; KeyClickSteps
// later sends that byte back out.
std::string GlyphCaption(Glyph g) { return std::string(1, static_cast<char>(g)); }

}  // namespace

void KeyButton::Click() {
  // A key without a handler, or one turned off by the options, does nothing.
  if (enabled && visible && onClick_) onClick_(*this);
}

TKeyboard::TKeyboard(const KeyboardVariant& variant) : variant_(variant) { RebuildKeys(); }

// Rebuilds even when the mode is unchanged, so pointers from Key() and the special-key getters no
// longer refer to live keys.
void TKeyboard::SetKeyboardMode(TKbMode mode) {
  mode_ = mode;
  RebuildKeys();
}

// Only restyles the existing keys; nothing is rebuilt or re-laid out.
void TKeyboard::SetFlatKeys(bool flat) {
  flatKeys_ = flat;
  ApplyOptions();
}

void TKeyboard::SetOptions(TOptions options) {
  options_ = options;
  ApplyOptions();
}

void TKeyboard::SetBounds(const Rect& bounds) {
  // A move that keeps the size just stores the new position: keys are placed relative to the
  // panel, so they need no layout.
  const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
  bounds_ = bounds;
  if (!resized) return;
  if (OnResize) OnResize(*this);
  LayoutKeys();
}

KeyButton* TKeyboard::Key(int row, int column) const {
  // Rows run from 1 to 5 and columns from 1 to 20; anything outside gives null, as does an empty
  // slot.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return nullptr;
  return keys_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].get();
}

void TKeyboard::ForEachKey(const std::function<void(KeyButton&)>& visit) const {
  for (const auto& row : keys_) {
    for (const auto& key : row) {
      if (key) visit(*key);
    }
  }
  // Specials go after the grid; modes that lack some of them leave those pointers null, and they
  // are skipped.
  for (const auto* special : {&tabKey_, &capsKey_, &leftShiftKey_, &rightShiftKey_, &enterKey_,
                              &backspaceKey_, &spaceKey_, &plusKey_}) {
    if (*special) visit(**special);
  }
}

std::unique_ptr<KeyButton> TKeyboard::NewKey(const std::function<void(KeyButton&)>& onClick) {
  auto key = std::make_unique<KeyButton>();
  key->onClick_ = onClick;
  return key;
}

std::unique_ptr<KeyButton> TKeyboard::NewSpecialKey(
    std::string_view label, const std::function<void(KeyButton&)>& onClick) {
  auto key = NewKey(onClick);
  key->caption = label;
  return key;
}

void TKeyboard::RebuildKeys() {
  // Every slot is cleared first, so a key the new mode doesn't build stays null.
  for (auto* special : {&tabKey_, &capsKey_, &leftShiftKey_, &rightShiftKey_, &enterKey_,
                        &backspaceKey_, &spaceKey_, &plusKey_}) {
    special->reset();
  }
  for (auto& row : keys_) {
    for (auto& key : row) key.reset();
  }
  switch (mode_) {
    case TKbMode::kbmCalculator:
      BuildCalculator();
      break;
    case TKbMode::kbmNumeric:
      BuildNumeric();
      break;
    default:
      BuildAlphaNumeric();
      break;
  }
  // The Build functions recreate the keys with default enabled/visible/flat, so the options have
  // to be applied again afterwards.
  ApplyOptions();
}

void TKeyboard::BuildAlphaNumeric() {
  const auto keyClick = [this](KeyButton& k) { KeyClick(k); };
  const auto shiftClick = [this](KeyButton& k) { ShiftKeyClick(k); };
  const Font labelFont = SpecialKeyFont(variant_.boldSpecialKeys);
  const struct {
    std::unique_ptr<KeyButton>* slot;
    std::string_view label;
    std::function<void(KeyButton&)> onClick;
  } specials[] = {
      {&tabKey_, "Tab", keyClick},
      {&capsKey_, "Caps", [this](KeyButton& k) { CapsKeyClick(k); }},
      {&leftShiftKey_, "Shift", shiftClick},
      {&rightShiftKey_, "Shift", shiftClick},
      {&enterKey_, "Enter", keyClick},
      {&backspaceKey_, "<---", keyClick},
      {&spaceKey_, kSpaceLabel, keyClick},
  };
  for (const auto& s : specials) {
    *s.slot = NewSpecialKey(s.label, s.onClick);
    (*s.slot)->font = labelFont;
    (*s.slot)->ownFont = true;
  }
  // Grid row 0 (Key row 1) exists only in function mode: Esc followed by F1 to F12.
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    for (std::size_t i = 0; i < 13; ++i) keys_[0][i] = NewKey(keyClick);
  }
  // These lengths match the CaptionSet arrays (13, 13, 11, 10), which UpdateCaptions indexes by
  // the same columns.
  const std::size_t rowLengths[4] = {13, 13, 11, 10};
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t i = 0; i < rowLengths[r]; ++i) {
      auto key = NewKey(keyClick);
      key->font = CharacterKeyFont();
      key->ownFont = true;
      keys_[r + 1][i] = std::move(key);
    }
  }
  LayoutKeys();
  // Called last, so every key already exists when captions are written.
  UpdateCaptions();
}

void TKeyboard::BuildCalculator() {
  const auto keyClick = [this](KeyButton& k) { KeyClick(k); };
  // Calculator captions are fixed at creation; UpdateCaptions returns early in this mode, and Tab,
  // Caps, Shift and Space stay null.
  enterKey_ = NewSpecialKey("Enter", keyClick);
  backspaceKey_ = NewSpecialKey("<---", keyClick);
  plusKey_ = NewSpecialKey("+", keyClick);
  const auto fill = [&](std::size_t row, const auto& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
      keys_[row][i] = NewSpecialKey(captions[i], keyClick);
    }
  };
  fill(0, kCalculatorRow1);
  fill(1, kCalculatorRow2);
  fill(2, kCalculatorRow3);
  fill(3, kCalculatorRow4);
  fill(4, kCalculatorRow5);
  LayoutKeys();
}

void TKeyboard::BuildNumeric() {
  const auto keyClick = [this](KeyButton& k) { KeyClick(k); };
  // Backspace is the only special key in numeric mode.
  backspaceKey_ = NewSpecialKey("<---", keyClick);
  const auto fill = [&](std::size_t row, const auto& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
      keys_[row][i] = NewSpecialKey(captions[i], keyClick);
    }
  };
  fill(0, kNumericRow1);
  fill(1, kNumericRow2);
  fill(2, kNumericRow3);
  fill(3, kNumericRow4);
  LayoutKeys();
}

void TKeyboard::UpdateCaptions() {
  if (mode_ != TKbMode::kbmAlphaNumeric && mode_ != TKbMode::kbmAlphaNumericFunction) return;
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    for (std::size_t i = 0; i < 13; ++i) {
      if (keys_[0][i]) keys_[0][i]->caption = kFunctionRow[i];
    }
  }
  // Uses the shifted layer when exactly one of Shift and Caps is on; with both on, the keys show
  // the normal layer.
  const CaptionSet& c = *variant_.captions;
  const bool shifted = Shifted();
  const auto apply = [&](std::size_t row, const auto& normal, const auto& shiftedRow) {
    for (std::size_t i = 0; i < normal.size(); ++i) {
      if (keys_[row][i]) keys_[row][i]->caption = GlyphCaption(shifted ? shiftedRow[i] : normal[i]);
    }
  };
  apply(1, c.numberRow, c.numberRowShifted);
  apply(2, c.topRow, c.topRowShifted);
  apply(3, c.homeRow, c.homeRowShifted);
  apply(4, c.bottomRow, c.bottomRowShifted);
  // Only the standard variant relabels Space; any caption still makes that key type a space.
  if (variant_.virtualSpaceLabel && spaceKey_) {
    spaceKey_->caption = shifted ? kVirtualSpaceLabel : kSpaceLabel;
  }
}

void TKeyboard::ApplyOptions() {
  // Flat style applies to every grid key, but enabled and visible change only on the special keys
  // listed below.
  for (auto& row : keys_) {
    for (auto& key : row) {
      if (key) key->flat = flatKeys_;
    }
  }
  using O = TOptionItems;
  const struct {
    KeyButton* key;
    O disable, hide;
  } specials[] = {
      {tabKey_.get(), O::DisableTab, O::HideTab},
      {capsKey_.get(), O::DisableCaps, O::HideCaps},
      {leftShiftKey_.get(), O::DisableLeftShift, O::HideLeftShift},
      {rightShiftKey_.get(), O::DisableRightShift, O::HideRightShift},
      {enterKey_.get(), O::DisableEnter, O::HideEnter},
      {backspaceKey_.get(), O::DisableBackspace, O::HideBackspace},
      {spaceKey_.get(), O::DisableSpace, O::HideSpace},
      {mode_ == TKbMode::kbmAlphaNumericFunction ? keys_[0][0].get() : nullptr, O::DisableEscape,
       O::HideEscape},
  };
  for (const auto& s : specials) {
    if (s.key == nullptr) continue;
    s.key->flat = flatKeys_;
    s.key->enabled = !options_.Has(s.disable);
    s.key->visible = !options_.Has(s.hide);
  }
  // Options have no entry for the plus key; only the flat style reaches it.
  if (plusKey_) plusKey_->flat = flatKeys_;
}

void TKeyboard::LayoutKeys() {
  switch (mode_) {
    case TKbMode::kbmCalculator:
      LayoutCalculator();
      break;
    case TKbMode::kbmNumeric:
      LayoutNumeric();
      break;
    default:
      LayoutAlphaNumeric();
      break;
  }
}

namespace {

struct Frame {
  int x0, t0, wi, hi;
};

Frame InnerFrame(const TKeyboard& kb) {
  // Each bevel that is not bvNone uses BevelWidth. With both bevels raised, BevelWidth 1,
  // BorderWidth 2 and a 300-wide panel: bevel 2, origin 4, wi 300 - 4 - 4 = 292.
  const int bevel = (kb.BevelInner != TBevelCut::bvNone ? kb.BevelWidth : 0) +
                    (kb.BevelOuter != TBevelCut::bvNone ? kb.BevelWidth : 0);
  const int origin = bevel + kb.BorderWidth;
  const Rect b = kb.Bounds();
  return {origin, origin, b.width - 2 * bevel - 2 * kb.BorderWidth,
          b.height - 2 * bevel - 2 * kb.BorderWidth};
}

void Place(KeyButton* key, int left, int top, int width, int height) {
  if (key != nullptr) key->bounds = {left, top, width, height};
}

}  // namespace

void TKeyboard::LayoutAlphaNumeric() {
  const Frame fr = InnerFrame(*this);
  const bool function = mode_ == TKbMode::kbmAlphaNumericFunction;
  // Integer forms of trunc(Hi / 6.2), trunc(Hi / 5), trunc(1.2 h), trunc(Wi / 14.5).
  const int h = function ? 5 * fr.hi / 31 : fr.hi / 5;
  // The function row is 1.2 key heights tall, so 6.2 h fills the height. With hi 310: h 50, f 60,
  // number row at t0 + 60. Without the function row, hi 250 gives h 50 and f 0.
  const int f = function ? 6 * h / 5 : 0;
  // Every alphanumeric row is 14.5 units wide, for example 2 + 11 + 1.5 on the home row. With wi
  // 290: u 20, u15 30, u25 50.
  const int u = 2 * fr.wi / 29;
  const int x0 = fr.x0;
  const int t0 = fr.t0;
  const int y0 = t0 + f;
  const int u15 = RoundHalfToEven(3 * u);
  const int u25 = RoundHalfToEven(5 * u);

  Place(Key(1, 1), x0, t0, u, h);
  // Esc stands alone, then half a unit of gap before F1 to F12. Outside function mode, Key(1, i)
  // is null and Place skips it.
  for (int i = 2; i <= 13; ++i) Place(Key(1, i), x0 + (i - 1) * u + u / 2, t0, u, h);
  for (int i = 1; i <= 13; ++i) Place(Key(2, i), x0 + (i - 1) * u, y0, u, h);
  Place(BackspaceKey(), x0 + 13 * u, y0, u15, h);
  Place(TabKey(), x0, y0 + h, u15, h);
  for (int i = 1; i <= 13; ++i) Place(Key(3, i), x0 + (i - 1) * u + u15, y0 + h, u, h);
  Place(CapsKey(), x0, y0 + 2 * h, 2 * u, h);
  for (int i = 1; i <= 11; ++i) Place(Key(4, i), x0 + (i - 1) * u + 2 * u, y0 + 2 * h, u, h);
  Place(EnterKey(), x0 + 13 * u, y0 + 2 * h, u15, h);
  Place(LeftShiftKey(), x0, y0 + 3 * h, u25, h);
  for (int i = 1; i <= 10; ++i) Place(Key(5, i), x0 + (i - 1) * u + u25, y0 + 3 * h, u, h);
  // 12.5 units is the left Shift (2.5) plus ten bottom keys, so the right Shift closes the row at
  // 14.5.
  Place(RightShiftKey(), x0 + RoundHalfToEven(25 * u), y0 + 3 * h, 2 * u, h);
  // Space starts at 3 units and is 8.5 units wide.
  Place(SpaceKey(), x0 + 3 * u, y0 + 4 * h, RoundHalfToEven(17 * u), h);
}

void TKeyboard::LayoutCalculator() {
  const Frame fr = InnerFrame(*this);
  // The calculator is a 4 by 5 grid of cells.
  const int h = fr.hi / 5;
  const int u = fr.wi / 4;
  const int x0 = fr.x0;
  const int t0 = fr.t0;
  for (int i = 1; i <= 2; ++i) Place(Key(1, i), x0 + (i - 1) * u, t0, u, h);
  Place(BackspaceKey(), x0 + 2 * u, t0, 2 * u, h);
  for (int i = 1; i <= 3; ++i) Place(Key(2, i), x0 + (i - 1) * u, t0 + h, u, h);
  // Plus spans rows 2 and 3 in column 4, below Backspace, which spans columns 3 and 4 of row 1.
  Place(PlusKey(), x0 + 3 * u, t0 + h, u, 2 * h);
  for (int i = 1; i <= 3; ++i) Place(Key(3, i), x0 + (i - 1) * u, t0 + 2 * h, u, h);
  for (int i = 1; i <= 4; ++i) Place(Key(4, i), x0 + (i - 1) * u, t0 + 3 * h, u, h);
  for (int i = 1; i <= 2; ++i) Place(Key(5, i), x0 + (i - 1) * u, t0 + 4 * h, u, h);
  // Enter spans columns 3 and 4 of the bottom row, beside 0 and the decimal point.
  Place(EnterKey(), x0 + 2 * u, t0 + 4 * h, 2 * u, h);
}

void TKeyboard::LayoutNumeric() {
  const Frame fr = InnerFrame(*this);
  const int h = fr.hi / 4;
  const int u = fr.wi / 3;
  const int x0 = fr.x0;
  const int t0 = fr.t0;
  for (int r = 1; r <= 3; ++r) {
    for (int i = 1; i <= 3; ++i) Place(Key(r, i), x0 + (i - 1) * u, t0 + (r - 1) * h, u, h);
  }
  for (int i = 1; i <= 2; ++i) Place(Key(4, i), x0 + (i - 1) * u, t0 + 3 * h, u, h);
  Place(BackspaceKey(), x0 + 2 * u, t0 + 3 * h, u, h);
}

void TKeyboard::DoBeep() {
  // Silent unless BeepOnKeyPressed is set and a Beep callback exists.
  if (BeepOnKeyPressed && Beep) Beep();
}

void TKeyboard::ShiftKeyClick(KeyButton& sender) {
  DoBeep();
  shiftOn_ = !shiftOn_;
  if (OnSpecialKey) {
    // The two Shift keys share one handler, so the sender's identity decides which one is
    // reported.
    OnSpecialKey(*this, &sender == leftShiftKey_.get() ? TSpecialKey::skLeftShift
                                                       : TSpecialKey::skRightShift);
  }
  if (OnShiftStateChange) OnShiftStateChange(*this, shiftOn_);
  UpdateCaptions();
}

void TKeyboard::CapsKeyClick(KeyButton& /*sender*/) {
  DoBeep();
  capsOn_ = !capsOn_;
  // Caps always clears Shift and reports Shift off, even when Shift was already off.
  shiftOn_ = false;
  if (OnSpecialKey) OnSpecialKey(*this, TSpecialKey::skCaps);
  if (OnCapsStateChange) OnCapsStateChange(*this, capsOn_);
  if (OnShiftStateChange) OnShiftStateChange(*this, false);
  UpdateCaptions();
}

void TKeyboard::KeyClick(KeyButton& sender) {
  // Shift is one-shot: the click releases it even when a handler fails, and
  // the error then goes on to the caller.
  struct ShiftRelease {
    TKeyboard& kb;
    bool failed = true;
    void Run() {
      // Calculator and numeric modes have no Shift key, so there is nothing to release.
      if (kb.mode_ == TKbMode::kbmCalculator || kb.mode_ == TKbMode::kbmNumeric) return;
      if (!kb.shiftOn_) return;
      kb.shiftOn_ = false;
      // Captions change before OnShiftStateChange runs, so the handler sees the unshifted layer.
      kb.UpdateCaptions();
      if (kb.OnShiftStateChange) kb.OnShiftStateChange(kb, false);
    }
  } release{*this};
  try {
    KeyClickSteps(sender);
  } catch (...) {
    try {
      release.Run();
    } catch (...) {
      // The first error is the one the caller sees.
    }
    // Rethrows the handler's original exception once Shift has been released.
    throw;
  }
  release.Run();
}

void TKeyboard::KeyClickSteps(KeyButton& sender) {
  DoBeep();
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    for (std::size_t k = 0; k < kFunctionRow.size(); ++k) {
      // The function keys are recognised by caption. Enum values from skEscape onward follow the
      // order of kFunctionRow, so "F3" at index 3 maps to skF3. These keys send no character.
      if (sender.caption != kFunctionRow[k]) continue;
      if (OnSpecialKey) {
        OnSpecialKey(*this, static_cast<TSpecialKey>(static_cast<std::size_t>(TSpecialKey::skEscape) + k));
      }
      return;
    }
  }
  const auto send = [this](unsigned message, std::uintptr_t code) {
    // Without a linked control, the events still fire but no message is sent.
    if (LinkedControl != nullptr) LinkedControl->Perform(message, code, 0);
  };
  if (&sender == tabKey_.get()) {
    if (OnSpecialKey) OnSpecialKey(*this, TSpecialKey::skTab);
    send(WM_CHAR_MSG, 9);
    return;
  }
  if (&sender == enterKey_.get()) {
    if (OnSpecialKey) OnSpecialKey(*this, TSpecialKey::skEnter);
    send(WM_CHAR_MSG, 13);
    return;
  }
  if (&sender == backspaceKey_.get()) {
    if (OnSpecialKey) OnSpecialKey(*this, TSpecialKey::skBackspace);
    // Backspace sends a key-down for VK_BACK and then the character 8; Tab and Enter send only
    // their characters.
    send(WM_KEYDOWN_MSG, VK_BACK_KEY);
    send(WM_CHAR_MSG, 8);
    return;
  }
  // A character key. The Space key's caption is a label: it delivers a space.
  std::uint8_t ch = 0x20;
  if (&sender != spaceKey_.get()) {
    // A key with an empty caption types nothing and fires no OnKey.
    if (sender.caption.empty()) return;
    ch = static_cast<std::uint8_t>(sender.caption[0]);
    const bool upper = CharCase == TEditCharCase::ecUpperCase ||
                       (CharCase == TEditCharCase::ecNormal && Shifted());
    if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
    if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  }
  // OnKey runs before the character reaches the linked control.
  if (OnKey) OnKey(*this, ch);
  send(WM_CHAR_MSG, ch);
}

}  // namespace quvex
