/*
 * Tests ByteEdit, an edit control whose text is raw bytes. The tests cover text and selection
 * setters with clamping, clipboard commands, how user edits group into undo steps, keys sent
 * through the key_script helpers, a key-down handler that can swallow keys, and a text that
 * follows the control's name. The fixture counts every OnChange call so tests can see which
 * operations raise a change.
 */
#include "textentry/byte_edit.h"

#include <gtest/gtest.h>

#include "textentry/key_script.h"

namespace quvex {
namespace {

// A plain edit: characters go in as typed, left to right.
struct Fixture : testing::Test {
  // The clipboard and change counter are wired before any test step runs, so every change is
  // counted.
  Fixture() {
    edit.SetClipboard(&clipboard);
    edit.OnChange = [this](ByteEdit&) { ++changes; };
  }
  MemoryClipboard clipboard;
  ByteEdit edit;
  int changes = 0;
};

using ByteEditTest = Fixture;

// Setting identical text raises no change, and SetText puts the caret at 0.
TEST_F(ByteEditTest, SettingTextNotifiesOnlyWhenItDiffers) {
  edit.SetText("abc");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.SelStart(), 0u);
  edit.SetText("abc");
  EXPECT_EQ(changes, 1);
  edit.Clear();
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(changes, 1) << "Clear raises nothing";
}

// Replacing "bcd" (start 1, length 3) with "XY" gives "aXYef" and puts the caret at 1 + 2 = 3.
// Length 99 clamps to the 2 bytes left, and start 99 clamps to the text length of 5.
TEST_F(ByteEditTest, SelTextReplacesSelectionAndLeavesCaretAfterIt) {
  edit.SetText("abcdef");
  edit.SetSelStart(1);
  edit.SetSelLength(3);
  EXPECT_EQ(edit.SelText(), "bcd");
  edit.SetSelText("XY");
  EXPECT_EQ(edit.Text(), "aXYef");
  EXPECT_EQ(edit.SelStart(), 3u);
  EXPECT_EQ(changes, 2);
  edit.SetSelLength(99);  // clamped to the text
  EXPECT_EQ(edit.SelText(), "ef");
  edit.SetSelStart(99);
  EXPECT_EQ(edit.SelStart(), 5u);
  edit.ClearSelection();  // nothing selected: nothing happens
  EXPECT_EQ(changes, 2);
}

// NUL and 0xFF bytes survive copying. Pasting when the clipboard holds only Unicode text leaves
// the text as it was.
TEST_F(ByteEditTest, ClipboardCommands) {
  edit.SetText(std::string("a\0\xFF", 3));
  edit.SelectAll();
  edit.CopyToClipboard();
  EXPECT_EQ(clipboard.GetText(), std::string("a\0\xFF", 3)) << "bytes travel unchanged";
  edit.SetSelStart(1);
  edit.SetSelLength(1);
  edit.CutToClipboard();
  EXPECT_EQ(edit.Text(), "a\xFF");
  EXPECT_EQ(clipboard.GetText(), std::string(1, '\0'));
  clipboard.SetText("XYZ");
  edit.SetSelStart(1);
  edit.SetSelLength(1);
  edit.PasteFromClipboard();
  EXPECT_EQ(edit.Text(), "aXYZ");
  EXPECT_EQ(edit.SelStart(), 4u);
  clipboard.SetUnicodeText(u"only unicode");
  edit.PasteFromClipboard();  // no 8-bit text on the clipboard
  EXPECT_EQ(edit.Text(), "aXYZ");
}

// Undo toggles: a second undo brings the edit back. A run of typing is one step, a caret move
// starts a new one, and consecutive Backspaces form one step that restores the caret to 4.
TEST_F(ByteEditTest, UndoRevertsTheLastUserEditAndRedoesOnSecondUndo) {
  TypeText(edit, "hello");
  EXPECT_EQ(edit.Text(), "hello");
  EXPECT_TRUE(edit.CanUndo());
  edit.Undo();  // the run of typing is one edit
  EXPECT_EQ(edit.Text(), "");
  edit.Undo();
  EXPECT_EQ(edit.Text(), "hello");

  PressNamedKey(edit, "left");  // a caret move ends the run
  TypeText(edit, "!");
  EXPECT_EQ(edit.Text(), "hell!o");
  edit.Undo();
  EXPECT_EQ(edit.Text(), "hello");
  EXPECT_EQ(edit.SelStart(), 4u);

  PressNamedKey(edit, "backspace");
  PressNamedKey(edit, "backspace");
  EXPECT_EQ(edit.Text(), "heo");
  edit.Undo();  // the deletions are one edit too
  EXPECT_EQ(edit.Text(), "hello");
}

// SetSelText and SetText leave nothing to undo, even after typing, so a later Undo cannot bring
// back user text.
TEST_F(ByteEditTest, ProgrammaticChangesAreNotUndoable) {
  TypeText(edit, "abc");
  edit.SetSelStart(0);
  edit.SetSelLength(1);
  edit.SetSelText("Z");
  EXPECT_FALSE(edit.CanUndo());
  TypeText(edit, "q");
  edit.SetText("other");
  EXPECT_FALSE(edit.CanUndo());
  edit.Undo();
  EXPECT_EQ(edit.Text(), "other");
}

TEST_F(ByteEditTest, CutAndPasteAreUndoable) {
  edit.SetText("abc");
  edit.SelectAll();
  edit.CutToClipboard();
  EXPECT_EQ(edit.Text(), "");
  edit.Undo();
  EXPECT_EQ(edit.Text(), "abc");
  edit.SetSelStart(3);
  clipboard.SetText("de");
  edit.PasteFromClipboard();
  edit.Undo();
  EXPECT_EQ(edit.Text(), "abc");
}

// shift+end from 0 selects all 4 bytes. Then home, right and two shift+rights select "bc".
TEST_F(ByteEditTest, ShiftArrowsSelectAndEditKeysWork) {
  edit.SetText("abcd");
  PressNamedKey(edit, "shift+end");
  EXPECT_EQ(edit.SelLength(), 4u);
  PressNamedKey(edit, "home");
  PressNamedKey(edit, "right");
  PressNamedKey(edit, "shift+right");
  PressNamedKey(edit, "shift+right");
  EXPECT_EQ(edit.SelText(), "bc");
  PressNamedKey(edit, "delete");
  EXPECT_EQ(edit.Text(), "ad");
  PressNamedKey(edit, "delete");  // the glyph right of the caret
  EXPECT_EQ(edit.Text(), "a");
  PressNamedKey(edit, "delete");  // nothing right of the caret
  EXPECT_EQ(edit.Text(), "a");
}

// The handler sets SuppressNextChar on the X key and zeroes the Delete key. The text stays "abc",
// and the caret is still at 0 from SetText, so the later "y" goes in at the front.
TEST_F(ByteEditTest, KeyDownHandlerCanSwallowTheKeyOrItsCharacter) {
  edit.SetText("abc");
  edit.OnKeyDown = [](ByteEdit& sender, VirtualKey& key, ShiftState) {
    if (key == 'X') sender.SuppressNextChar();
    if (key == vk::Delete) key = 0;
  };
  TypeText(edit, "x");
  PressNamedKey(edit, "delete");
  EXPECT_EQ(edit.Text(), "abc");
  TypeText(edit, "y");
  EXPECT_EQ(edit.Text(), "yabc") << "only the character of that key-down is swallowed";
}

// The text follows a rename only while it equals the old name. At the start both are empty. Once
// the text is set to something else, a rename leaves it alone.
TEST_F(ByteEditTest, RenamingCarriesATextEqualToTheName) {
  edit.SetName("Edit1");  // empty text, empty name: the text follows
  EXPECT_EQ(edit.Text(), "Edit1");
  edit.SetName("Edit2");
  EXPECT_EQ(edit.Text(), "Edit2");
  edit.SetText("own");
  edit.SetName("Edit3");
  EXPECT_EQ(edit.Text(), "own");
}

}  // namespace
}  // namespace quvex
