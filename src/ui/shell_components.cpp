/*
 * Routes clicks and hot-key presses to their handlers through the application's Guard, skipping
 * inactive or hidden components.
 */
#include "ui/shell_components.h"

namespace quvex::ui {

void TrayIconComponent::LeftClick() {
  if (active && OnClick) app_.Guard(OnClick);
}

void HotKey::Press() {
  if (OnKeyDown) app_.Guard(OnKeyDown);
}

void CaptionButton::LeftClick() {
  if (visible && OnClick) app_.Guard(OnClick);
}

}  // namespace quvex::ui
