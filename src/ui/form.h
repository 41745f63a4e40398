// A top-level window of the model.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace quvex::ui {

class Button;
class MainMenu;
class ActionList;
class CaptionButton;

enum class WindowState : std::uint8_t { Normal, Minimized };
enum class FormBorder : std::uint8_t { None, Single, Dialog };

struct BorderIcons {
  bool systemMenu = true;  // the close box and the system menu
  bool minimize = true;
  bool maximize = true;
};

// The window's system menu, as operations on its entries (command 0 is a
// separator).
struct SystemMenuEntry {
  std::string caption;
  unsigned command = 0;
  bool operator==(const SystemMenuEntry&) const = default;
};

// The standard commands of a system menu; a backend maps them to the
// system's own. Other numbers are the program's.
namespace syscmd {
inline constexpr unsigned Restore = 1;
inline constexpr unsigned Move = 2;
inline constexpr unsigned Size = 3;
inline constexpr unsigned Minimize = 4;
inline constexpr unsigned Maximize = 5;
inline constexpr unsigned Close = 6;
}  // namespace syscmd

class Form : public Control {
 public:
  Form(Application& app, std::string name, std::string caption);
  ControlKind Kind() const override { return ControlKind::Form; }

  Application& App() const { return app_; }

  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  FormBorder border = FormBorder::Single;
  BorderIcons borderIcons;
  bool alwaysOnTop = false;
  bool screenCentred = false;
  bool skinned = false;  // carries the skin engine's skin

  bool Visible() const { return visible; }
  // Becoming visible runs OnShow first.
  void SetVisible(bool show);
  void Show();  // visible and in front
  void Hide() { SetVisible(false); }
  WindowState windowState = WindowState::Normal;
  // In front of the program's windows and, on screen, the active window
  // with the keyboard, even when it was shown already.
  void BringToFront();
  bool InFront() const { return app_.Foreground() == this; }
  // How often BringToFront was asked for: a backend activates the window
  // each time it grows.
  unsigned ActivationRequests() const { return activationRequests_; }

  std::function<void(Form& sender)> OnShow;

  // The close box: hides the window (it is never destroyed).
  virtual void CloseBox();
  // A command of the system menu, after the default handling.
  virtual void SysCommand(unsigned command);
  // The window's own system menu, when it changes the standard one.
  std::vector<SystemMenuEntry> systemMenu;
  bool HasSystemMenu() const { return borderIcons.systemMenu || !systemMenu.empty(); }
  // Whether the window can be closed from its frame (close box, Alt+F4).
  bool Closable() const;

  // A key pressed while this window is active: shortcuts first, then Enter
  // and Esc for the default and cancel buttons, then the focused control.
  // `ch` is the character the key types, 0 for none.
  void PressKey(VirtualKey key, ShiftState shift, std::uint8_t ch);
  // The window's own part of a key-down: shortcuts, then Enter and Esc for the
  // default and cancel buttons. True when the key was used up there.
  bool PreviewKey(VirtualKey key, ShiftState shift);
  bool AcceptsInput() const { return visible && enabled; }

  // Every control of the window, in creation order.
  std::vector<Control*> controls;
  void Type(std::string_view text);  // each character with its US key

  // The control with the keyboard focus: the one the user last put it in
  // (a backend records where the native focus moves), where it returns after
  // a message box, a dialog or a switch to another program.
  Control* focused = nullptr;
  Button* defaultButton = nullptr;
  Button* cancelButton = nullptr;
  MainMenu* menu = nullptr;
  std::vector<ActionList*> actionLists;
  CaptionButton* captionButton = nullptr;  // an extra button in the title bar
  // Tab and the arrow keys move between the controls, as in a dialog; off
  // where the focused editor takes every key.
  bool tabNavigation = true;
  std::optional<Font> hintFont;  // the tooltips' font

 private:
  bool DispatchShortCut(VirtualKey key, ShiftState shift);
  Application& app_;
  unsigned activationRequests_ = 0;
};

}  // namespace quvex::ui
