// Commands (actions), menus, toolbars and the status bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"

namespace quvex::ui {

struct ShortCut {
  VirtualKey key = 0;
  ShiftState shift;
  bool operator==(const ShortCut&) const = default;
  bool Empty() const { return key == 0; }
  std::string Text() const;  // "Ctrl+V", "F2", "Ctrl+Ins"
};

inline ShortCut Ctrl(char c) {
  return {static_cast<VirtualKey>(c), kCtrl};
}
inline ShortCut Key(VirtualKey k) {
  return {k, kNoShift};
}

// What the commands show (an action or a menu item enabled, a menu item
// checked): one mark for all of them moves whenever any of it changes, and a
// backend looks at menus and toolbar buttons again only then.
class CommandState {
 public:
  static std::uint64_t Mark() { return changes_; }
  static void Changed() { ++changes_; }

 private:
  static inline std::uint64_t changes_ = 0;
};

// A command shared by menu items and toolbar buttons.
class Action : public CommandState {
 public:
  explicit Action(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  std::string caption;
  ShortCut shortcut;
  int imageIndex = -1;
  std::string hint;
  OnScreen<bool, CommandState> enabled{this, true};
  std::function<void(Action& sender)> OnExecute;
  // Runs the command when enabled; false when disabled.
  bool Execute();

 private:
  std::string name_;
};

class ActionList {
 public:
  std::vector<Action*> actions;
};

class MenuItem : public CommandState {
 public:
  explicit MenuItem(std::string name) : name_(std::move(name)) {}
  static std::unique_ptr<MenuItem> Separator() { return std::make_unique<MenuItem>("-"); }
  const std::string& Name() const { return name_; }
  bool IsSeparator() const { return name_ == "-"; }

  // Caption, shortcut, picture, hint and enabled state follow the action when
  // one is linked.
  Action* action = nullptr;
  std::string caption;
  ShortCut shortcut;
  int imageIndex = -1;
  std::string hint;
  OnScreen<bool, CommandState> enabled{this, true};
  OnScreen<bool, CommandState> checked{this};
  bool radioItem = false;  // one of a group of which one is checked: drawn with a dot
  std::function<void(MenuItem& sender)> OnClick;

  std::string Caption() const { return action ? action->caption : caption; }
  ShortCut Shortcut() const { return !shortcut.Empty() || !action ? shortcut : action->shortcut; }
  int ImageIndex() const { return action && imageIndex < 0 ? action->imageIndex : imageIndex; }
  std::string Hint() const { return action && hint.empty() ? action->hint : hint; }
  bool Enabled() const { return enabled && (!action || action->enabled); }

  void Click();  // a click, or its shortcut
  MenuItem& Add(std::unique_ptr<MenuItem> item);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  // The item with the shortcut, depth first, or null.
  MenuItem* FindShortCut(const ShortCut& sc);

 private:
  std::string name_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

class MainMenu {
 public:
  std::vector<std::unique_ptr<MenuItem>> titles;
  MenuItem& Add(std::unique_ptr<MenuItem> title);
};

class PopupMenu {
 public:
  std::vector<std::unique_ptr<MenuItem>> items;
  MenuItem& Add(std::unique_ptr<MenuItem> item);
};

class ToolButton {
 public:
  std::string name;
  Action* action = nullptr;
  bool separator = false;
  int width = 23;
  int imageIndex = -1;
  std::string caption;
  std::string hint;
  std::function<void()> OnClick;
  bool Enabled() const { return !action || action->enabled; }
  void Click();
};

class ToolBar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ToolBar; }
  std::vector<ToolButton> buttons;
  int buttonHeight = 22;
  bool showTooltips = true;
  bool usesImageList = false;
};

struct StatusPanel {
  std::u16string text;  // Unicode-capable
  int width = 50;
  bool operator==(const StatusPanel&) const = default;
};

class StatusBar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::StatusBar; }
  OnScreen<std::vector<StatusPanel>> panels{this};
  bool sizeGrip = false;
  bool autoHint = true;  // shows the long part of the current hint in panel 0
};

class Timer {
 public:
  Timer(Application& app, int intervalMs, bool enabled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();
  int Interval() const { return interval_; }
  bool Enabled() const { return id_ != 0; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

 private:
  Application& app_;
  int interval_;
  int id_ = 0;
};

// The skin engine: one built-in skin.
class SkinEngine {
 public:
  explicit SkinEngine(Application& app) : app_(app) { app.skin = this; }
  SkinEngine(const SkinEngine&) = delete;
  SkinEngine& operator=(const SkinEngine&) = delete;
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool SkinAllWindows() const { return skinAll_; }
  // Applies the skin to every existing window that does not carry it yet.
  void SetSkinAllWindows(bool on);

 private:
  Application& app_;
  bool active_ = false;
  bool skinAll_ = false;
};

}  // namespace quvex::ui
