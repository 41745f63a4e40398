// Typing into other programs, as the user meets it: the menu items, the
// toggle key, the icon, the setting that survives a restart, and keys typed
// into a program on the headless keyboard.
#include <gtest/gtest.h>

#include <cstring>

#include "running_program.h"

namespace quvex {
namespace {

// Widens each byte of a NUL-terminated string to one UTF-16 unit, which keeps the text only for
// ASCII input. It lets the status bar's u16string be compared with narrow text constants such as
// kRefusedText.
std::u16string Wide(const char* s) {
  return {s, s + std::strlen(s)};
}

using DirectMode = ProgramFixture;

// Checks the off state first: unchecked item, plain tooltip, the caption with its shortcut, and
// the toggle hot key registered. Then the hot key must turn every indicator on at once and store
// 1, and the notification area's item must turn them all off and store 0.
TEST_F(DirectMode, TheItemsTheToggleKeyAndTheIconShowTheState) {
  EXPECT_FALSE(m.TypeIntoOtherPrograms1->checked);
  EXPECT_EQ(r.os.tray.tooltip, "Quvex 1.0");
  EXPECT_EQ(m.TypeIntoOtherPrograms1->Caption(), "&Type into Other Programs\tCtrl+Shift+K");
  ASSERT_TRUE(r.os.hotKeys.registered.count(kToggleHotKeyId));

  // The layout is picked before the mode goes on, so the tooltip and the status text can be
  // checked to name it.
  r.Press(vk::F1 + 2);  // Ali K
  // Calls the application's handler directly, as the service window does on a WM_HOTKEY with this
  // id.
  r.p().app.HotKeyPressed(kToggleHotKeyId);
  EXPECT_TRUE(m.TypeIntoOtherPrograms1->checked);
  EXPECT_TRUE(m.TypeIntoOtherPrograms2->checked) << "the notification area's menu too";
  EXPECT_TRUE(r.os.keyboard.installed);
  EXPECT_EQ(r.os.tray.tooltip, "Quvex: typing Kurdish (Ali K)");
  EXPECT_TRUE(r.os.tray.typingIcon);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text,
            u"Typing into other programs: on, Ali K layout. Ctrl+Shift+K turns it off.");
  EXPECT_EQ(
      std::get<std::uint32_t>(*r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, kDirectValue)),
      1u);

  // A layout chosen while the mode is on changes the tooltip at once, and also the layout the
  // typer converts with.
  r.Press(vk::F1 + 3);  // the layout ticked is the one typed
  EXPECT_EQ(r.os.tray.tooltip, "Quvex: typing Kurdish (Latin)");
  EXPECT_EQ(m.Direct().CurrentLayout(), LayoutKind::KurdishLatiniBadini);

  m.TypeIntoOtherPrograms2->Click();  // off from the notification area
  EXPECT_FALSE(m.TypeIntoOtherPrograms1->checked);
  // Turning off takes the keyboard hook out again, so no key is taken afterwards.
  EXPECT_FALSE(r.os.keyboard.installed);
  EXPECT_EQ(r.os.tray.tooltip, "Quvex 1.0");
  EXPECT_FALSE(r.os.tray.typingIcon);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"Typing into other programs: off.");
  EXPECT_EQ(
      std::get<std::uint32_t>(*r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, kDirectValue)),
      0u);
}

// The stored layout and mode are seeded before the program starts, so only the start-up path can
// bring the mode back.
TEST(DirectModeStart, TheModeComesBackAfterARestart) {
  RunningProgram r([](HeadlessPlatform& os) {
    os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kLayoutValue, std::uint32_t{1});
    os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kDirectValue, std::uint32_t{1});
  });
  r.PastSplash();
  EXPECT_TRUE(r.main().TypeIntoOtherPrograms1->checked);
  EXPECT_TRUE(r.os.keyboard.installed);
  EXPECT_EQ(r.os.tray.tooltip, "Quvex: typing Kurdish (Ali K)");
  // Two keys give three code units here: one key can produce more than one UTF-16 unit.
  r.os.keyboard.Type("fb");
  EXPECT_EQ(r.os.keyboard.target, u"\u0628\u0644\u0627");
}

// Five keys give five units under the Latin layout, and each Backspace takes back one of them.
// After a chord, Return arrives as a newline and digits pass unconverted.
TEST_F(DirectMode, KeysBecomeKurdishInTheProgramWithTheFocus) {
  r.Press(vk::F1 + 3);  // the Latin layout: Kurdish typed as it is spelt
  m.TypeIntoOtherPrograms1->Click();
  r.os.keyboard.Type("kurdy");
  EXPECT_EQ(r.os.keyboard.target, u"\u06A9\u0626\u0631\u062F\u06CC");
  r.os.keyboard.Press(vk::Back);
  r.os.keyboard.Press(vk::Back);
  r.os.keyboard.Press(vk::Back);
  r.os.keyboard.Press(vk::Back);  // four Backspaces take back all but KEHEH
  EXPECT_EQ(r.os.keyboard.target, u"\u06A9");
  r.os.keyboard.Type("wrdy");
  EXPECT_EQ(r.os.keyboard.target, u"\u06A9\u0648\u0631\u062F\u06CC");
  // A chord passes as it is, and ends the run.
  r.os.keyboard.Press('S', {.ctrl = true});
  // The Ctrl+S chord leaves nothing in the target, so the text goes on directly with "\n12".
  r.os.keyboard.Press(vk::Return);
  r.os.keyboard.Type("12");
  EXPECT_EQ(r.os.keyboard.target, u"\u06A9\u0648\u0631\u062F\u06CC\n12");

  // Off: the same keys type Latin letters.
  m.TypeIntoOtherPrograms1->Click();
  // Clearing the target keeps only what the keys give once the hook is gone.
  r.os.keyboard.target.clear();
  r.os.keyboard.Type("kwrdy");
  EXPECT_EQ(r.os.keyboard.target, u"kwrdy");
}

// With deliver false, keys queue in the headless keyboard and Deliver hands them over in order.
// The chord switches the mode off at its place in the queue: the five letters before it give five
// converted units, and "ab" after it arrives as typed.
TEST_F(DirectMode, TheToggleChordInABurstSwitchesInItsTurn) {
  m.TypeIntoOtherPrograms1->Click();
  r.os.keyboard.deliver = false;  // the program is busy: every key waits
  r.os.keyboard.Type("fhjkl");
  r.os.keyboard.Press('K', {.shift = true, .ctrl = true});
  r.os.keyboard.Type("ab");
  r.os.keyboard.Deliver();
  EXPECT_EQ(r.os.keyboard.target, u"\u0628\u0627\u062A\u0646\u0645ab");
  EXPECT_FALSE(m.TypeIntoOtherPrograms1->checked);
  EXPECT_FALSE(r.os.keyboard.installed);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"Typing into other programs: off.");
}

// Keys pass through when Quvex itself has the focus. The exclusion list is read only when the mode
// goes on, so the test turns the mode off, stores the list, and turns it on again.
TEST_F(DirectMode, QuvexItselfAndProgramsLeftAloneGetTheirKeys) {
  m.TypeIntoOtherPrograms1->Click();
  r.os.keyboard.MoveFocus({true, "quvex.exe", false});
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"f") << "Quvex's own editors take the keys themselves";

  // The exclusion list is read when the mode goes on.
  m.TypeIntoOtherPrograms1->Click();
  // The list is one string value with names separated by "; ". It is stored while the mode is off,
  // so the next click reads it.
  r.os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kExcludeValue,
                    std::string("WinWord.exe; putty.exe"));
  m.TypeIntoOtherPrograms1->Click();
  r.os.keyboard.target.clear();
  r.os.keyboard.MoveFocus({false, "putty.exe", false});
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"f");
  // "winword.exe" matches the stored "WinWord.exe".
  r.os.keyboard.MoveFocus({false, "winword.exe", false});
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"ff") << "names compare without case";
  // A program not on the list gets converted keys, added after the two unconverted ones.
  r.os.keyboard.MoveFocus({false, "notepad.exe", false});
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"ff\u0628");
}

// For an elevated program, keys pass unconverted and the status bar shows kRefusedText. A single
// balloon carries the product title; moving away and back does not add a second one.
TEST_F(DirectMode, AProgramRunningAsAdministratorGetsItsKeysAndQuvexSaysSoOnce) {
  m.TypeIntoOtherPrograms1->Click();
  r.os.keyboard.MoveFocus({false, "regedit.exe", true});
  r.os.keyboard.Type("ff");
  EXPECT_EQ(r.os.keyboard.target, u"ff");
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kRefusedText));
  ASSERT_EQ(r.os.tray.balloons.size(), 1u);
  EXPECT_EQ(r.os.tray.balloons[0], "Quvex 1.0: " + std::string(kRefusedText));
  r.os.keyboard.MoveFocus({false, "notepad.exe", false});
  r.os.keyboard.MoveFocus({false, "regedit.exe", true});
  EXPECT_EQ(r.os.tray.balloons.size(), 1u) << "said once";
}

// Simulates Windows no longer calling the hook: a key passes unconverted. After 1000 ms of fake
// timer time, the hook is installed a second time and conversion resumes.
TEST_F(DirectMode, ADroppedHookIsInstalledAgain) {
  m.TypeIntoOtherPrograms1->Click();
  ASSERT_EQ(r.os.keyboard.installs, 1);
  r.os.keyboard.dropped = true;  // Windows stopped calling it
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"f");
  r.os.timers.Advance(1000);
  EXPECT_EQ(r.os.keyboard.installs, 2);
  r.os.keyboard.Type("f");
  EXPECT_EQ(r.os.keyboard.target, u"f\u0628");
}

// Both failures are set up before the start: the hook refuses to install, and another program
// holds Ctrl+Shift+K.
TEST(DirectModeStart, ARefusedHookOrATakenToggleKeyIsSaid) {
  RunningProgram r([](HeadlessPlatform& os) {
    os.keyboard.refuse = true;
    os.hotKeys.heldModifiers = {.shift = true, .ctrl = true};
    os.hotKeys.heldKey = 'K';
  });
  TForm1& m = r.main();
  // The clash over the toggle key is already reported before PastSplash, in the status bar and as
  // the last balloon.
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kToggleKeyTakenText));
  EXPECT_EQ(r.os.tray.balloons.back(), "Quvex 1.0: " + std::string(kToggleKeyTakenText));
  r.PastSplash();
  // The click cannot turn the mode on: the item stays unchecked and the status bar says why.
  m.TypeIntoOtherPrograms1->Click();
  EXPECT_FALSE(m.TypeIntoOtherPrograms1->checked);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text,
            u"Windows did not let Quvex listen to the keyboard: typing into other programs is "
            u"off.");
}

}  // namespace
}  // namespace quvex
