// The main window's editing and formatting commands.
#include "app/convert_dialog.h"
#include "app/main_window.h"
#include "app/program.h"
#include "base/integer.h"
#include "base/utf8.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "unicode/convert.h"
#include "unicode/import.h"
#include "unicode/paste.h"

namespace quvex {

// Cut acts on the whole text, not on a selection, because the editor selects everything first. If
// the clipboard refuses, the status bar shows the busy text and the editor keeps its text.
void TForm1::EditCut1Execute() {
  ByteEdit& e = ShownEditor();
  e.SelectAll();
  if (!e.CutToClipboard()) TntStatusBar1.panels.Edit()[0].text = ToUtf16(kClipboardBusyText);
}

void TForm1::EditCopy1Execute() {
  ByteEdit& e = ShownEditor();
  e.SelectAll();
  if (!e.CopyToClipboard()) TntStatusBar1.panels.Edit()[0].text = ToUtf16(kClipboardBusyText);
}

void TForm1::EditPaste1Execute() {
  PasteLegacyText(std::nullopt);
}

void TForm1::PasteLegacyText(std::optional<LegacyFamily> family) {
  // Unicode Kurdish from another program comes in as glyphs; glyph bytes
  // copied from here or another legacy source as they are.
  const Clipboard& clipboard = program_.app.Services().clipboard;
  const std::optional<std::u16string> unicode = clipboard.GetOriginalUnicodeText();
  // With no Unicode text, or text without Arabic script, the editor's own paste runs only when no
  // family was asked for. When a family was given, nothing is pasted.
  if (!unicode || !HasArabicScript(*unicode)) {
    if (!family) ShownEditor().PasteFromClipboard();
    return;
  }
  // Text typed for a legacy font, when it is sure to be: the Kurdish letters
  // it stands for.
  std::u16string text = *unicode;
  std::string said;
  const std::u32string chars = CodePoints(text);
  // Detection runs only when no family was given. Only a Legacy verdict marked clear picks a
  // family; any other verdict pastes the Unicode text as it came.
  if (!family) {
    const LegacyVerdict verdict = Detect(chars);
    if (verdict.kind == LegacyVerdict::Kind::Legacy && verdict.clear) family = verdict.family;
  }
  if (family) {
    std::u32string converted;
    // The code points are converted, then passed through UTF-8 back to UTF-16 for PasteUnicode.
    LegacyConverter(*family).Convert(chars, converted);
    std::string utf8;
    AppendUtf8(utf8, converted);
    text = ToUtf16(utf8);
    said = program_.app.Text("{} text converted to Kurdish", {FamilyName(*family)});
  }
  const ImportReport report = PasteUnicode(ShownEditor(), text, ActiveLayout());
  if (!said.empty()) TntStatusBar1.panels.Edit()[0].text = ToUtf16(said);
  // The note keeps the conversion line and joins its parts with "; ", replacing the line set just
  // above. For example, converted text with 2 unmapped characters and 1 mark gives "<family> text
  // converted to Kurdish; 2 characters without a Kurdish glyph pasted as ?; 1 mark left out".
  if (report.missing > 0 || report.marks > 0) {
    const ui::Application& app = program_.app;
    std::string note = said.empty() ? "" : said + "; ";
    if (report.missing > 0) {
      note += app.Text(report.missing == 1 ? "{} character without a Kurdish glyph pasted as ?"
                                           : "{} characters without a Kurdish glyph pasted as ?",
                       {std::to_string(report.missing)});
    }
    if (report.marks > 0) {
      note += (report.missing == 0 ? "" : "; ") +
              app.Text(report.marks == 1 ? "{} mark left out" : "{} marks left out",
                       {std::to_string(report.marks)});
    }
    TntStatusBar1.panels.Edit()[0].text = ToUtf16(note);
  }
}

void TForm1::ConvertLegacyDocument1Click() {
  const std::optional<std::string> chosen = program_.app.Services().shell.ChooseFile(
      program_.app.Text("Convert Legacy Document"), DocumentFilters(program_.app));
  if (chosen) program_.Converter().Open(*chosen);
}

void TForm1::EditUndo1Execute() {
  ShownEditor().Undo();
}

void TForm1::EditSelectAll1Execute() {
  ShownEditor().SelectAll();
}

// Enter sends the text and Escape clears every editor; other keys reach the editor unchanged.
void TForm1::Kurd1KeyDown(ByteEdit& sender, VirtualKey& key, ShiftState /*shift*/) {
  if (key == vk::Return) {
    SendText();
    sender.SuppressNextChar();  // no stray non-joiner from the Enter character
  } else if (key == vk::Escape) {
    ClearEditors();
    sender.SuppressNextChar();
  }
}

// Every layout's editor is emptied, not only the shown one.
void TForm1::ClearEditors() {
  for (const LayoutKind layout : kLayoutKinds) EditorOf(layout).Edit().Clear();
  Kurd1Change();  // once, for all three: the commands follow
}

void TForm1::EditCopyUnicode1Execute() {
  Convert();
}

void TForm1::Convert() {
  if (!program_.app.Services().clipboard.SetUnicodeText(
          ConvertToUnicode(ShownEditor().Text(), Digits()))) {
    TntStatusBar1.panels.Edit()[0].text = ToUtf16(kClipboardBusyText);
  }
}

// The name goes to Kurd1 and AliKKurdish1 here. CB2Change then copies Kurd1's whole font to
// AliKKurdish1 and LatinKurdish1, which is how the Latin editor gets the name, unless the size
// text fails to parse and CB2Change throws first.
void TForm1::CB1Change() {
  Font f = Kurd1.GetFont();
  f.name = CB1.Text();
  Kurd1.SetFont(f);
  Font a = AliKKurdish1.GetFont();
  a.name = CB1.Text();
  AliKKurdish1.SetFont(a);
  CB2Change();
}

void TForm1::CB2Change() {
  // Size text that is not a number raises a UserError before any font is touched.
  const std::optional<std::int32_t> number = ParseSizeText(CB2.Text());
  if (!number) {
    throw ui::UserError(program_.app.Text("'{}' is not a valid integer value", {CB2.Text()}));
  }
  // Only the low 8 bits of the number are kept, and anything above 70 is cut to 70 with the box
  // rewritten to match: "300" keeps 44, while "200" keeps 200 and becomes 70.
  const int size = static_cast<int>(static_cast<std::uint32_t>(*number) & 0xFF);
  Font f = Kurd1.GetFont();
  if (size > 70) {
    f.size = 70;
    CB2.SetText("70");
  } else {
    f.size = size;
  }
  Kurd1.SetFont(f);
  CopyKurd1Font(AliKKurdish1);
  CopyKurd1Font(LatinKurdish1);
}

void TForm1::RadioGroup1Click() {
  Font f = Kurd1.GetFont();
  ApplyStyleChoice(f, RadioGroup1.ItemIndex());
  Kurd1.SetFont(f);
  CopyKurd1Font(AliKKurdish1);
  CopyKurd1Font(LatinKurdish1);
}

void TForm1::InsertInFront(const GlyphString& text) {
  ByteEdit& shown = ShownEditor();
  if (!text.empty()) shown.SetText(text + shown.Text());
}

FontChoice TForm1::CurrentFontChoice() const {
  return {.font = Kurd1.GetFont(),
          .familyIndex = CB1.ItemIndex(),
          .family = CB1.Text(),
          .sizeIndex = CB2.ItemIndex(),
          .size = CB2.Text(),
          .styleIndex = RadioGroup1.ItemIndex()};
}

// Font, lists and style are applied in this order. The size step may clamp the size, and the saved
// colour is put back on the resulting font last.
void TForm1::ApplyFontChoice(const FontChoice& choice) {
  Kurd1.SetFont(choice.font);
  CB1.SetItemIndex(choice.familyIndex);
  CB1.SetText(choice.family);
  CB2.SetItemIndex(choice.sizeIndex);
  CB2.SetText(choice.size);
  CB2Change();
  RadioGroup1.SetItemIndex(choice.styleIndex);
  Font f = Kurd1.GetFont();
  f.color = choice.font.color;
  Kurd1.SetFont(f);
}

}  // namespace quvex
