/*
 * Implements the application's handler guard, translated texts, language switch, z-order, hints,
 * hot keys and termination. Event handlers go through Guard, so an exception becomes an error box
 * instead of leaving the event. Forms sit in zOrder_ with the front one last, and Foreground reads
 * it from the back.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/shell_components.h"

namespace quvex::ui {

void Application::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

std::string Application::ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast makes UTF-8 bytes count as above '.', so "Disk full" becomes "Disk full." while
  // "Done." and "(see log)" stay as they are.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void Application::ShowException(const std::exception& e) {
  // A handler throws its message in the user's language already.
  platform_.shell.ShowError(title, ErrorBoxText(e.what()));
}

std::string_view Application::Translated(std::string_view english) const {
  const std::string_view t = translation_(english);
  // A text counts as untranslated when the returned view points at the very characters passed in;
  // a language with an empty table reports nothing.
  if (OnUntranslated && !translation_.Lang().texts.empty() && t.data() == english.data()) {
    OnUntranslated(english);
  }
  return t;
}

void Application::SetLanguage(const Language& language) {
  // This compares identity, not contents: choosing the current language again leaves the epoch
  // alone.
  if (&language == &translation_.Lang()) return;
  translation_ = Translation(language);
  ++languageEpoch_;
  if (OnLanguageChange) Guard(OnLanguageChange);
}

void Application::BringToFront(Form& form) {
  // Erasing first keeps each form in the list once.
  std::erase(zOrder_, &form);
  zOrder_.push_back(&form);
}

Form* Application::Foreground() const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if ((*it)->Visible()) return *it;
  }
  return nullptr;
}

void Application::ShowHint(std::string_view hint) {
  // The whole "Short|Long" text is translated before it is split, and only its status part is
  // passed on.
  if (OnHint) OnHint(SplitHint(Text(hint)).status);
}

void Application::HotKeyPressed(int id) {
  for (HotKey* k : hotKeys) {
    // Every hot key with this id is pressed, not only the first.
    if (k->Id() == id) k->Press();
  }
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (OnTerminate) OnTerminate();
}

HintParts SplitHint(std::string_view hint) {
  const std::size_t bar = hint.find('|');
  // Only the first bar splits: "Open|Opens a file|x" gives "Open" and "Opens a file|x".
  if (bar == std::string_view::npos) return {std::string(hint), std::string(hint)};
  return {std::string(hint.substr(0, bar)), std::string(hint.substr(bar + 1))};
}

}  // namespace quvex::ui
