// What Enter does with the text: on the clipboard as glyphs or as Unicode,
// pasted into the program the user came from, with the clipboard given back;
// the digits of the Unicode text; and a clipboard that another program holds.
#include <gtest/gtest.h>

#include <cstring>

#include "running_program.h"
#include "unicode/convert.h"

namespace quvex {
namespace {

// Widens each byte to a single char16_t, which matches the status text only while the constant
// holds plain ASCII.
std::u16string Wide(const char* s) {
  return {s, s + std::strlen(s)};
}

// Fixture for the Enter-and-paste tests; it adds a helper that sets up a target window to paste
// into.
class Sending : public ProgramFixture {
 protected:
  // The paste option on, the user's own text on the clipboard, Ctrl+K
  // pressed in the target program, and `keys` typed in Quvex.
  void ComeFromTheTargetAndType(const char* keys) {
    // Turns the paste option on; with it off, Enter only copies and shows the tip (see
    // WithTheOptionOffEnterSaysOnceWhereItIs).
    m.PasteIntoPreviousProgram1->Click();
    ASSERT_TRUE(r.os.clipboard.SetUnicodeText(u"what the user had"));
    r.os.pasteBack.focusedWindow = "target";
    // Pressing the hot key while "target" has the focus is what records the window that the later
    // paste goes to.
    r.p().app.HotKeyPressed(kHotKeyId);
    r.Type(keys);
  }
};

// Reads a stored DWORD from the current user's key and returns 99 when it is missing, so a check
// against 1 fails instead of matching a default.
std::uint32_t Stored(RunningProgram& r, const char* name) {
  const MemorySettings::Value* v = r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, name);
  return v != nullptr ? std::get<std::uint32_t>(*v) : 99;
}

TEST_F(Sending, TheOptionsAndTheirStateAcrossARestart) {
  EXPECT_FALSE(m.PasteIntoPreviousProgram1->checked) << "off by default";
  EXPECT_TRUE(m.EnterCopiesGlyphText1->checked);
  EXPECT_FALSE(m.EnterCopiesUnicodeText1->checked);
  EXPECT_TRUE(m.EnterCopiesUnicodeText1->radioItem);
  EXPECT_FALSE(m.KurdishDigits1->checked);

  m.PasteIntoPreviousProgram2->Click();  // from the notification area
  m.EnterCopiesUnicodeText1->Click();
  m.KurdishDigits1->Click();
  EXPECT_TRUE(m.PasteIntoPreviousProgram1->checked);
  EXPECT_FALSE(m.EnterCopiesGlyphText1->checked);
  EXPECT_EQ(Stored(r, kPasteBackValue), 1u);
  EXPECT_EQ(Stored(r, kEnterUnicodeValue), 1u);
  EXPECT_EQ(Stored(r, kKurdishDigitsValue), 1u);

  // A second program whose settings are seeded with the first program's stored values before it
  // starts, which is how a restart is modelled here.
  RunningProgram again([&](HeadlessPlatform& os) {
    for (const char* name : {kPasteBackValue, kEnterUnicodeValue, kKurdishDigitsValue}) {
      os.settings.Set(RegRoot::CurrentUser, kSettingsKey, name, Stored(r, name));
    }
  });
  TForm1& n = again.main();
  EXPECT_TRUE(n.PasteIntoPreviousProgram1->checked);
  // The tray menu's copy of the option is restored together with the main-menu item.
  EXPECT_TRUE(n.PasteIntoPreviousProgram2->checked);
  EXPECT_TRUE(n.EnterCopiesUnicodeText1->checked);
  EXPECT_FALSE(n.EnterCopiesGlyphText1->checked);
  EXPECT_TRUE(n.KurdishDigits1->checked);
}

TEST_F(Sending, QuvexNotesWhereTheUserCameFrom) {
  r.os.pasteBack.focusedWindow = "target";
  m.BUFormButton1.LeftClick();
  r.p().app.HotKeyPressed(kHotKeyId);  // Ctrl+K in the target
  EXPECT_EQ(r.os.pasteBack.remembered, "target");
  r.os.pasteBack.focusedWindow = "";  // Quvex's own window: the note stays
  r.p().app.HotKeyPressed(kHotKeyId);
  EXPECT_EQ(r.os.pasteBack.remembered, "target");
  r.os.pasteBack.focusedWindow = "mail";
  m.ElTrayIcon1Click();  // the icon brings it up too
  EXPECT_EQ(r.os.pasteBack.remembered, "mail");
  r.os.pasteBack.focusedWindow = "browser";
  r.p().app.OnReopen();  // and a second start
  EXPECT_EQ(r.os.pasteBack.remembered, "browser");
}

TEST_F(Sending, EnterPastesIntoTheProgramAndTheClipboardComesBack) {
  ComeFromTheTargetAndType("ff");
  r.Press(vk::Return, kShift, 13);  // Shift+Enter acts as Enter
  EXPECT_FALSE(m.Visible());
  EXPECT_TRUE(r.os.pasteBack.pasted.empty()) << "the window comes forward first";
  // One second of timer is enough for the window to come forward and for the paste keys to be
  // sent.
  r.os.timers.Advance(1000);
  ASSERT_EQ(r.os.pasteBack.pasted.size(), 1u);
  const auto& p = r.os.pasteBack.pasted[0];
  EXPECT_EQ(p.window, "target");
  EXPECT_EQ(p.keys, "ctrl+v");
  EXPECT_EQ(Hex(p.text.value_or("")), "4B 4D");
  EXPECT_TRUE(r.os.clipboard.outOfHistory == false) << "the user's own text is back";
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), u"what the user had");

  // Unicode, with Kurdish digits, into a console: Shift+Insert.
  m.EnterCopiesUnicodeText1->Click();
  m.KurdishDigits1->Click();
  r.os.pasteBack.focusedClass = "ConsoleWindowClass";
  // Pressing the hot key while a console class has the focus records that class, and the paste
  // then uses Shift+Insert instead of Ctrl+V.
  r.p().app.HotKeyPressed(kHotKeyId);
  r.Type("f 12");
  r.Press(vk::Return, kNoShift, 13);
  r.os.timers.Advance(1000);
  ASSERT_EQ(r.os.pasteBack.pasted.size(), 2u);
  EXPECT_EQ(r.os.pasteBack.pasted[1].keys, "shift+insert");
  // With Kurdish digits on, the typed 1 and 2 arrive as U+0661 and U+0662.
  EXPECT_EQ(r.os.pasteBack.pasted[1].unicode, u"\u0628 \u0661\u0662");

  // More window classes from the registry.
  r.os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kShiftInsertValue, std::string("MyTerm"));
  // Given in lower case while the registry holds "MyTerm", so the class match does not depend on
  // case.
  r.os.pasteBack.focusedClass = "myterm";
  r.p().app.HotKeyPressed(kHotKeyId);
  r.Type("f");
  r.Press(vk::Return, kNoShift, 13);
  r.os.timers.Advance(1000);
  EXPECT_EQ(r.os.pasteBack.pasted.back().keys, "shift+insert");
}

TEST_F(Sending, ThePasteKeysWaitForTheWindowAndTheUsersModifiers) {
  ComeFromTheTargetAndType("ff");
  r.os.pasteBack.modifiersDown = true;  // Shift+Enter, Shift still held
  r.Press(vk::Return, kShift, 13);
  // 200 ms with a modifier still held sends nothing and leaves the paste steps in Waiting.
  r.os.timers.Advance(200);
  EXPECT_TRUE(r.os.pasteBack.pasted.empty()) << "no Ctrl+V while Shift is down";
  EXPECT_EQ(r.os.pasteBack.Step(), PasteSteps::Step::Waiting);
  r.os.pasteBack.modifiersDown = false;
  // A single tick after the modifiers are released is enough for the keys to go.
  r.os.timers.Advance(PasteSteps::kTickMs);
  ASSERT_EQ(r.os.pasteBack.pasted.size(), 1u);
  EXPECT_EQ(Hex(r.os.pasteBack.pasted[0].text.value_or("")), "4B 4D");
  // Right after the paste the clipboard still holds the sent text; the user's own text comes back
  // only after a further kPutBackAfterMs.
  EXPECT_EQ(r.os.clipboard.GetText(), r.os.pasteBack.pasted[0].text) << "not back yet";
  r.os.timers.Advance(PasteSteps::kPutBackAfterMs);
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), u"what the user had");

  // A user who never lets go: the keys go after two seconds anyway.
  r.p().app.HotKeyPressed(kHotKeyId);
  r.Type("f");
  r.os.pasteBack.modifiersDown = true;
  r.Press(vk::Return, kNoShift, 13);
  r.os.timers.Advance(3000);
  EXPECT_EQ(r.os.pasteBack.pasted.size(), 2u);
  // Released again so that the test ends with no modifier held.
  r.os.pasteBack.modifiersDown = false;
}

TEST_F(Sending, BringingQuvexBackBeforeThePasteWentSendsNothing) {
  ComeFromTheTargetAndType("ff");
  r.Press(vk::Return, kNoShift, 13);
  r.os.timers.Advance(PasteSteps::kTickMs);  // the window is on its way forward
  r.p().app.HotKeyPressed(kHotKeyId);        // and the user presses Ctrl+K again
  r.os.timers.Advance(3000);
  EXPECT_TRUE(r.os.pasteBack.pasted.empty()) << "the keys would land in Quvex";
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(Hex(r.os.clipboard.GetText().value_or("")), "4B 4D") << "the text is not lost";
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kPasteNoFocusText)) << "and the user is told";
}

TEST_F(Sending, WhenTheProgramIsGoneTheTextStaysOnTheClipboard) {
  m.PasteIntoPreviousProgram1->Click();
  r.os.pasteBack.focusedWindow = "target";
  r.p().app.HotKeyPressed(kHotKeyId);
  r.Type("ff");
  // The remembered window no longer exists, so Enter fails at once with no timer advance: nothing
  // is pasted and the status names the reason.
  r.os.pasteBack.gone = true;
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_TRUE(r.os.pasteBack.pasted.empty());
  EXPECT_EQ(Hex(r.os.clipboard.GetText().value_or("")), "4B 4D");
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kPasteGoneText));

  r.os.pasteBack.gone = false;
  // A window that refuses the focus also leaves the sent text on the clipboard; here that is the
  // single key typed in this round.
  r.os.pasteBack.refuses = true;
  r.p().app.HotKeyPressed(kHotKeyId);
  r.Type("f");
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kPasteNoFocusText));
  EXPECT_EQ(Hex(r.os.clipboard.GetText().value_or("")), "4A");
}

TEST_F(Sending, WithTheOptionOffEnterSaysOnceWhereItIs) {
  r.Type("f");
  // With the option off, the first Enter shows the tip and stores 1 under kPasteTipValue, which
  // suppresses the tip afterwards.
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kPasteTipText));
  EXPECT_EQ(Stored(r, kPasteTipValue), 1u);
  r.p().app.HotKeyPressed(kHotKeyId);
  // The status is overwritten so that a second tip would show up in the check below.
  m.TntStatusBar1.panels.Edit()[0].text = u"something else";
  r.Type("f");
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, u"something else") << "said once";
  EXPECT_TRUE(r.os.pasteBack.pasted.empty());
}

TEST_F(Sending, ABusyClipboardLosesNothing) {
  r.Type("ff");
  r.os.clipboard.busy = true;  // another program holds it open
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_TRUE(m.Visible()) << "the window stays";
  EXPECT_EQ(Hex(m.Text()), "4B 4D") << "and so does the text";
  EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kEnterClipboardBusyText));
  // Each clipboard command reports the busy clipboard and keeps the text; in particular Cut must
  // not empty the editor when its copy did not happen.
  for (ui::Action* command : {&m.EditCut1, &m.EditCopy1, &m.EditCopyUnicode1}) {
    // The panel is cleared first, so each command's own message is what gets checked.
    m.TntStatusBar1.panels.Edit()[0].text.clear();
    command->Execute();
    EXPECT_EQ(m.TntStatusBar1.panels[0].text, Wide(kClipboardBusyText)) << command->Name();
    EXPECT_EQ(Hex(m.Text()), "4B 4D") << command->Name();
  }
  r.os.clipboard.busy = false;
  // Once the clipboard is free, the same Enter goes through: the window hides and the text reaches
  // the clipboard.
  r.Press(vk::Return, kNoShift, 13);
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(Hex(r.os.clipboard.GetText().value_or("")), "4B 4D");
}

TEST_F(Sending, CopyAsUnicodeWritesTheDigitsChosen) {
  // With Kurdish digits off the typed digits are copied as ASCII; after KurdishDigits1 is clicked,
  // the same text is copied with Arabic-Indic digits.
  r.Type("f 2026");
  m.EditCopyUnicode1.Execute();
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), u"\u0628 2026");
  m.KurdishDigits1->Click();
  m.EditCopyUnicode1.Execute();
  EXPECT_EQ(r.os.clipboard.GetUnicodeText(), u"\u0628 \u0662\u0660\u0662\u0666");
}

}  // namespace
}  // namespace quvex
