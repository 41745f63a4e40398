/*
 * Checks the on-screen keyboard controls: where their keys are placed for a given size and mode,
 * what a click on each key sends to the event handlers and to a linked control, how Shift and Caps
 * change the layer the captions show, and how options and flat keys act on the keys. Recorder
 * hooks all four handlers into one log in arrival order, and at each shift event it reads the
 * caption of row 3, key 1, so a test can see whether the handlers ran before or after the captions
 * changed. Linked stands for the control being typed into and records its key-downs and
 * characters.
 */
#include "ui/keyboard_control.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quvex {
namespace {

using ui::TAliKKeyboard;
using ui::TKeyboard;
using ui::TUniCodeKeyboard;

// Records the events in the order they arrive, with the captions of the
// moment.
struct Recorder {
  std::vector<std::string> log;
  void Attach(TKeyboard& kb) {
    kb.OnKey = [this](TKeyboard&, std::uint8_t ch) { log.push_back("key " + std::to_string(ch)); };
    kb.OnSpecialKey = [this](TKeyboard&, TSpecialKey k) {
      log.push_back("special " + std::to_string(static_cast<int>(k)));
    };
    // The caption is read while the event is raised, so the log shows whether the keys had
    // switched layers yet.
    kb.OnShiftStateChange = [this](TKeyboard& sender, bool on) {
      log.push_back(std::string("shift ") + (on ? "on" : "off") + " q=" +
                    std::to_string(static_cast<unsigned char>(sender.Key(3, 1)->caption[0])));
    };
    kb.OnCapsStateChange = [this](TKeyboard&, bool on) {
      log.push_back(std::string("caps ") + (on ? "on" : "off"));
    };
  }
};

// The control the keyboard types into: its key-down and character steps.
struct Linked : ui::Control {
  // Made without an owner form, because it is only set as a keyboard's LinkedControl.
  Linked() : ui::Control(nullptr, "Linked") {}
  ui::ControlKind Kind() const override { return ui::ControlKind::Hidden; }
  std::vector<std::pair<std::string, int>> sent;
  bool KeyDown(VirtualKey key, ShiftState) override {
    sent.emplace_back("down", key);
    return true;
  }
  void KeyChar(std::uint8_t ch, ShiftState /*shift*/) override { sent.emplace_back("char", ch); }
};

// Returns the first caption byte as unsigned, so that codes above 0x7F compare as plain numbers
// such as 0x83.
unsigned char Caption(const KeyButton* key) {
  return static_cast<unsigned char>(key->caption[0]);
}

TEST(KeyboardLayout, AlphaNumeric643x222) {
  TKeyboard kb;
  kb.SetBounds({0, 0, 643, 222});
  // One unit u is 44 pixels here, and every offset is a multiple of it: key 13 of row 2 starts at
  // 12u = 528, Backspace at 13u and 1.5u = 66 wide, Caps is 2u and left Shift 2.5u wide, right
  // Shift starts at 12.5u = 550, and Space starts at 3u = 132 and is 8.5u = 374 wide.
  EXPECT_EQ(kb.Key(2, 1)->bounds, (Rect{0, 0, 44, 44}));
  EXPECT_EQ(kb.Key(2, 13)->bounds, (Rect{528, 0, 44, 44}));
  EXPECT_EQ(kb.BackspaceKey()->bounds, (Rect{572, 0, 66, 44}));
  EXPECT_EQ(kb.TabKey()->bounds, (Rect{0, 44, 66, 44}));
  EXPECT_EQ(kb.Key(3, 1)->bounds, (Rect{66, 44, 44, 44}));
  EXPECT_EQ(kb.CapsKey()->bounds, (Rect{0, 88, 88, 44}));
  EXPECT_EQ(kb.Key(4, 1)->bounds, (Rect{88, 88, 44, 44}));
  EXPECT_EQ(kb.EnterKey()->bounds, (Rect{572, 88, 66, 44}));
  EXPECT_EQ(kb.LeftShiftKey()->bounds, (Rect{0, 132, 110, 44}));
  EXPECT_EQ(kb.Key(5, 1)->bounds, (Rect{110, 132, 44, 44}));
  EXPECT_EQ(kb.RightShiftKey()->bounds, (Rect{550, 132, 88, 44}));
  EXPECT_EQ(kb.SpaceKey()->bounds, (Rect{132, 176, 374, 44}));
  EXPECT_EQ(kb.Key(1, 1), nullptr) << "no function row in this mode";
  // Every row is 14.5 units wide: 5 pixels stay free at the right.
  EXPECT_EQ(643 - (kb.BackspaceKey()->bounds.left + kb.BackspaceKey()->bounds.width), 5);
}

TEST(KeyboardLayout, HalfUnitsRoundToEven) {
  // u = 45: 1.5u = 67.5 -> 68, 2.5u = 112.5 -> 112, 12.5u = 562.5 -> 562, 8.5u = 382.5 -> 382.
  // u = 43: 64.5 -> 64, 107.5 -> 108, 537.5 -> 538, 365.5 -> 366.
  struct Case {
    int width, u, u15, u25, u125, u85;
  };
  for (const Case& c : {Case{653, 45, 68, 112, 562, 382}, Case{624, 43, 64, 108, 538, 366}}) {
    TKeyboard kb;
    kb.SetBounds({0, 0, c.width, 222});
    EXPECT_EQ(kb.Key(2, 1)->bounds.width, c.u) << c.width;
    EXPECT_EQ(kb.TabKey()->bounds.width, c.u15);
    EXPECT_EQ(kb.LeftShiftKey()->bounds.width, c.u25);
    EXPECT_EQ(kb.RightShiftKey()->bounds.left, c.u125);
    EXPECT_EQ(kb.SpaceKey()->bounds.width, c.u85);
  }
  EXPECT_EQ(RoundHalfToEven(-3), -2);
  EXPECT_EQ(RoundHalfToEven(-5), -2);
}

TEST(KeyboardLayout, FunctionModeAndBevels) {
  TKeyboard kb;
  kb.SetKeyboardMode(TKbMode::kbmAlphaNumericFunction);
  kb.SetBounds({0, 0, 643, 222});
  // In function mode the function row is 35 high and row 2 starts at 42. F1 starts at 66 = 1.5u,
  // which leaves half a unit free after Esc.
  EXPECT_EQ(kb.Key(1, 1)->bounds, (Rect{0, 0, 44, 35}));
  EXPECT_EQ(kb.Key(1, 2)->bounds, (Rect{66, 0, 44, 35}));
  EXPECT_EQ(kb.Key(1, 2)->caption, "F1");
  EXPECT_EQ(kb.Key(2, 1)->bounds.top, 42);
  EXPECT_EQ(kb.SpaceKey()->bounds.top, 42 + 4 * 35);

  // Bevels and border shrink the key area and move its origin.
  TKeyboard framed;
  framed.BevelInner = ui::BevelCut::Raised;
  framed.BevelOuter = ui::BevelCut::Lowered;
  framed.BevelWidth = 2;
  framed.BorderWidth = 3;
  // Each side loses the 2 pixels of each of the two bevels plus the 3 of the border, 7 in all. The
  // 14 extra pixels in each direction make that up, so u stays 44 and the first key starts at 7,7.
  framed.SetBounds({0, 0, 643 + 14, 222 + 14});
  EXPECT_EQ(framed.Key(2, 1)->bounds, (Rect{7, 7, 44, 44}));
}

TEST(KeyboardLayout, ResizeRaisesOnResizeBeforeLayout) {
  TKeyboard kb;
  int width = -1;
  // Reads a key's width from inside OnResize: a 0 there shows that the keys are not yet laid out
  // when the event is raised.
  kb.OnResize = [&](TKeyboard& sender) { width = sender.Key(2, 1)->bounds.width; };
  kb.SetBounds({0, 0, 643, 222});
  EXPECT_EQ(width, 0) << "keys are laid out after the resize event";
  kb.SetLeft(10);  // a move without a size change lays nothing out
  EXPECT_EQ(kb.Key(2, 1)->bounds.width, 44);
}

TEST(KeyboardPads, CalculatorAndNumeric) {
  TKeyboard kb;
  kb.SetBounds({0, 0, 200, 250});
  Recorder rec;
  rec.Attach(kb);
  Linked linked;
  kb.LinkedControl = &linked;
  // Changing the mode rebuilds the keys as the calculator pad, which has a tall Plus and a wide
  // Enter and no Space key.
  kb.SetKeyboardMode(TKbMode::kbmCalculator);
  EXPECT_EQ(kb.SpaceKey(), nullptr);
  EXPECT_EQ(kb.PlusKey()->bounds, (Rect{150, 50, 50, 100}));
  EXPECT_EQ(kb.EnterKey()->bounds, (Rect{100, 200, 100, 50}));
  EXPECT_EQ(kb.Key(4, 4)->caption, "-");
  // Each click reaches both OnKey or OnSpecialKey and the linked control: Plus and the point
  // arrive as characters, and Backspace as a key-down followed by character 8.
  kb.PlusKey()->Click();
  kb.Key(5, 2)->Click();
  kb.BackspaceKey()->Click();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"key 43", "key 46", "special 5"}));
  EXPECT_EQ(linked.sent, (std::vector<std::pair<std::string, int>>{
                             {"char", '+'}, {"char", '.'}, {"down", vk::Back}, {"char", 8}}));
  EXPECT_FALSE(kb.ShiftOn());

  // The numeric pad has neither Plus nor Enter; at 200 x 250 its keys are 66 x 62, four rows of
  // three.
  kb.SetKeyboardMode(TKbMode::kbmNumeric);
  EXPECT_EQ(kb.PlusKey(), nullptr);
  EXPECT_EQ(kb.EnterKey(), nullptr);
  EXPECT_EQ(kb.Key(1, 1)->bounds, (Rect{0, 0, 66, 62}));
  EXPECT_EQ(kb.BackspaceKey()->bounds, (Rect{132, 186, 66, 62}));
  EXPECT_EQ(kb.Key(4, 1)->caption, "0");
}

TEST(KeyboardClicks, ShiftIsOneShotAndCaptionsFollow) {
  TKeyboard kb;
  Recorder rec;
  rec.Attach(kb);
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x83);
  // Shift is one-shot: the next key clicked types on the shifted layer, and then Shift is
  // released.
  kb.LeftShiftKey()->Click();
  EXPECT_TRUE(kb.ShiftOn());
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x20);
  EXPECT_EQ(kb.SpaceKey()->caption, "<VIRTUAL SPACE>");
  kb.Key(4, 1)->Click();  // any key releases Shift
  EXPECT_FALSE(kb.ShiftOn());
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x83);
  EXPECT_EQ(kb.SpaceKey()->caption, "<SPACE>");
  EXPECT_EQ(rec.log,
            (std::vector<std::string>{
                "special 2", "shift on q=131",  // handlers run before the captions change
                "key 32", "shift off q=131",    // a blank key on the shifted layer; released after
            }));
  rec.log.clear();
  // The second click releases Shift. Its shift-off event still reads the shifted caption 32,
  // because handlers run before the captions are rewritten.
  kb.RightShiftKey()->Click();
  kb.RightShiftKey()->Click();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"special 3", "shift on q=131", "special 3",
                                               "shift off q=32"}));
}

TEST(KeyboardClicks, CapsShowsShiftedLayerAndShiftUndoesIt) {
  TAliKKeyboard kb;
  Recorder rec;
  rec.Attach(kb);
  // Turning Caps on also raises a shift-off event. That event comes before the captions move to
  // the shifted layer, so it still reads 94.
  kb.CapsKey()->Click();
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x83);
  kb.LeftShiftKey()->Click();  // both on: the normal layer
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x5E);
  kb.CapsKey()->Click();  // Caps off turns Shift off too
  EXPECT_FALSE(kb.ShiftOn());
  EXPECT_FALSE(kb.CapsOn());
  EXPECT_EQ(rec.log, (std::vector<std::string>{"special 1", "caps on", "shift off q=94",
                                               "special 2", "shift on q=131", "special 1",
                                               "caps off", "shift off q=94"}));
  EXPECT_EQ(kb.SpaceKey()->caption, "<SPACE>");
  kb.LeftShiftKey()->Click();
  EXPECT_EQ(kb.SpaceKey()->caption, "<SPACE>")
      << "only the Standard keyboard shows the virtual space";
  // The AliK keyboard draws its Tab key bold, while the standard keyboard's Tab key is not bold.
  EXPECT_TRUE(kb.TabKey()->font.bold);
}

TEST(KeyboardClicks, StatesSurviveARebuild) {
  TKeyboard kb;
  kb.CapsKey()->Click();
  // The mode set here is the one the keyboard starts in, and the keys built again take the Caps
  // state that is already on.
  kb.SetKeyboardMode(TKbMode::kbmAlphaNumeric);
  EXPECT_TRUE(kb.CapsOn());
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x20) << "new keys show the shifted layer";
}

TEST(KeyboardClicks, FunctionKeysAndSpecialKeys) {
  TKeyboard kb;
  kb.SetKeyboardMode(TKbMode::kbmAlphaNumericFunction);
  Recorder rec;
  rec.Attach(kb);
  Linked linked;
  kb.LinkedControl = &linked;
  kb.Key(1, 6)->Click();  // F5
  kb.Key(1, 1)->Click();  // Esc
  // F5 and Esc reach OnSpecialKey only, and nothing of them reaches the linked control.
  EXPECT_TRUE(linked.sent.empty());
  kb.TabKey()->Click();
  kb.EnterKey()->Click();
  // Tab, Enter and Space reach the linked control as the characters 9, 13 and 32, with no key-down
  // before them, unlike Backspace.
  kb.SpaceKey()->Click();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"special 11", "special 6", "special 0", "special 4",
                                               "key 32"}));
  EXPECT_EQ(linked.sent,
            (std::vector<std::pair<std::string, int>>{{"char", 9}, {"char", 13}, {"char", 32}}));
}

TEST(KeyboardClicks, CharCaseConvertsAsciiLettersOnly) {
  TKeyboard kb;
  std::vector<int> keys;
  kb.OnKey = [&](TKeyboard&, std::uint8_t ch) { keys.push_back(ch); };
  KeyButton* k = kb.Key(3, 1);
  // The caption decides what a key types: with ecUpperCase, 0x78 is sent as 0x58, while 0x83,
  // which is not an ASCII letter, passes unchanged.
  k->caption = "\x78";
  kb.CharCase = TEditCharCase::ecUpperCase;
  k->Click();
  k->caption = "\x83";
  k->Click();
  kb.CharCase = TEditCharCase::ecLowerCase;
  k->caption = "Q";
  k->Click();
  // In ecNormal the layer decides the case: the unshifted Q gives q, and the same key typed on the
  // shifted layer gives Q.
  kb.CharCase = TEditCharCase::ecNormal;
  k->Click();  // normal layer: lower case
  kb.LeftShiftKey()->Click();
  k->caption = "q";  // the shift click rewrote the caption
  k->Click();        // shifted layer: upper case
  EXPECT_EQ(keys, (std::vector<int>{0x58, 0x83, 'q', 'q', 'Q'}));
}

TEST(KeyboardClicks, ShiftIsReleasedWhenAHandlerThrows) {
  TKeyboard kb;
  std::vector<bool> shiftEvents;
  kb.OnShiftStateChange = [&](TKeyboard&, bool on) { shiftEvents.push_back(on); };
  kb.OnKey = [](TKeyboard&, std::uint8_t) { throw std::runtime_error("handler failed"); };
  kb.LeftShiftKey()->Click();
  // The handler of the clicked key throws, yet Shift is still released, its off event is raised,
  // and the captions go back to the normal layer.
  EXPECT_THROW(kb.Key(4, 2)->Click(), std::runtime_error);
  EXPECT_FALSE(kb.ShiftOn());
  EXPECT_EQ(Caption(kb.Key(3, 1)), 0x83);
  EXPECT_EQ(shiftEvents, (std::vector<bool>{true, false}));
}

TEST(KeyboardOptions, DisableHideAndFlat) {
  TKeyboard kb;
  kb.SetOptions({TOptionItems::DisableTab, TOptionItems::HideSpace, TOptionItems::HideEscape,
                 TOptionItems::DisableEscape, TOptionItems::BoldShiftIndicator});
  EXPECT_EQ(kb.Options().Mask(), (1u << 0) | (1u << 12) | (1u << 15) | (1u << 7) | (1u << 16));
  EXPECT_FALSE(kb.TabKey()->enabled);
  EXPECT_FALSE(kb.SpaceKey()->visible);
  EXPECT_TRUE(kb.CapsKey()->enabled);
  int specials = 0;
  kb.OnSpecialKey = [&](TKeyboard&, TSpecialKey) { ++specials; };
  kb.TabKey()->Click();
  EXPECT_EQ(specials, 0) << "a disabled key ignores clicks";

  // Options also act on keys built later: in function mode, Esc at row 1, key 1 is hidden and
  // disabled, while F1 stays shown.
  kb.SetKeyboardMode(TKbMode::kbmAlphaNumericFunction);
  EXPECT_FALSE(kb.Key(1, 1)->visible);
  EXPECT_FALSE(kb.Key(1, 1)->enabled);
  EXPECT_TRUE(kb.Key(1, 2)->visible);

  KeyButton* before = kb.Key(2, 1);
  // SetFlatKeys changes the existing keys in place, and the keys of a mode chosen later are built
  // flat too.
  kb.SetFlatKeys(true);
  EXPECT_EQ(kb.Key(2, 1), before) << "FlatKeys rebuilds nothing";
  kb.ForEachKey([](KeyButton& k) { EXPECT_TRUE(k.flat); });
  kb.SetKeyboardMode(TKbMode::kbmCalculator);
  kb.ForEachKey([](KeyButton& k) { EXPECT_TRUE(k.flat); });
  EXPECT_TRUE(kb.PlusKey()->flat);
}

TEST(KeyboardBuild, FontsAndLabels) {
  TKeyboard kb;
  EXPECT_EQ(kb.TabKey()->font.name, "Tahoma");
  EXPECT_FALSE(kb.TabKey()->font.bold);
  EXPECT_EQ(kb.BackspaceKey()->caption, "<---");
  // The character keys use their own 16-point bold font, while the special keys, such as Tab, use
  // Tahoma.
  EXPECT_EQ(kb.Key(2, 1)->font.name, "Quvex Keys");
  EXPECT_EQ(kb.Key(2, 1)->font.size, 16);
  EXPECT_TRUE(kb.Key(2, 1)->font.bold);
  kb.SetKeyboardMode(TKbMode::kbmAlphaNumericFunction);
  EXPECT_FALSE(kb.Key(1, 1)->ownFont) << "the function row follows the keyboard's font";
  // The Unicode keyboard's Tab is bold, and its row 3, key 1 shows 0xA1, where the standard
  // keyboard shows 0x83.
  TUniCodeKeyboard latin;
  EXPECT_TRUE(latin.TabKey()->font.bold);
  EXPECT_EQ(Caption(latin.Key(3, 1)), 0xA1);
}

}  // namespace
}  // namespace quvex
