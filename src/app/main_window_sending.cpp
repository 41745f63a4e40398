// The main window sending its text out: what Enter puts on the clipboard,
// pasting it into the program the user came from, and the digits of the
// Unicode text.
#include "app/main_window.h"
#include "app/program.h"
#include "base/utf8.h"
#include "unicode/convert.h"

namespace quvex {
void TForm1::PasteIntoPreviousProgram1Click() {
  const bool on = !PasteIntoPreviousProgram1->checked;
  PasteIntoPreviousProgram1->checked = on;
  PasteIntoPreviousProgram2->checked = on;
  WriteSetting(kPasteBackValue, on ? 1 : 0);
}

void TForm1::EnterCopiesGlyphText1Click() {
  EnterCopiesGlyphText1->checked = true;
  EnterCopiesUnicodeText1->checked = false;
  WriteSetting(kEnterUnicodeValue, 0);
}

void TForm1::EnterCopiesUnicodeText1Click() {
  EnterCopiesGlyphText1->checked = false;
  EnterCopiesUnicodeText1->checked = true;
  WriteSetting(kEnterUnicodeValue, 1);
}

void TForm1::KurdishDigits1Click() {
  KurdishDigits1->checked = !KurdishDigits1->checked;
  directTyping_.SetDigits(Digits());
  WriteSetting(kKurdishDigitsValue, KurdishDigits1->checked ? 1 : 0);
}

void TForm1::KurdishDigitsOnScreen1Click() {
  KurdishDigitsOnScreen1->checked = !KurdishDigitsOnScreen1->checked;
  WriteSetting(kScreenDigitsValue, KurdishDigitsOnScreen1->checked ? 1 : 0);
  Timer2Timer();  // at once, not at the next second
}

void TForm1::RestoreOptions() {
  // Per user first, as the layout; any failure leaves the design's choice.
  const auto read = [this](const char* name) -> std::optional<bool> {
    const std::optional<std::uint32_t> value = ReadSetting(name);
    if (!value) return std::nullopt;
    return *value == 1;
  };
  const bool paste = read(kPasteBackValue).value_or(false);
  PasteIntoPreviousProgram1->checked = paste;
  PasteIntoPreviousProgram2->checked = paste;
  const bool unicode = read(kEnterUnicodeValue).value_or(false);
  EnterCopiesGlyphText1->checked = !unicode;
  EnterCopiesUnicodeText1->checked = unicode;
  KurdishDigits1->checked = read(kKurdishDigitsValue).value_or(false);
  KurdishDigitsOnScreen1->checked = read(kScreenDigitsValue).value_or(false);
  directTyping_.SetDigits(Digits());
  restoreDirect_ = read(kDirectValue);
  pasteTipSaid_ = read(kPasteTipValue).value_or(false);
}

void TForm1::SendText() {
  Platform& os = program_.app.Services();
  ByteEdit& text = ShownEditor();
  const bool paste = PasteIntoPreviousProgram1->checked && !text.Text().empty();
  if (paste) {
    os.pasteBack.SaveClipboard();
    os.clipboard.KeepNextOutOfHistory();
  }
  bool copied = true;
  if (EnterCopiesUnicodeText1->checked) {
    if (!text.Text().empty()) {
      copied = os.clipboard.SetUnicodeText(ConvertToUnicode(text.Text(), Digits()));
    }
  } else {
    text.SelectAll();
    copied = text.CutToClipboard();
  }
  if (!copied) {
    // Nothing is lost: the text and the window stay.
    TntStatusBar1.panels.Edit()[0].text = ToUtf16(kEnterClipboardBusyText);
    return;
  }
  windowState = ui::WindowState::Minimized;
  Hide();
  ClearEditors();
  if (paste) {
    // Window classes compare without case, as Windows compares them.
    std::vector<std::string> classes = ReadProgramList(kShiftInsertValue);
    for (const char* c : kShiftInsertClasses) classes.push_back(ParseProgramList(c).front());
    os.pasteBack.Paste(classes, [this](PasteResult result) {
      if (result == PasteResult::Gone)
        TntStatusBar1.panels.Edit()[0].text = ToUtf16(kPasteGoneText);
      if (result == PasteResult::NoFocus)
        TntStatusBar1.panels.Edit()[0].text = ToUtf16(kPasteNoFocusText);
    });
  } else if (!pasteTipSaid_) {
    // Once: where the option is.
    pasteTipSaid_ = true;
    TntStatusBar1.panels.Edit()[0].text = ToUtf16(kPasteTipText);
    WriteSetting(kPasteTipValue, 1);
  }
}

}  // namespace quvex
