/*
 * Gives every control its registration with its form, error-guarded handlers, hints, focus and
 * change mark. A control without an owner runs handlers directly and ignores hover and focus.
 */
#include "ui/control.h"

#include "ui/form.h"

namespace quvex::ui {

Control::Control(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_ != nullptr) owner_->controls.push_back(this);
}

void Control::Fire(const std::function<void()>& handler) const {
  if (owner_ != nullptr) {
    owner_->App().Guard(handler);
  } else {
    // Without an owner, a handler's exception goes on to the caller.
    handler();
  }
}

void Control::Hover() {
  if (owner_ != nullptr && showHint) owner_->App().ShowHint(hint);
}

void Control::SetFocus() {
  if (owner_ != nullptr) owner_->focused = this;
}

bool Control::Focused() const {
  return owner_ != nullptr && owner_->focused == this;
}

std::uint64_t Control::Mark() const {
  // Each count only grows, so the sum moves when any of them does.
  std::uint64_t mark = changes_;
  // A control at 3 changes inside a container at 5 gives 8; a change to the container moves it to
  // 9.
  for (const Control* c = container; c != nullptr; c = c->container) mark += c->changes_;
  return mark;
}

bool Control::KeyDown(VirtualKey, ShiftState) {
  return false;
}

void Control::KeyChar(std::uint8_t /*ch*/, ShiftState /*shift*/) {}

}  // namespace quvex::ui
