// The on-screen keyboard: a panel of push-button keys in one of four modes,
// with a one-shot Shift, a Caps state, options that disable or hide special
// keys, and events for clicked keys. Drawing belongs to the platform layer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "keyboard/caption_sets.h"
#include "textentry/font.h"

namespace quvex {

enum class TKbMode : std::uint8_t {
  kbmAlphaNumeric = 0,
  kbmAlphaNumericFunction = 1,
  kbmCalculator = 2,
  kbmNumeric = 3,
};

enum class TEditCharCase : std::uint8_t { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

enum class TOptionItems : std::uint8_t {
  DisableTab, DisableCaps, DisableLeftShift, DisableRightShift, DisableSpace, DisableEnter,
  DisableBackspace, DisableEscape, HideTab, HideCaps, HideLeftShift, HideRightShift, HideSpace,
  HideEnter, HideBackspace, HideEscape, BoldShiftIndicator,
};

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

enum class TSpecialKey : std::uint8_t {
  skTab = 0, skCaps, skLeftShift, skRightShift, skEnter, skBackspace, skEscape,
  skF1, skF2, skF3, skF4, skF5, skF6, skF7, skF8, skF9, skF10, skF11, skF12,
};

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

class TKeyboard;

// One key: a graphic push button with no window of its own.
class KeyButton {
 public:
  std::string caption;
  Font font;               // used when ownFont is set
  bool ownFont = false;    // otherwise the key follows the keyboard's font
  Rect bounds;
  bool enabled = true;
  bool visible = true;
  bool flat = false;       // flat (frame on hover) or raised

  // A user's click: ignored while disabled or hidden.
  void Click();

 private:
  friend class TKeyboard;
  std::function<void(KeyButton&)> onClick_;
};

// Where the clicked characters go: the control's message handler, called
// before the send returns.
class LinkedControlTarget {
 public:
  virtual ~LinkedControlTarget() = default;
  virtual void Perform(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

inline constexpr unsigned WM_KEYDOWN_MSG = 0x0100;
inline constexpr unsigned WM_CHAR_MSG = 0x0102;
inline constexpr std::uintptr_t VK_BACK_KEY = 0x08;

// The differences between the three keyboards.
struct KeyboardVariant {
  const CaptionSet* captions;
  bool boldSpecialKeys;     // Tahoma 8 bold labels
  bool virtualSpaceLabel;   // "<VIRTUAL SPACE>" on the shifted layer
};

class TKeyboard {
 public:
  using TKeyEvent = std::function<void(TKeyboard& sender, std::uint8_t ch)>;
  using TSpecialKeyEvent = std::function<void(TKeyboard& sender, TSpecialKey key)>;
  using TShiftStateChange = std::function<void(TKeyboard& sender, bool shiftOn)>;
  using TCapsStateChange = std::function<void(TKeyboard& sender, bool capsOn)>;

  TKeyboard() : TKeyboard(KeyboardVariant{&kStandardCaptions, false, true}) {}
  TKeyboard(const TKeyboard&) = delete;
  TKeyboard& operator=(const TKeyboard&) = delete;
  virtual ~TKeyboard() = default;

  // Published properties.
  TKbMode KeyboardMode() const { return mode_; }
  void SetKeyboardMode(TKbMode mode);  // always rebuilds
  TEditCharCase CharCase = TEditCharCase::ecNormal;
  std::uint32_t HighlightColor = 0;
  bool BeepOnKeyPressed = false;
  bool FlatKeys() const { return flatKeys_; }
  void SetFlatKeys(bool flat);
  LinkedControlTarget* LinkedControl = nullptr;
  TOptions Options() const { return options_; }
  void SetOptions(TOptions options);
  TKeyEvent OnKey;
  TSpecialKeyEvent OnSpecialKey;
  TShiftStateChange OnShiftStateChange;
  TCapsStateChange OnCapsStateChange;

  // The panel's own properties.
  Rect Bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);  // lays the keys out when the size changes
  void SetLeft(int v) { SetBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
  void SetTop(int v) { SetBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
  void SetWidth(int v) { SetBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
  void SetHeight(int v) { SetBounds({bounds_.left, bounds_.top, bounds_.width, v}); }
  TBevelCut BevelInner = TBevelCut::bvNone;
  TBevelCut BevelOuter = TBevelCut::bvNone;
  int BevelWidth = 1;
  int BorderWidth = 0;
  Font PanelFont;
  std::string Caption;
  std::string Hint;
  bool ShowHint = false;
  bool Visible = true;
  std::function<void(TKeyboard& sender)> OnResize;
  // The system's default beep, when BeepOnKeyPressed is set.
  std::function<void()> Beep;

  bool ShiftOn() const { return shiftOn_; }
  bool CapsOn() const { return capsOn_; }
  // The shifted layer shows when exactly one of Shift and Caps is on.
  bool Shifted() const { return shiftOn_ != capsOn_; }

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
  // Every existing key, for drawing.
  void ForEachKey(const std::function<void(KeyButton&)>& visit) const;

  const KeyboardVariant& Variant() const { return variant_; }

  void RebuildKeys();
  void UpdateCaptions();
  void ApplyOptions();

 protected:
  explicit TKeyboard(const KeyboardVariant& variant);

 private:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 20;

  std::unique_ptr<KeyButton> NewKey(const std::function<void(KeyButton&)>& onClick);
  std::unique_ptr<KeyButton> NewSpecialKey(std::string_view label,
                                           const std::function<void(KeyButton&)>& onClick);
  void BuildAlphaNumeric();
  void BuildCalculator();
  void BuildNumeric();
  void LayoutKeys();
  void LayoutAlphaNumeric();
  void LayoutCalculator();
  void LayoutNumeric();
  void ShiftKeyClick(KeyButton& sender);
  void CapsKeyClick(KeyButton& sender);
  void KeyClick(KeyButton& sender);
  void KeyClickSteps(KeyButton& sender);
  void DoBeep();

  KeyboardVariant variant_;
  TKbMode mode_ = TKbMode::kbmAlphaNumeric;
  bool flatKeys_ = false;
  TOptions options_;
  Rect bounds_;
  bool shiftOn_ = false;
  bool capsOn_ = false;
  std::array<std::array<std::unique_ptr<KeyButton>, kColumns>, kRows> keys_;
  std::unique_ptr<KeyButton> tabKey_, capsKey_, leftShiftKey_, rightShiftKey_, enterKey_,
      backspaceKey_, spaceKey_, plusKey_;
};

// The Ali K keyboard.
class TAliKKeyboard : public TKeyboard {
 public:
  TAliKKeyboard() : TKeyboard(KeyboardVariant{&kAliKCaptions, true, false}) {}
};

// The Kurdish Latin keyboard.
class TUniCodeKeyboard : public TKeyboard {
 public:
  TUniCodeKeyboard() : TKeyboard(KeyboardVariant{&kLatinCaptions, true, false}) {}
};

// x rounded to the nearest integer, ties to the even one, for x = n / 2.
constexpr int RoundHalfToEven(int twice) {
  const int floorHalf = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
  if (twice % 2 == 0) return floorHalf;
  return floorHalf % 2 == 0 ? floorHalf : floorHalf + 1;  // a tie: the even neighbour
}

}  // namespace quvex
