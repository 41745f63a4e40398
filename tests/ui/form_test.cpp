// The widget model on its own: a form, its controls and the application,
// on the headless platform.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/shell_components.h"

namespace quvex {
namespace {

// A control that records the keys it is given.
struct KeyTaker : ui::Control {
  KeyTaker(ui::Form* owner, bool wantsAll) : ui::Control(owner, "Taker"), wantsAll_(wantsAll) {}
  ui::ControlKind Kind() const override { return ui::ControlKind::Hidden; }
  bool WantsAllKeys() const override { return wantsAll_; }
  bool KeyDown(VirtualKey key, ShiftState) override {
    log.push_back("down " + std::to_string(key));
    return true;
  }
  void KeyChar(std::uint8_t ch, ShiftState /*shift*/) override {
    log.push_back("char " + std::to_string(ch));
  }
  std::vector<std::string> log;

 private:
  bool wantsAll_;
};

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
  EXPECT_EQ(editor.log.size(), 2u);
  EXPECT_EQ(saves, 1);
}

TEST_F(UiFixture, AFailingHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  app.title = "Quvex";
  ui::Button b(&form, "B");
  b.OnClick = [](ui::Control&) { throw std::runtime_error("It broke"); };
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
  app.HotKeyPressed(7);
  app.HotKeyPressed(8);
  EXPECT_EQ(presses, 1);
  tray.LeftClick();
  EXPECT_EQ(clicks, 0) << "an inactive tray icon does nothing";
  EXPECT_EQ(tray.RightClick(), nullptr);
  tray.active = true;
  tray.LeftClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tray.RightClick(), &menu);
  button.visible = false;
  EXPECT_EQ(button.RightClick(), nullptr);
}

TEST_F(UiFixture, ACustomSystemMenuDecidesWhetherTheWindowCloses) {
  EXPECT_TRUE(form.Closable());
  form.borderIcons.systemMenu = false;
  EXPECT_FALSE(form.Closable());
  form.systemMenu = {{"&Move", ui::syscmd::Move}};
  EXPECT_TRUE(form.HasSystemMenu());
  EXPECT_FALSE(form.Closable());
  form.systemMenu.push_back({"&Close", ui::syscmd::Close});
  EXPECT_TRUE(form.Closable());
}

}  // namespace
}  // namespace quvex
