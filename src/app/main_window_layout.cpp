// The main window's layouts: which editor is shown, the choice of a layout
// and its place in the registry.
#include "app/keyboard_window.h"
#include "app/languages.h"
#include "app/main_window.h"
#include "app/program.h"

namespace quvex {

std::u16string PanelText(LayoutKind layout) {
  const std::string_view name = LayoutOf(layout).Name();
  return std::u16string(name.begin(), name.end()) + u" Layout";
}

ui::MenuItem* TForm1::LayoutItem(LayoutKind layout) const {
  switch (layout) {
    case LayoutKind::AliK:
      return AliKLayout1;
    case LayoutKind::KurdishLatiniBadini:
      return KurdishLatiniBadiniLayout1;
    case LayoutKind::StandardRojhelat:
      break;
  }
  return StandardRojhelatLayout1;
}

LayoutKind TForm1::ActiveLayout() const {
  // The layout is the menu item that carries the check mark.
  for (const LayoutKind layout : kLayoutKinds) {
    if (LayoutItem(layout)->checked) return layout;
  }
  return LayoutKind::StandardRojhelat;
}

ui::GlyphEditorControl& TForm1::EditorOf(LayoutKind layout) {
  switch (layout) {
    case LayoutKind::AliK:
      return AliKKurdish1;
    case LayoutKind::KurdishLatiniBadini:
      return LatinKurdish1;
    case LayoutKind::StandardRojhelat:
      break;
  }
  return Kurd1;
}

void TForm1::RestoreLayout() {
  // Per user first (a standard user cannot write under HKLM), then per machine.
  Platform& os = program_.app.Services();
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
    RegKey key;
    if (os.settings.OpenKey(root, kSettingsKey, true, key) != RegStatus::Ok) continue;
    settingsKeys_.push_back({root, key});
  }
  for (const OpenKey& k : settingsKeys_) {
    std::uint32_t value = 0;
    if (os.settings.ReadDword(k.key, kLayoutValue, value) != RegStatus::Ok) continue;
    // Only the low 8 bits count; an unknown layout leaves the design's choice.
    const std::uint32_t low = value & 0xFF;
    if (low < kLayoutKinds.size()) {
      const LayoutKind layout = kLayoutKinds[low];
      CheckLayout(layout);
      TntStatusBar1.panels.Edit()[0].text = PanelText(layout);
    }
    ShowCheckedEditor();
    return;
  }
}

void TForm1::WriteSetting(const char* name, std::uint32_t value) {
  for (const OpenKey& k : settingsKeys_) {
    // Failures stay silent.
    program_.app.Services().settings.WriteDword(k.key, name, value);
  }
}

std::optional<std::uint32_t> TForm1::ReadSetting(const char* name) {
  for (const OpenKey& k : settingsKeys_) {
    std::uint32_t value = 0;
    if (program_.app.Services().settings.ReadDword(k.key, name, value) == RegStatus::Ok) {
      return value;
    }
  }
  return std::nullopt;
}

void TForm1::WriteStringSetting(const char* name, std::string_view value) {
  for (const OpenKey& k : settingsKeys_) {
    program_.app.Services().settings.WriteString(k.key, name, value);
  }
}

void TForm1::RestoreLanguage() {
  // Per user first, as the layout; a missing or unknown value is English.
  for (const OpenKey& k : settingsKeys_) {
    std::string code;
    if (program_.app.Services().settings.ReadString(k.key, kLanguageValue, code) != RegStatus::Ok) {
      continue;
    }
    ChooseLanguage(LanguageByCode(code), false);
    return;
  }
}

void TForm1::ChooseLanguage(const ui::Language& language, bool keep) {
  for (const LanguageItem& l : languageItems_) l.item->checked = l.language == &language;
  program_.app.SetLanguage(language);
  if (keep) WriteStringSetting(kLanguageValue, language.code);
}

std::vector<std::string> TForm1::ReadProgramList(const char* name) {
  // Per user first, as the layout.
  for (const OpenKey& k : settingsKeys_) {
    std::string list;
    if (program_.app.Services().settings.ReadString(k.key, name, list) == RegStatus::Ok) {
      return ParseProgramList(list);
    }
  }
  return {};
}

void TForm1::CheckLayout(LayoutKind layout) {
  for (const LayoutKind l : kLayoutKinds) LayoutItem(l)->checked = l == layout;
}

void TForm1::ShowCheckedEditor() {
  for (const LayoutKind l : kLayoutKinds) EditorOf(l).visible = LayoutItem(l)->checked;
}

void TForm1::CopyKurd1Font(ui::Control& editor) {
  editor.SetFont(Kurd1.GetFont());
}

void TForm1::ChooseLayout(LayoutKind layout) {
  ui::GlyphEditorControl& shown = EditorOf(ActiveLayout());
  ui::GlyphEditorControl& editor = EditorOf(layout);
  CheckLayout(layout);
  if (&editor != &shown) {
    // The text goes over to the chosen editor once, byte for byte.
    editor.Edit().SetText(shown.Edit().Text());
    shown.Edit().Clear();
  }
  if (&editor != &Kurd1) CopyKurd1Font(editor);  // Kurd1's font is the reference
  ShowCheckedEditor();
  program_.KeyboardWindow().ShowActiveLayout();
  TntStatusBar1.panels.Edit()[0].text = PanelText(layout);
  if (Visible()) editor.SetFocus();
  WriteSetting(kLayoutValue, static_cast<std::uint32_t>(layout));
  directTyping_.SetLayout(layout);
  ShowDirectState();
}

void TForm1::StandardRojhelatLayout1Click() {
  ChooseLayout(LayoutKind::StandardRojhelat);
}

void TForm1::AliKLayout1Click() {
  ChooseLayout(LayoutKind::AliK);
}

void TForm1::KurdishLatiniBadiniLayout1Click() {
  ChooseLayout(LayoutKind::KurdishLatiniBadini);
}

// The editor on screen holds the text; whichever editor changed, the
// commands follow the text shown.
void TForm1::Kurd1Change() {
  const bool hasText = !ShownEditor().Text().empty();
  EditSelectAll1.enabled = hasText;
  EditCopy1.enabled = hasText;
  EditCopyUnicode1.enabled = hasText;
}

void TForm1::AliKKurdish1Change() {
  Kurd1Change();
}

void TForm1::LatinKurdish1Change() {
  Kurd1Change();
}

}  // namespace quvex
