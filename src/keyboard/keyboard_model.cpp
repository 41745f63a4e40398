/*
 * Builds the keys of an on-screen keyboard for one of four modes, places them in a frame and
 * decides what a click on each key means. RebuildKeys is the single path to a new key set: it
 * drops every key, runs the mode's Build step, then ApplyOptions. Each Build step creates the
 * keys, lays them out in the current frame and, for the letter modes, sets their captions. Arrange
 * only moves the keys, and SetFlatKeys and SetOptions only restyle them. Each key holds a pointer
 * back to the model, through which Click reaches the pure virtual KeyClicked.
 */
#include "keyboard/keyboard_model.h"

namespace quvex {
namespace {

// UpdateCaptions swaps the Space key between these two labels, and only when the variant asks for
// a virtual-space label.
constexpr std::string_view kSpaceLabel = "<SPACE>";
constexpr std::string_view kVirtualSpaceLabel = "<VIRTUAL SPACE>";

Font SpecialKeyFont(bool bold) {
  Font f;
  f.name = "Tahoma";
  f.size = 8;
  f.bold = bold;
  return f;
}

// Character keys show glyph codes, and this font is what gives those codes their look.
Font CharacterKeyFont() {
  Font f;
  f.name = "Quvex Keys";
  f.size = 16;
  f.bold = true;
  return f;
}

// The caption is a single byte holding the glyph code; ActionOf later reads this same byte back as
// the character sent.
std::string GlyphCaption(Glyph g) {
  return std::string(1, static_cast<char>(g));
}

}  // namespace

// A key not made by NewKey has no owner, so its clicks are dropped.
void KeyButton::Click() {
  if (enabled && visible && keyboard_ != nullptr) keyboard_->KeyClicked(*this);
}

// Keys are built before Arrange has set a frame, so their bounds come from whatever frame_ holds
// until Arrange runs.
KeyboardModel::KeyboardModel(const KeyboardVariant& variant) : variant_(variant) {
  RebuildKeys();
}

// Rebuilds even when the mode is unchanged; the Shift and Caps states are kept.
void KeyboardModel::SetKeyboardMode(TKbMode mode) {
  mode_ = mode;
  RebuildKeys();
}

void KeyboardModel::SetFlatKeys(bool flat) {
  flatKeys_ = flat;
  ApplyOptions();
}

void KeyboardModel::SetOptions(TOptions options) {
  options_ = options;
  ApplyOptions();
}

void KeyboardModel::Arrange(const Rect& frame) {
  frame_ = frame;
  LayoutKeys();
}

// Rows 1..5 and columns 1..20 map onto keys_[row-1][column-1]. Out of range gives null instead of
// indexing past the array, and an unbuilt slot is null too, so the layout code can call Place on
// slots a mode never fills.
KeyButton* KeyboardModel::Key(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return nullptr;
  return keys_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].get();
}

void KeyboardModel::ForEachKey(const std::function<void(KeyButton&)>& visit) const {
  for (const auto& row : keys_) {
    for (const auto& key : row) {
      if (key) visit(*key);
    }
  }
  for (const auto* special : {&tabKey_, &capsKey_, &leftShiftKey_, &rightShiftKey_, &enterKey_,
                              &backspaceKey_, &spaceKey_, &plusKey_}) {
    if (*special) visit(**special);
  }
}

// Every visible key is tested and the last hit wins, so where bounds overlap a special key beats a
// grid key. Disabled keys still count as hits.
KeyButton* KeyboardModel::KeyAt(int x, int y) const {
  KeyButton* hit = nullptr;
  ForEachKey([&](KeyButton& k) {
    if (k.visible && k.bounds.Contains(x, y)) hit = &k;
  });
  return hit;
}

std::unique_ptr<KeyButton> KeyboardModel::NewKey() {
  auto key = std::make_unique<KeyButton>();
  key->keyboard_ = this;
  return key;
}

std::unique_ptr<KeyButton> KeyboardModel::NewSpecialKey(std::string_view label) {
  auto key = NewKey();
  key->caption = label;
  return key;
}

// Each Build step fills only its own slots, so clearing first stops keys of the previous mode from
// lingering. ApplyOptions runs last because freshly built keys carry default enabled, visible and
// flat values.
void KeyboardModel::RebuildKeys() {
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
  ApplyOptions();
}

void KeyboardModel::BuildAlphaNumeric() {
  const Font labelFont = SpecialKeyFont(variant_.boldSpecialKeys);
  const struct {
    std::unique_ptr<KeyButton>* slot;
    std::string_view label;
  } specials[] = {
      {&tabKey_, "Tab"},          {&capsKey_, "Caps"},   {&leftShiftKey_, "Shift"},
      {&rightShiftKey_, "Shift"}, {&enterKey_, "Enter"}, {&backspaceKey_, "<---"},
      {&spaceKey_, kSpaceLabel},
  };
  for (const auto& s : specials) {
    *s.slot = NewSpecialKey(s.label);
    (*s.slot)->font = labelFont;
    (*s.slot)->ownFont = true;
  }
  // Only the function mode gets the 13-key top row, and these keys have no font of their own. In
  // plain alphanumeric mode row 1 stays empty and its Place calls do nothing.
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    for (std::size_t i = 0; i < 13; ++i) keys_[0][i] = NewKey();
  }
  // These are the lengths of keys_[1]..keys_[4] and must match LayoutAlphaNumeric: number row 13,
  // top row 13, home row 11, bottom row 10.
  const std::size_t rowLengths[4] = {13, 13, 11, 10};
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t i = 0; i < rowLengths[r]; ++i) {
      auto key = NewKey();
      key->font = CharacterKeyFont();
      key->ownFont = true;
      key->glyphCaption = true;
      keys_[r + 1][i] = std::move(key);
    }
  }
  LayoutKeys();
  UpdateCaptions();
}

// Enter, Backspace and the double-height plus key sit outside the grid. Each grid row gets as many
// keys as its caption list has entries. These captions never change afterwards.
void KeyboardModel::BuildCalculator() {
  enterKey_ = NewSpecialKey("Enter");
  backspaceKey_ = NewSpecialKey("<---");
  plusKey_ = NewSpecialKey("+");
  const auto fill = [&](std::size_t row, const auto& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) keys_[row][i] = NewSpecialKey(captions[i]);
  };
  fill(0, kCalculatorRow1);
  fill(1, kCalculatorRow2);
  fill(2, kCalculatorRow3);
  fill(3, kCalculatorRow4);
  fill(4, kCalculatorRow5);
  LayoutKeys();
}

// Backspace is the only special key here; LayoutNumeric puts it in the third place of row 4.
void KeyboardModel::BuildNumeric() {
  backspaceKey_ = NewSpecialKey("<---");
  const auto fill = [&](std::size_t row, const auto& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) keys_[row][i] = NewSpecialKey(captions[i]);
  };
  fill(0, kNumericRow1);
  fill(1, kNumericRow2);
  fill(2, kNumericRow3);
  fill(3, kNumericRow4);
  LayoutKeys();
}

void KeyboardModel::UpdateCaptions() {
  if (mode_ != TKbMode::kbmAlphaNumeric && mode_ != TKbMode::kbmAlphaNumericFunction) return;
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    // Function-row captions ignore Shift, and ActionOf recognises these keys by exactly these
    // captions.
    for (std::size_t i = 0; i < 13; ++i) {
      if (keys_[0][i]) keys_[0][i]->caption = kFunctionRow[i];
    }
  }
  const CaptionSet& c = *variant_.captions;
  // With Caps on, Shift brings back the normal layer, because only one of the two may be on for
  // the shifted layer to show.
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
  if (variant_.virtualSpaceLabel && spaceKey_) {
    spaceKey_->caption = shifted ? kVirtualSpaceLabel : kSpaceLabel;
  }
}

// Grid keys only get the flat style here; apart from the Escape slot below, their enabled and
// visible flags are left as built.
void KeyboardModel::ApplyOptions() {
  for (auto& row : keys_) {
    for (auto& key : row) {
      if (key) key->flat = flatKeys_;
    }
  }
  using O = TOptionItems;
  // Each special key is paired with its Disable and Hide options. keys_[0][0] stands for Escape
  // only in the function mode, so the Escape options never touch the first calculator or keypad
  // key.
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
  // Both flags are recomputed from options_ on every call, so clearing an option turns the key
  // back on. Null entries are keys this mode never built.
  for (const auto& s : specials) {
    if (s.key == nullptr) continue;
    s.key->flat = flatKeys_;
    s.key->enabled = !options_.Has(s.disable);
    s.key->visible = !options_.Has(s.hide);
  }
  // The plus key has no option of its own; only its style follows flatKeys_.
  if (plusKey_) plusKey_->flat = flatKeys_;
}

void KeyboardModel::LayoutKeys() {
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

void Place(KeyButton* key, int left, int top, int width, int height) {
  if (key != nullptr) key->bounds = {left, top, width, height};
}

}  // namespace

// Worked example for a 643×222 frame, not in function mode: h=44, u=1286/29=44, u15=66, u25=110.
// Every row spans 14.5u=638, and Right Shift starts at 550 (12.5u) with a width of 88.
void KeyboardModel::LayoutAlphaNumeric() {
  const Frame fr{frame_.left, frame_.top, frame_.width, frame_.height};
  const bool function = mode_ == TKbMode::kbmAlphaNumericFunction;
  // Integer forms of trunc(Hi / 6.2), trunc(Hi / 5), trunc(1.2 h), trunc(Wi / 14.5).
  const int h = function ? 5 * fr.hi / 31 : fr.hi / 5;
  // For Hi=222 in function mode: h=1110/31=35 and f=42, so the function row is 1.2 rows tall and
  // the rows below start at t0+42.
  const int f = function ? 6 * h / 5 : 0;
  const int u = 2 * fr.wi / 29;
  const int x0 = fr.x0;
  const int t0 = fr.t0;
  const int y0 = t0 + f;
  // These are 1.5u and 2.5u with halves rounded to even. u=45 gives 135/2=67.5, which becomes 68,
  // and 225/2=112.5, which becomes 112.
  const int u15 = RoundHalfToEven(3 * u);
  const int u25 = RoundHalfToEven(5 * u);

  Place(Key(1, 1), x0, t0, u, h);
  // Keys 2..13 of the function row sit half a unit further right, leaving a gap after the first
  // key.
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
  Place(RightShiftKey(), x0 + RoundHalfToEven(25 * u), y0 + 3 * h, 2 * u, h);
  // Space starts at 3u and is 8.5u wide (374 when u=44).
  Place(SpaceKey(), x0 + 3 * u, y0 + 4 * h, RoundHalfToEven(17 * u), h);
}

// The grid is four columns by five rows. The plus key fills column 4 across rows 2 and 3, so those
// rows hold three grid keys each, while Backspace and Enter each take two columns.
void KeyboardModel::LayoutCalculator() {
  const Frame fr{frame_.left, frame_.top, frame_.width, frame_.height};
  const int h = fr.hi / 5;
  const int u = fr.wi / 4;
  const int x0 = fr.x0;
  const int t0 = fr.t0;
  for (int i = 1; i <= 2; ++i) Place(Key(1, i), x0 + (i - 1) * u, t0, u, h);
  Place(BackspaceKey(), x0 + 2 * u, t0, 2 * u, h);
  for (int i = 1; i <= 3; ++i) Place(Key(2, i), x0 + (i - 1) * u, t0 + h, u, h);
  Place(PlusKey(), x0 + 3 * u, t0 + h, u, 2 * h);
  for (int i = 1; i <= 3; ++i) Place(Key(3, i), x0 + (i - 1) * u, t0 + 2 * h, u, h);
  for (int i = 1; i <= 4; ++i) Place(Key(4, i), x0 + (i - 1) * u, t0 + 3 * h, u, h);
  for (int i = 1; i <= 2; ++i) Place(Key(5, i), x0 + (i - 1) * u, t0 + 4 * h, u, h);
  Place(EnterKey(), x0 + 2 * u, t0 + 4 * h, 2 * u, h);
}

void KeyboardModel::LayoutNumeric() {
  const Frame fr{frame_.left, frame_.top, frame_.width, frame_.height};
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

// In calculator and numeric modes, or when Shift is already off, this returns false and leaves
// shiftOn_ untouched.
bool KeyboardModel::ReleaseShift() {
  if (mode_ == TKbMode::kbmCalculator || mode_ == TKbMode::kbmNumeric || !shiftOn_) return false;
  shiftOn_ = false;
  return true;
}

// Order matters. Shift and Caps are matched by identity first, then the function row by caption
// (function mode only), then Tab, Enter and Backspace with codes 9, 13 and 8.
KeyAction KeyboardModel::ActionOf(const KeyButton& key) const {
  if (&key == leftShiftKey_.get()) return {KeyRole::Shift, 0, TSpecialKey::skLeftShift};
  if (&key == rightShiftKey_.get()) return {KeyRole::Shift, 0, TSpecialKey::skRightShift};
  if (&key == capsKey_.get()) return {KeyRole::Caps, 0, TSpecialKey::skCaps};
  if (mode_ == TKbMode::kbmAlphaNumericFunction) {
    for (std::size_t k = 0; k < kFunctionRow.size(); ++k) {
      if (key.caption != kFunctionRow[k]) continue;
      // Index k in kFunctionRow maps to skEscape + k: k=0 gives skEscape, k=1 gives skF1, k=12
      // gives skF12.
      const auto special =
          static_cast<TSpecialKey>(static_cast<std::size_t>(TSpecialKey::skEscape) + k);
      return {KeyRole::Function, 0, special};
    }
  }
  if (&key == tabKey_.get()) return {KeyRole::Tab, 9, TSpecialKey::skTab};
  if (&key == enterKey_.get()) return {KeyRole::Enter, 13, TSpecialKey::skEnter};
  if (&key == backspaceKey_.get()) return {KeyRole::Backspace, 8, TSpecialKey::skBackspace};
  // A character key. The Space key's caption is a label: it delivers a space.
  if (&key == spaceKey_.get()) return {KeyRole::Character, 0x20, TSpecialKey::skTab};
  // skTab only fills the special field in results that report no special key.
  if (key.caption.empty()) return {KeyRole::None, 0, TSpecialKey::skTab};
  auto ch = static_cast<std::uint8_t>(key.caption[0]);
  // ecUpperCase always gives upper case, ecLowerCase always lower, and ecNormal follows Shifted().
  // Only ASCII letters change: with Shifted() true a caption "q" sends 'Q', while the calculator's
  // "+" sends '+'.
  const bool upper =
      CharCase == TEditCharCase::ecUpperCase || (CharCase == TEditCharCase::ecNormal && Shifted());
  if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
  if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  return {KeyRole::Character, ch, TSpecialKey::skTab};
}

}  // namespace quvex
