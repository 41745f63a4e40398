// The application object: title, the platform services, the forms in their
// creation order, z-order, and the default error box for failing handlers.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/translation.h"

namespace quvex::ui {

class Form;
class TrayIconComponent;
class HotKey;
class SkinEngine;

class Application {
 public:
  explicit Application(Platform platform) : platform_(platform) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  std::string title;
  Platform& Services() { return platform_; }

  // Runs an event handler; an error ends the handler and is shown by the
  // default error box, and the program goes on.
  void Guard(const std::function<void()>& handler);
  void ShowException(const std::exception& e);

  // The interface's language. Every text shown goes through Text(); a new
  // language counts up LanguageEpoch(), for the windows to relabel.
  void SetLanguage(const Language& language);
  const Language& Lang() const { return translation_.Lang(); }
  bool RightToLeft() const { return translation_.Lang().rightToLeft; }
  unsigned LanguageEpoch() const { return languageEpoch_; }
  const Translation& Translator() const { return translation_; }
  std::string Text(std::string_view english) const { return std::string(Translated(english)); }
  // A text with arguments, each "{}" of the translated pattern filled in.
  std::string Text(std::string_view pattern, std::initializer_list<std::string_view> args) const {
    return FillIn(Translated(pattern), args);
  }
  // Told of each text a language's table lacks as it is asked for (the
  // tests: a message the tables miss).
  std::function<void(std::string_view english)> OnUntranslated;
  // Runs after a change of language, for texts the program composes itself.
  std::function<void()> OnLanguageChange;
  // The message with a full stop appended when its last character sorts
  // after ".".
  static std::string ErrorBoxText(std::string_view message);

  void Register(Form& form) { forms_.push_back(&form); }
  const std::vector<Form*>& Forms() const { return forms_; }
  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

  // Z-order of the visible forms: the last is in front.
  void BringToFront(Form& form);
  Form* Foreground() const;

  // The long part of the hint under the pointer (the status bar shows it).
  std::function<void(const std::string& longHint)> OnHint;
  void ShowHint(std::string_view hint);

  bool Terminated() const { return terminated_; }
  void Terminate();
  std::function<void()> OnTerminate;

  // The notification-area icon, the system-wide hot keys and the skin of the
  // program.
  TrayIconComponent* trayIcon = nullptr;
  SkinEngine* skin = nullptr;
  std::vector<HotKey*> hotKeys;
  // A registered hot key was pressed.
  void HotKeyPressed(int id);
  // The program was started again while running: it comes back instead.
  std::function<void()> OnReopen;

 private:
  std::string_view Translated(std::string_view english) const;

  Platform platform_;
  Translation translation_{kEnglish};
  unsigned languageEpoch_ = 0;
  std::vector<Form*> forms_;
  std::vector<Form*> zOrder_;
  bool terminated_ = false;
};

// "Short|Long": the tooltip and the status-bar text; without a bar the text
// serves as both.
struct HintParts {
  std::string tooltip;
  std::string status;
};
HintParts SplitHint(std::string_view hint);

// Thrown by handlers for the errors a user can cause.
class UserError : public std::exception {
 public:
  explicit UserError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace quvex::ui
