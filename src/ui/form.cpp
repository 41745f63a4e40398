/*
 * Runs a top-level window's showing, activation and keyboard input. OnShow runs before the form
 * counts as visible, and BringToFront counts requests that a backend acts on. A key tries the menu
 * and action-list shortcuts, then the Enter and Escape buttons unless the focused control wants
 * every key, then the focused control itself; handlers run through the application's Guard.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/commands.h"
#include "ui/controls.h"

namespace quvex::ui {

Form::Form(Application& app, std::string name, std::string caption_)
    : Control(nullptr, std::move(name)), caption(std::move(caption_)), app_(app) {
  visible = false;
  app_.Register(*this);
}

void Form::SetVisible(bool show) {
  if (show && !visible) {
    // OnShow runs while the form is still hidden; showing a form that is already visible skips it.
    if (OnShow) app_.Guard([&] { OnShow(*this); });
    visible = true;
    app_.BringToFront(*this);
  } else if (!show) {
    visible = false;
  }
}

void Form::Show() {
  SetVisible(true);
  // SetVisible only brings a newly shown form forward; this call also counts an activation for a
  // form that was already visible.
  BringToFront();
}

void Form::BringToFront() {
  ++activationRequests_;
  app_.BringToFront(*this);
}

void Form::CloseBox() {
  Hide();
}

void Form::SysCommand(unsigned command) {
  if (command == syscmd::Minimize) windowState = WindowState::Minimized;
  if (command == syscmd::Restore) windowState = WindowState::Normal;
}

bool Form::Closable() const {
  // With no custom system menu the border icon decides; otherwise a Close entry must be present.
  if (systemMenu.empty()) return borderIcons.systemMenu;
  return std::any_of(systemMenu.begin(), systemMenu.end(),
                     [](const SystemMenuEntry& e) { return e.command == syscmd::Close; });
}

bool Form::DispatchShortCut(VirtualKey key, ShiftState shift) {
  const ShortCut sc{key, shift};
  // The menu first, then the command lists: one key press runs one command.
  if (menu != nullptr) {
    for (auto& title : menu->titles) {
      if (MenuItem* item = title->FindShortCut(sc)) {
        app_.Guard([&] { item->Click(); });
        return true;
      }
    }
  }
  for (ActionList* list : actionLists) {
    for (Action* a : list->actions) {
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
  const bool wantsAll = focused != nullptr && focused->WantsAllKeys();
  if (!wantsAll) {
    // Enter presses the button that has the focus, before the default one.
    auto* button = dynamic_cast<Button*>(focused);
    // A focused button that is hidden or disabled, or a focus that is no button, falls through to
    // the default button.
    if (key == vk::Return && button != nullptr && button->visible && button->enabled) {
      button->Click();
      return true;
    }
    if (key == vk::Return && defaultButton != nullptr) {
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
  if (focused == nullptr || !focused->visible || !focused->enabled) return;
  focused->KeyDown(key, shift);
  // A ch of 0 means the key types nothing, so no KeyChar follows.
  if (ch != 0) focused->KeyChar(ch, shift);
}

void Form::Type(std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    KeyStroke stroke{};
    if (UsKeyFor(ch, stroke)) {
      PressKey(stroke.key, stroke.shift ? kShift : kNoShift, ch);
    } else {
      // A character with no US key is sent with key 0 and no shift, so it reaches the control as a
      // character only.
      PressKey(0, kNoShift, ch);
    }
  }
}

}  // namespace quvex::ui
