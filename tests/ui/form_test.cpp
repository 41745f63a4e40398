// The widget model on its own: a form, its controls and the application,
// on the headless platform.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "headless/headless_platform.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/shell_components.h"

namespace quvex {
namespace {

// A control that records the keys it is given.
struct KeyTaker : ui::Control {
  // wantsAll decides whether the form hands Enter and Esc to this control or keeps them for its
  // default and cancel buttons; the first test checks both ways.
  KeyTaker(ui::Form* owner, bool wantsAll) : ui::Control(owner, "Taker"), wantsAll_(wantsAll) {}
  ui::ControlKind Kind() const override { return ui::ControlKind::Hidden; }
  bool WantsAllKeys() const override { return wantsAll_; }
  // Claims every key by returning true, and logs the key's number, so the form's Type("a") shows
  // up as "down 65" followed by "char 97".
  bool KeyDown(VirtualKey key, ShiftState) override {
    log.push_back("down " + std::to_string(key));
    return true;
  }
  void KeyChar(std::uint8_t ch, ShiftState /*shift*/) override {
    log.push_back("char " + std::to_string(ch));
  }
  // Key-downs and characters in the order they arrived, mixed in one list so that a test can
  // compare the whole sequence at once.
  std::vector<std::string> log;

 private:
  bool wantsAll_;
};

// Members are built in declaration order: the platform first, then the application on its
// services, then the form, which needs the application. Each test gets fresh copies of all three.
struct UiFixture : testing::Test {
  HeadlessPlatform os;
  ui::Application app{os.Services()};
  ui::Form form{app, "Form", "A window"};
};

TEST_F(UiFixture, KeysGoToShortcutsThenDialogButtonsThenTheFocusedControl) {
  ui::Button ok(&form, "Ok");
  ui::Button cancel(&form, "Cancel");
  int oks = 0, cancels = 0, saves = 0;
  ok.OnClick = [&](ui::Control&) { ++oks; };
  cancel.OnClick = [&](ui::Control&) { ++cancels; };
  form.defaultButton = &ok;
  form.cancelButton = &cancel;
  ui::Action save("Save");
  save.shortcut = ui::Ctrl('S');
  save.OnExecute = [&](ui::Action&) { ++saves; };
  ui::ActionList actions;
  actions.actions.push_back(&save);
  form.actionLists.push_back(&actions);
  KeyTaker field(&form, false);
  form.focused = &field;
  form.Show();

  // Ctrl+S is taken by the action's shortcut, Enter by the default button and Esc by the cancel
  // button, so none of the three reaches the focused field; only the typed "a" does, as a key-down
  // and then a character.
  form.PressKey('S', kCtrl, 0);
  form.PressKey(vk::Return, kNoShift, 13);
  form.PressKey(vk::Escape, kNoShift, 27);
  form.Type("a");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(field.log, (std::vector<std::string>{"down 65", "char 97"}));

  cancel.SetFocus();  // Enter presses the button with the focus
  form.PressKey(vk::Return, kNoShift, 13);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 2);

  KeyTaker editor(&form, true);  // an editor takes Enter and Esc itself
  form.focused = &editor;
  form.PressKey(vk::Return, kNoShift, 13);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(editor.log, (std::vector<std::string>{"down 13", "char 13"}));

  form.enabled = false;  // a disabled window ignores input
  form.PressKey(vk::Return, kNoShift, 13);
  form.PressKey('S', kCtrl, 0);
  // The two entries are still the ones from the earlier Enter: nothing pressed on the disabled
  // form got through.
  EXPECT_EQ(editor.log.size(), 2u);
  EXPECT_EQ(saves, 1);
}

TEST_F(UiFixture, AFailingHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  app.title = "Quvex";
  ui::Button b(&form, "B");
  b.OnClick = [](ui::Control&) { throw std::runtime_error("It broke"); };
  // The exception does not leave Click: it becomes one error box with the application's title, and
  // a full stop is added to the message.
  b.Click();
  b.enabled = false;
  b.Click();  // a disabled button does nothing
  ASSERT_EQ(os.shell.errors.size(), 1u);
  EXPECT_EQ(os.shell.errors[0].title, "Quvex");
  EXPECT_EQ(os.shell.errors[0].message, "It broke.");
}

TEST_F(UiFixture, ComboBoxTextAndIndexFollowEachOther) {
  ui::ComboBox box(&form, "Box");
  box.items = {"8", "10", "22"};
  int changes = 0;
  box.OnChange = [&](ui::Control&) { ++changes; };
  box.SetText("10");  // programmatic: no event
  EXPECT_EQ(box.ItemIndex(), 1);
  // Typed text that matches no item sets the index to -1, and typing "22" then finds row 2. Both
  // typed texts and the choice of row 0 each raise OnChange, three events in all, while SetText
  // and a row that does not exist raise none.
  box.TypeText("2");
  EXPECT_EQ(box.ItemIndex(), -1);
  box.TypeText("22");
  EXPECT_EQ(box.ItemIndex(), 2);
  box.ChooseItem(0);
  EXPECT_EQ(box.Text(), "8");
  box.ChooseItem(7);  // no such row
  EXPECT_EQ(changes, 3);
}

TEST_F(UiFixture, TimersTickOnTheVirtualClockAndStopWhenDisabled) {
  ui::Timer timer(app, 1000, true);
  int ticks = 0;
  timer.OnTimer = [&] {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  // Advancing the clock by 10000 would let the timer fire several times. Because the handler
  // disables it on the third tick, no later tick comes within the same advance, and the count
  // stays at 3.
  os.timers.Advance(10000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(UiFixture, HotKeysTrayAndCaptionButtonReachTheirHandlers) {
  ui::HotKey hotKey(app, 7);
  ui::TrayIconComponent tray(app);
  ui::CaptionButton button(app);
  ui::PopupMenu menu;
  int presses = 0, clicks = 0;
  hotKey.OnKeyDown = [&] { ++presses; };
  tray.OnClick = [&] { ++clicks; };
  tray.popup = button.popup = &menu;
  // Only the id 7 that the hot key was made with reaches its handler; the press of id 8 is
  // ignored.
  app.HotKeyPressed(7);
  app.HotKeyPressed(8);
  EXPECT_EQ(presses, 1);
  // The tray icon reacts only while active: until then a left click raises nothing, and a right
  // click offers no menu.
  tray.LeftClick();
  EXPECT_EQ(clicks, 0) << "an inactive tray icon does nothing";
  EXPECT_EQ(tray.RightClick(), nullptr);
  tray.active = true;
  tray.LeftClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tray.RightClick(), &menu);
  // A hidden caption button offers no menu either, although its popup is set.
  button.visible = false;
  EXPECT_EQ(button.RightClick(), nullptr);
}

TEST_F(UiFixture, ACustomSystemMenuDecidesWhetherTheWindowCloses) {
  // With a system menu on its border the form can be closed. Once that is off, a custom system
  // menu decides: the form becomes closable only when the menu holds the Close command.
  EXPECT_TRUE(form.Closable());
  form.borderIcons.systemMenu = false;
  EXPECT_FALSE(form.Closable());
  form.systemMenu = {{"&Move", ui::syscmd::Move}};
  EXPECT_TRUE(form.HasSystemMenu());
  EXPECT_FALSE(form.Closable());
  form.systemMenu.push_back({"&Close", ui::syscmd::Close});
  EXPECT_TRUE(form.Closable());
}

// A backend looks at a control again only when its mark moved: every way its
// shown state changes must move it, and a write of the same value must not.
TEST_F(UiFixture, WhatChangesOnScreenMovesTheControlsMark) {
  ui::Frame panel(&form, "Panel");
  ui::Label label(&form, "Label");
  ui::ListBox list(&form, "List");
  ui::ComboBox combo(&form, "Combo");
  ui::RadioGroup radios(&form, "Radios");
  ui::ColorCombo colour(&form, "Colour");
  ui::StatusBar bar(&form, "Bar");
  // The label sits in the panel, so moving or hiding the panel must move the label's own mark, as
  // two of the cases below check.
  label.container = &panel;
  combo.items = {"a", "b"};
  bar.panels = {ui::StatusPanel{}};
  // Each case pairs a control with one change; the test reads the control's mark before and after
  // running the change.
  struct Case {
    const char* what;
    ui::Control& control;
    std::function<void()> change;
  };
  // The changes run in order on the same controls, so each one starts from the state the earlier
  // ones left: the font edit, for example, works on the font set just before it.
  const std::vector<Case> moves = {
      {"a new caption", label, [&] { label.caption = "Kurdish"; }},
      {"a side of the bounds", label, [&] { label.bounds.Edit().width = 40; }},
      {"hidden", label, [&] { label.visible = false; }},
      {"disabled", label, [&] { label.enabled = false; }},
      {"a new font", label,
       [&] {
         label.SetFont(Font{"Tahoma", 10});
       }},
      {"the font edited", label, [&] { label.MutableFont().bold = true; }},
      {"its container moved", label,
       [&] {
         panel.bounds = Rect{5, 5, 10, 10};
       }},
      {"its container hidden", label, [&] { panel.visible = false; }},
      {"a row added", list, [&] { list.items.Edit().push_back("row"); }},
      {"a row picked", list, [&] { list.itemIndex = 0; }},
      {"rows cleared", list, [&] { list.Clear(); }},
      {"a text set", combo, [&] { combo.SetText("b"); }},
      {"an item picked", combo, [&] { combo.SetItemIndex(0); }},
      {"typed into", combo, [&] { combo.TypeText("c"); }},
      {"a button chosen", radios, [&] { radios.Choose(1); }},
      {"a colour set", colour, [&] { colour.SetColor(ui::clPurple); }},
      {"a panel's text", bar, [&] { bar.panels.Edit()[0].text = u"12:00:00"; }},
      {"a hint", bar, [&] { bar.hint = "Clock|The time"; }},
  };
  for (const Case& c : moves) {
    const std::uint64_t before = c.control.Mark();
    c.change();
    EXPECT_NE(c.control.Mark(), before) << c.what;
  }

  // These run after the moves above, so each one writes a value the control already holds: the
  // caption is already "Kurdish", the label is already hidden, and the list was already cleared.
  const std::vector<Case> stays = {
      {"the same caption", label, [&] { label.caption = "Kurdish"; }},
      {"the same bounds", label, [&] { label.bounds = Rect(label.bounds); }},
      {"still hidden", label, [&] { label.visible = false; }},
      {"a sibling changed", label, [&] { list.itemIndex = -1; }},
      {"the same rows", list, [&] { list.items = {}; }},
      {"the same panels", bar, [&] { bar.panels = std::vector<ui::StatusPanel>(bar.panels); }},
  };
  for (const Case& c : stays) {
    const std::uint64_t before = c.control.Mark();
    c.change();
    EXPECT_EQ(c.control.Mark(), before) << c.what;
  }
  EXPECT_EQ(*label.caption, "Kurdish") << "the value itself is kept";
  EXPECT_EQ(bar.panels[0].text, u"12:00:00");

  // Menus and toolbar buttons follow the commands' one mark.
  ui::Action copy("Copy");
  ui::MenuItem item("Item");
  item.action = &copy;
  // Each command change runs twice: the first write must move the one shared CommandState mark,
  // and the second, of the same value, must leave it where it is.
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"an action disabled", [&] { copy.enabled = false; }},
      {"a menu item checked", [&] { item.checked = true; }},
      {"a menu item disabled", [&] { item.enabled = false; }},
  };
  for (const auto& [what, change] : commands) {
    const std::uint64_t before = ui::CommandState::Mark();
    change();
    EXPECT_NE(ui::CommandState::Mark(), before) << what;
    const std::uint64_t after = ui::CommandState::Mark();
    change();
    EXPECT_EQ(ui::CommandState::Mark(), after) << what << ", again";
  }
  // Both the item and its action were disabled above, and the item reports itself disabled.
  EXPECT_FALSE(item.Enabled());
}

}  // namespace
}  // namespace quvex
