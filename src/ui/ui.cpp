/*
 * Implements the in-process UI model: an Application that keeps a z-order of forms, passes hints
 * on, and reports handler exceptions through the platform shell, plus forms that own their
 * controls and route key presses. A key press on a form goes first to menu and action-list
 * shortcuts, then to the default or cancel button, and only then to the focused control's KeyDown
 * and KeyChar. Controls with an owner run their handlers through the application's Guard, so a
 * std::exception becomes an error box; a control with no owner calls its handler directly. Timers
 * start and stop through the platform timer service, and a timer stops itself when destroyed,
 * since its callback captures the timer.
 */
#include <algorithm>
#include <cstdio>

#include "textentry/shaping_editor.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex::ui {

// --- Application ---

void Application::Guard(const std::function<void()>& handler) {
  // Only std::exception is caught; anything else thrown by the handler propagates.
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

std::string Application::ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Appends a period when the last byte sorts above '.': "Disk full" becomes "Disk full.", while
  // "Done." and "Error!" ('!' is below '.') stay as they are; an empty message stays empty.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void Application::ShowException(const std::exception& e) {
  platform_.shell.ShowError(title, ErrorBoxText(e.what()));
}

void Application::BringToFront(Form& form) {
  // Erasing first keeps each form in the list at most once, with the back being frontmost.
  std::erase(zOrder_, &form);
  zOrder_.push_back(&form);
}

Form* Application::Foreground() const {
  // Scanning from the back finds the topmost visible form; hidden forms stay in the z-order but
  // are skipped.
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if ((*it)->Visible()) return *it;
  }
  return nullptr;
}

void Application::ShowHint(std::string_view hint) {
  if (OnHint) OnHint(SplitHint(hint).status);
}

void Application::Terminate() {
  // OnTerminate runs at most once, however often Terminate is called.
  if (terminated_) return;
  terminated_ = true;
  if (OnTerminate) OnTerminate();
}

HintParts SplitHint(std::string_view hint) {
  const std::size_t bar = hint.find('|');
  // Without a bar both parts are the whole hint; "Save|Saves the file" splits into "Save" and
  // "Saves the file".
  if (bar == std::string_view::npos) return {std::string(hint), std::string(hint)};
  return {std::string(hint.substr(0, bar)), std::string(hint.substr(bar + 1))};
}

// --- Control ---

Control::Control(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_ != nullptr) owner_->controls.push_back(this);
}

void Control::Fire(const std::function<void()>& handler) const {
  if (owner_ != nullptr) {
    owner_->App().Guard(handler);
  } else {
    handler();
  }
}

void Control::Hover() {
  if (owner_ != nullptr && showHint) owner_->App().ShowHint(hint);
}

void Control::SetFocus() {
  if (owner_ != nullptr) owner_->focused = this;
}

bool Control::Focused() const { return owner_ != nullptr && owner_->focused == this; }

bool Control::KeyDown(VirtualKey, ShiftState) { return false; }

void Control::KeyChar(std::uint8_t) {}

// --- Form ---

Form::Form(Application& app, std::string name, std::string caption_)
    : Control(nullptr, std::move(name)), caption(std::move(caption_)), app_(app) {
  // A form starts hidden and is registered with the application as soon as it is built.
  visible = false;
  app_.Register(*this);
}

void Form::SetVisible(bool show) {
  if (show && !visible) {
    // OnShow runs while visible is still false; if it throws, Guard reports the exception and the
    // form is shown anyway.
    if (OnShow) app_.Guard([&] { OnShow(*this); });
    visible = true;
    app_.BringToFront(*this);
  } else if (!show) {
    visible = false;
  }
}

void Form::Show() {
  // Brings the form to the front even when it was already visible, which SetVisible alone does not
  // do.
  SetVisible(true);
  BringToFront();
}

void Form::BringToFront() { app_.BringToFront(*this); }

void Form::CloseBox() { Hide(); }

void Form::SysCommand(unsigned command) {
  if (command == SC_MINIMIZE_CMD) windowState = WindowState::Minimized;
  if (command == SC_RESTORE_CMD) windowState = WindowState::Normal;
}

bool Form::DispatchShortCut(VirtualKey key, ShiftState shift) {
  const ShortCut sc{key, shift};
  // The menu first, then the command lists: one key press runs one command.
  if (menu != nullptr) {
    for (auto& title : menu->titles) {
      // The titles' subtrees are searched in order and the first match wins, so the menu takes
      // precedence over the action lists.
      if (MenuItem* item = title->FindShortCut(sc)) {
        app_.Guard([&] { item->Click(); });
        return true;
      }
    }
  }
  for (ActionList* list : actionLists) {
    for (Action* a : list->actions) {
      // The key counts as handled even when the action is disabled, since Execute's result is not
      // used.
      if (a->shortcut == sc) {
        app_.Guard([&] { a->Execute(); });
        return true;
      }
    }
  }
  return false;
}

bool Form::PreviewKey(VirtualKey key, ShiftState shift) {
  if (DispatchShortCut(key, shift)) return true;
  // A focused control that wants all keys receives Return and Escape itself instead of the default
  // and cancel buttons.
  const bool wantsAll = focused != nullptr && focused->WantsAllKeys();
  if (!wantsAll) {
    if (key == vk::Return && defaultButton != nullptr) {
      // The key is consumed even if the button is disabled or hidden and Click does nothing.
      defaultButton->Click();
      return true;
    }
    if (key == vk::Escape && cancelButton != nullptr) {
      cancelButton->Click();
      return true;
    }
  }
  return false;
}

void Form::PressKey(VirtualKey key, ShiftState shift, std::uint8_t ch) {
  if (!AcceptsInput()) return;  // a disabled window ignores input
  if (PreviewKey(key, shift)) return;
  // A hidden or disabled focused control gets no key at all.
  if (focused == nullptr || !focused->visible || !focused->enabled) return;
  focused->KeyDown(key, shift);
  // KeyChar follows KeyDown whatever KeyDown returned, but only for a nonzero character.
  if (ch != 0) focused->KeyChar(ch);
}

void Form::Type(std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    KeyStroke stroke{};
    // A character with no US key mapping arrives with key 0 and only its character code.
    if (UsKeyFor(ch, stroke)) {
      PressKey(stroke.key, stroke.shift ? kShift : kNoShift, ch);
    } else {
      PressKey(0, kNoShift, ch);
    }
  }
}

// --- Controls ---

void Button::Click() {
  if (enabled && visible && OnClick) Fire([&] { OnClick(*this); });
}

void RadioGroup::Choose(int index) {
  // No range check, and OnClick fires even when the index is unchanged.
  itemIndex_ = index;
  if (OnClick) Fire([&] { OnClick(*this); });
}

void ComboBox::SetText(std::string text) {
  text_ = std::move(text);
  // Text not found among the items leaves the index at -1; no OnChange fires.
  const auto it = std::find(items.begin(), items.end(), text_);
  itemIndex_ = it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void ComboBox::SetItemIndex(int index) {
  itemIndex_ = index;
  // An out-of-range index is still stored, but the text is left unchanged.
  if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
    text_ = items[static_cast<std::size_t>(index)];
  }
}

void ComboBox::TypeText(std::string text) {
  const auto it = std::find(items.begin(), items.end(), text);
  itemIndex_ = it == items.end() ? -1 : static_cast<int>(it - items.begin());
  text_ = std::move(text);
  if (OnChange) Fire([&] { OnChange(*this); });
}

void ComboBox::ChooseItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  itemIndex_ = index;
  text_ = items[static_cast<std::size_t>(index)];
  if (OnChange) Fire([&] { OnChange(*this); });
}

void ListBox::Select(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  itemIndex = index;
  if (OnClick) Fire([&] { OnClick(*this); });
}

void ListBox::DoubleClick(int index) {
  Select(index);
  // An out-of-range index makes Select return early, yet OnDblClick still fires.
  if (OnDblClick) Fire([&] { OnDblClick(*this); });
}

void Image::Click() {
  if (enabled && visible && OnClick) Fire([&] { OnClick(*this); });
}

void LinkLabel::Click() {
  if (Owner() == nullptr) return;
  // Both steps share one guarded call, so visited is set only if OpenUrl returns without throwing.
  Fire([&] {
    Owner()->App().Services().shell.OpenUrl(url);
    visited = true;
  });
}

int FittedEditorHeight(const Control& editor, const Font& font) {
  // Without an owner there are no system metrics, so the current height is kept.
  if (editor.Owner() == nullptr) return editor.bounds.height;
  const SystemInfo& sys = editor.Owner()->App().Services().system;
  return ShapingEditor::FittedHeight(sys.FontCharHeight(font), sys.SystemFontCharHeight(),
                                     sys.BorderHeight());
}

void ColorCombo::Choose(std::uint32_t c) {
  color_ = c;
  if (OnChange) Fire([&] { OnChange(*this); });
}

// --- Commands ---

std::string ShortCut::Text() const {
  std::string text;
  if (shift.ctrl) text += "Ctrl+";
  if (shift.shift) text += "Shift+";
  if (shift.alt) text += "Alt+";
  // Keys F1 to F12 print as "F1" to "F12" (F1 + 4 gives "F5"); other keys print as their code's
  // character, so Ctrl and Shift with 'S' give "Ctrl+Shift+S".
  if (key >= vk::F1 && key < vk::F1 + 12) {
    text += "F" + std::to_string(key - vk::F1 + 1);
  } else if (key == vk::Insert) {
    text += "Ins";
  } else {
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
  if (!Enabled()) return;
  // OnClick takes precedence; the action runs only when no handler is set.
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
  // An empty shortcut never matches, so items without a shortcut are never found.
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

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
  // Setting the current state again does nothing, so a running timer is not started twice.
  if (enabled == Enabled()) return;
  if (enabled) {
    id_ = app_.Services().timers.Start(interval_, [this] {
      // The tick handler runs through Guard, so an exception in it becomes an error box.
      if (OnTimer) app_.Guard(OnTimer);
    });
  } else {
    app_.Services().timers.Stop(id_);
    id_ = 0;
  }
}

void SkinEngine::SetSkinAllWindows(bool on) {
  skinAll_ = on;
  if (!on) return;
  // Turning the option off leaves forms that are already skinned as they are.
  for (Form* f : app_.Forms()) f->skinned = true;
}

}  // namespace quvex::ui
