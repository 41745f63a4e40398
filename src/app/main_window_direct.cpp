// The main window's part in typing into other programs: the mode, its menu
// items and toggle key, the notification-area icon that shows it, the keys it
// takes and the input it sends.
#include <algorithm>
#include <cctype>

#include "app/main_window.h"
#include "app/program.h"
#include "base/utf8.h"

namespace quvex {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::string ShortLayoutName(LayoutKind layout) {
  switch (layout) {
    case LayoutKind::AliK:
      return "Ali K";
    case LayoutKind::KurdishLatiniBadini:
      return "Latin";
    case LayoutKind::StandardRojhelat:
      break;
  }
  return "Standard";
}

std::vector<std::string> ParseProgramList(std::string_view list) {
  // Names apart by semicolons, commas or spaces: "winword.exe; cmd.exe".
  std::vector<std::string> names;
  std::string name;
  for (const char c : std::string(list) + ";") {
    if (c == ';' || c == ',' || c == ' ' || c == '\t') {
      if (!name.empty()) names.push_back(Lower(name));
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}

void TForm1::TypeIntoOtherPrograms1Click() {
  SetTypingIntoOtherPrograms(!directTyping_.On());
}

void TForm1::AHMHotKeyHolder2GlobalKeys0KeyDown() {
  SetTypingIntoOtherPrograms(!directTyping_.On());
}

void TForm1::SetTypingIntoOtherPrograms(bool on, bool keep) {
  Platform& os = program_.app.Services();
  os.keyboard.Uninstall();
  bool refused = false;
  if (on) {
    excluded_ = ReadProgramList(kExcludeValue);
    directTyping_.SetLayout(ActiveLayout());
    refused = !os.keyboard.Install(DirectListener());
    if (refused) on = false;
  }
  directTyping_.SetOn(on);
  refusedSaid_ = false;
  if (on) FocusChanged();
  DirectWatch.SetEnabled(on);
  TypeIntoOtherPrograms1->checked = on;
  TypeIntoOtherPrograms2->checked = on;
  ShowDirectState();
  const ui::Application& app = program_.app;
  TntStatusBar1.panels.Edit()[0].text = ToUtf16(
      refused ? app.Text("Windows did not let Quvex listen to the keyboard: typing into other "
                         "programs is off.")
      : on    ? app.Text("Typing into other programs: on, {} layout. Ctrl+Shift+K turns it off.",
                         {app.Text(ShortLayoutName(ActiveLayout()))})
              : app.Text("Typing into other programs: off."));
  if (keep && !refused) WriteSetting(kDirectValue, on ? 1 : 0);
}

void TForm1::ShowDirectState() {
  const bool on = directTyping_.On();
  ElTrayIcon1.tooltip =
      on ? program_.app.Text("{}: typing Kurdish ({})",
                             {kProductName, program_.app.Text(ShortLayoutName(ActiveLayout()))})
         : ProductTitle();
  program_.app.Services().tray.Change(ElTrayIcon1.tooltip, on);
}

KeyboardHook::Listener TForm1::DirectListener() {
  Platform& os = program_.app.Services();
  return {
      .decide =
          [this, &os](const SystemKey& key) {
            return directTyping_.Decide(key, os.keyboard.Unsent());
          },
      .taken =
          [this, &os](const SystemKey& key, KeyDecision decision, KeyFocus focus) {
            const TypedInput input = directTyping_.Type(key, decision, focus);
            if (input.toggle) {
              // The chord's turn: what follows it was decided as switched.
              SetTypingIntoOtherPrograms(!TypeIntoOtherPrograms1->checked);
              return;
            }
            if (!input.Empty() && !os.keyboard.Send(input)) Refused();
          },
      .focusChanged = [this] { FocusChanged(); },
      .focusMoved = [this] { directTyping_.EndRun(); },
      .refused = [this] { Refused(); },
  };
}

void TForm1::Refused() {
  // Refused after all (the focus moved to such a program as the key came):
  // the next keys pass through.
  directTyping_.SetTarget(DirectTarget::Refused);
  SayRefused();
}

void TForm1::FocusChanged() {
  const FocusedProgram program = program_.app.Services().keyboard.Focused();
  DirectTarget target = DirectTarget::Other;
  if (program.own) {
    target = DirectTarget::Own;
  } else if (std::find(excluded_.begin(), excluded_.end(), Lower(program.file)) !=
             excluded_.end()) {
    target = DirectTarget::Excluded;
  } else if (program.refuses) {
    target = DirectTarget::Refused;
  }
  directTyping_.SetTarget(target);
  if (target == DirectTarget::Refused && directTyping_.On()) SayRefused();
}

void TForm1::SayRefused() {
  // Once while the mode is on: the keys pass through as typed.
  if (refusedSaid_) return;
  refusedSaid_ = true;
  TntStatusBar1.panels.Edit()[0].text = ToUtf16(kRefusedText);
  program_.app.Services().tray.Notify(ProductTitle(), program_.app.Text(kRefusedText));
}

void TForm1::DirectWatchTimer() {
  // Windows drops a low-level hook that was slow, without a word: put it
  // back.
  Platform& os = program_.app.Services();
  if (!directTyping_.On() || os.keyboard.Alive()) return;
  os.keyboard.Uninstall();
  os.keyboard.Install(DirectListener());
  directTyping_.EndRun();
}

void TForm1::ToggleKeyTaken() {
  TntStatusBar1.panels.Edit()[0].text = ToUtf16(kToggleKeyTakenText);
  program_.app.Services().tray.Notify(ProductTitle(), program_.app.Text(kToggleKeyTakenText));
}

}  // namespace quvex
