// The program's presence outside its windows: the notification-area icon,
// system-wide hot keys and an extra title-bar button.
#pragma once

#include <functional>
#include <string>

#include "base/keys.h"
#include "ui/application.h"

namespace quvex::ui {

class PopupMenu;

class TrayIconComponent {
 public:
  explicit TrayIconComponent(Application& app) : app_(app) { app.trayIcon = this; }
  TrayIconComponent(const TrayIconComponent&) = delete;
  TrayIconComponent& operator=(const TrayIconComponent&) = delete;
  bool active = false;
  std::string tooltip;
  PopupMenu* popup = nullptr;
  std::function<void()> OnClick;

  void LeftClick();
  // The menu a right click opens, if any.
  PopupMenu* RightClick() const { return active ? popup : nullptr; }

 private:
  Application& app_;
};

class HotKey {
 public:
  HotKey(Application& app, int id) : app_(app), id_(id) { app.hotKeys.push_back(this); }
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;
  int Id() const { return id_; }
  ShiftState modifiers;
  VirtualKey key = 0;
  std::function<void()> OnKeyDown;
  void Press();

 private:
  Application& app_;
  int id_;
};

class CaptionButton {
 public:
  explicit CaptionButton(Application& app) : app_(app) {}
  CaptionButton(const CaptionButton&) = delete;
  CaptionButton& operator=(const CaptionButton&) = delete;
  bool visible = true;
  int rightOffset = 24;  // from the end of the title bar's free part
  int pictureWidth = 17;
  int pictureHeight = 19;
  PopupMenu* popup = nullptr;
  std::function<void()> OnClick;

  void LeftClick();
  PopupMenu* RightClick() const { return visible ? popup : nullptr; }

 private:
  Application& app_;
};

}  // namespace quvex::ui
