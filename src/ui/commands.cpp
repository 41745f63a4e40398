/*
 * Implements shortcut captions, action execution, menu and tool-button clicks, shortcut lookup in
 * menu trees, timers and skin spreading. A menu item or tool button runs its own OnClick first and
 * falls back to its linked action. A timer's ticks come from the platform timer service and run
 * through Application::Guard.
 */
#include "ui/commands.h"

#include "ui/form.h"

namespace quvex::ui {

std::string ShortCut::Text() const {
  std::string text;
  if (shift.ctrl) text += "Ctrl+";
  if (shift.shift) text += "Shift+";
  if (shift.alt) text += "Alt+";
  // The twelve codes from vk::F1 on read as function keys: vk::F1 + 4 gives "F5".
  if (key >= vk::F1 && key < vk::F1 + 12) {
    text += "F" + std::to_string(key - vk::F1 + 1);
  } else if (key == vk::Insert) {
    text += "Ins";
  } else {
    // Other keys print their code as a character, so Ctrl('V') reads "Ctrl+V".
    text += static_cast<char>(key);
  }
  return text;
}

bool Action::Execute() {
  if (!enabled || !OnExecute) return false;
  OnExecute(*this);
  return true;
}

void MenuItem::Click() {
  // Enabled() also requires a linked action to be enabled.
  if (!Enabled()) return;
  if (OnClick) {
    OnClick(*this);
  } else if (action != nullptr) {
    action->Execute();
  }
}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
  items_.push_back(std::move(item));
  return *items_.back();
}

MenuItem* MenuItem::FindShortCut(const ShortCut& sc) {
  // An empty shortcut never matches, so it cannot find an item that merely lacks one; each item is
  // checked before its children.
  if (!IsSeparator() && !sc.Empty() && Shortcut() == sc) return this;
  for (auto& item : items_) {
    if (MenuItem* found = item->FindShortCut(sc)) return found;
  }
  return nullptr;
}

MenuItem& MainMenu::Add(std::unique_ptr<MenuItem> title) {
  titles.push_back(std::move(title));
  return *titles.back();
}

MenuItem& PopupMenu::Add(std::unique_ptr<MenuItem> item) {
  items.push_back(std::move(item));
  return *items.back();
}

void ToolButton::Click() {
  if (separator || !Enabled()) return;
  if (OnClick) {
    OnClick();
  } else if (action != nullptr) {
    action->Execute();
  }
}

Timer::Timer(Application& app, int intervalMs, bool enabled) : app_(app), interval_(intervalMs) {
  SetEnabled(enabled);
}

Timer::~Timer() {
  SetEnabled(false);
}

void Timer::SetEnabled(bool enabled) {
  // Because of this check, the constructor's SetEnabled(false) and the destructor never call Stop
  // for a timer that is not running.
  if (enabled == Enabled()) return;
  if (enabled) {
    // The callback captures this, and the destructor's SetEnabled(false) stops it before the timer
    // goes away.
    id_ = app_.Services().timers.Start(interval_, [this] {
      if (OnTimer) app_.Guard(OnTimer);
    });
  } else {
    app_.Services().timers.Stop(id_);
    id_ = 0;
  }
}

void SkinEngine::SetSkinAllWindows(bool on) {
  skinAll_ = on;
  // Turning this off leaves the forms' skinned flags as they are.
  if (!on) return;
  for (Form* f : app_.Forms()) f->skinned = true;
}

}  // namespace quvex::ui
