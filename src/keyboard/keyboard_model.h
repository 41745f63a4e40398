// The on-screen keyboard's model: push-button keys in one of four modes, with
// a one-shot Shift, a Caps state and options that disable or hide special
// keys. It says what a click does; the keyboard widget (ui/) carries it out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/font.h"
#include "base/geometry.h"
#include "keyboard/caption_sets.h"

namespace quvex {

enum class TKbMode : std::uint8_t {
  kbmAlphaNumeric = 0,
  kbmAlphaNumericFunction = 1,
  kbmCalculator = 2,
  kbmNumeric = 3,
};

enum class TEditCharCase : std::uint8_t { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

// clang-format off
enum class TOptionItems : std::uint8_t {
  DisableTab, DisableCaps, DisableLeftShift, DisableRightShift, DisableSpace, DisableEnter,
  DisableBackspace, DisableEscape, HideTab, HideCaps, HideLeftShift, HideRightShift, HideSpace,
  HideEnter, HideBackspace, HideEscape, BoldShiftIndicator,
};
// clang-format on

// A set of TOptionItems: bit n stands for member n.
class TOptions {
 public:
  constexpr TOptions() = default;
  constexpr TOptions(std::initializer_list<TOptionItems> items) {
    for (TOptionItems i : items) mask_ |= Bit(i);
  }
  static constexpr TOptions FromMask(std::uint32_t mask) {
    TOptions o;
    o.mask_ = mask;
    return o;
  }
  constexpr std::uint32_t Mask() const { return mask_; }
  constexpr bool Has(TOptionItems i) const { return (mask_ & Bit(i)) != 0; }
  constexpr bool operator==(const TOptions&) const = default;

 private:
  static constexpr std::uint32_t Bit(TOptionItems i) {
    return std::uint32_t{1} << static_cast<unsigned>(i);
  }
  std::uint32_t mask_ = 0;
};

// clang-format off
enum class TSpecialKey : std::uint8_t {
  skTab = 0, skCaps, skLeftShift, skRightShift, skEnter, skBackspace, skEscape,
  skF1, skF2, skF3, skF4, skF5, skF6, skF7, skF8, skF9, skF10, skF11, skF12,
};
// clang-format on

class KeyboardModel;

// One key: a graphic push button with no window of its own.
class KeyButton {
 public:
  std::string caption;
  Font font;                  // used when ownFont is set
  bool ownFont = false;       // otherwise the key follows the keyboard's font
  bool glyphCaption = false;  // the caption is a glyph code of the companion fonts
  Rect bounds;
  bool enabled = true;
  bool visible = true;
  bool flat = false;  // flat (frame on hover) or raised

  // A user's click: ignored while disabled or hidden.
  void Click();

 private:
  friend class KeyboardModel;
  KeyboardModel* keyboard_ = nullptr;
};

// What a click on a key does, as the keyboard's owner carries it out.
enum class KeyRole : std::uint8_t {
  None,       // a key without a caption does nothing
  Character,  // sends `ch` (a letter key, or Space)
  Tab,
  Enter,
  Backspace,
  Function,  // Esc and F1..F12 of the function row: reported only
  Shift,     // toggles the one-shot Shift
  Caps,      // toggles Caps; Shift goes off
};

struct KeyAction {
  KeyRole role = KeyRole::Character;
  std::uint8_t ch = 0;                       // the character sent, if any
  TSpecialKey special = TSpecialKey::skTab;  // the special key reported
};

// The differences between the three keyboards.
struct KeyboardVariant {
  const CaptionSet* captions;
  bool boldSpecialKeys;    // Tahoma 8 bold labels
  bool virtualSpaceLabel;  // "<VIRTUAL SPACE>" on the shifted layer
};

// The on-screen keyboard without a screen: its keys in one of four modes,
// their places, their captions, and the Shift and Caps states.
class KeyboardModel {
 public:
  explicit KeyboardModel(const KeyboardVariant& variant);
  KeyboardModel(const KeyboardModel&) = delete;
  KeyboardModel& operator=(const KeyboardModel&) = delete;
  virtual ~KeyboardModel() = default;

  TKbMode KeyboardMode() const { return mode_; }
  void SetKeyboardMode(TKbMode mode);  // always rebuilds
  TEditCharCase CharCase = TEditCharCase::ecNormal;
  bool FlatKeys() const { return flatKeys_; }
  void SetFlatKeys(bool flat);
  TOptions Options() const { return options_; }
  void SetOptions(TOptions options);

  // Places the keys in the inner frame of the panel.
  void Arrange(const Rect& frame);

  bool ShiftOn() const { return shiftOn_; }
  bool CapsOn() const { return capsOn_; }
  // The shifted layer shows when exactly one of Shift and Caps is on.
  bool Shifted() const { return shiftOn_ != capsOn_; }
  void ToggleShift() { shiftOn_ = !shiftOn_; }
  void ToggleCaps() {
    capsOn_ = !capsOn_;
    shiftOn_ = false;
  }
  // Shift is one-shot: a key click lets it go. True when it was on.
  bool ReleaseShift();

  // What a click on the key does in the present state.
  KeyAction ActionOf(const KeyButton& key) const;

  // Keys[row][column], both from 1; empty slots are null.
  KeyButton* Key(int row, int column) const;
  KeyButton* TabKey() const { return tabKey_.get(); }
  KeyButton* CapsKey() const { return capsKey_.get(); }
  KeyButton* LeftShiftKey() const { return leftShiftKey_.get(); }
  KeyButton* RightShiftKey() const { return rightShiftKey_.get(); }
  KeyButton* EnterKey() const { return enterKey_.get(); }
  KeyButton* BackspaceKey() const { return backspaceKey_.get(); }
  KeyButton* SpaceKey() const { return spaceKey_.get(); }
  KeyButton* PlusKey() const { return plusKey_.get(); }
  // Every existing key, for drawing and hit-testing.
  void ForEachKey(const std::function<void(KeyButton&)>& visit) const;
  // The key at a point of the panel, or null.
  KeyButton* KeyAt(int x, int y) const;

  const KeyboardVariant& Variant() const { return variant_; }

  void RebuildKeys();
  void UpdateCaptions();
  void ApplyOptions();

 protected:
  // A click on one of the keys (they call it).
  virtual void KeyClicked(KeyButton& key) = 0;

 private:
  friend class KeyButton;
  static constexpr int kRows = 5;
  static constexpr int kColumns = 20;

  std::unique_ptr<KeyButton> NewKey();
  std::unique_ptr<KeyButton> NewSpecialKey(std::string_view label);
  void BuildAlphaNumeric();
  void BuildCalculator();
  void BuildNumeric();
  void LayoutKeys();
  void LayoutAlphaNumeric();
  void LayoutCalculator();
  void LayoutNumeric();

  KeyboardVariant variant_;
  TKbMode mode_ = TKbMode::kbmAlphaNumeric;
  bool flatKeys_ = false;
  TOptions options_;
  Rect frame_;
  bool shiftOn_ = false;
  bool capsOn_ = false;
  std::array<std::array<std::unique_ptr<KeyButton>, kColumns>, kRows> keys_;
  std::unique_ptr<KeyButton> tabKey_, capsKey_, leftShiftKey_, rightShiftKey_, enterKey_,
      backspaceKey_, spaceKey_, plusKey_;
};

// x rounded to the nearest integer, ties to the even one, for x = n / 2.
constexpr int RoundHalfToEven(int twice) {
  const int floorHalf = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
  if (twice % 2 == 0) return floorHalf;
  return floorHalf % 2 == 0 ? floorHalf : floorHalf + 1;  // a tie: the even neighbour
}

}  // namespace quvex
