// A form of the model as a top-level window: its controls' peers, menu bar,
// system menu, title-bar button and tooltips, and its window procedure.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "win32/control_peer.h"
#include "win32/win32.h"

namespace quvex::win32 {

class Backend;

class FormPeer {
 public:
  FormPeer(Backend& backend, ui::Form& form, bool main);
  FormPeer(const FormPeer&) = delete;
  FormPeer& operator=(const FormPeer&) = delete;
  ~FormPeer();

  void Create();
  void Sync();
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp);

  HWND Hwnd() const { return hwnd_; }
  ui::Form& Model() const { return form_; }
  Backend& Owner() const { return backend_; }
  int Dpi() const { return dpi_; }
  ControlPeer* PeerOf(HWND hwnd) const;
  // The pointer rests on a window of the form: its control's hint shows.
  void Hover(HWND hwnd);
  // The native focus moved to `hwnd`, a window of the form: the model
  // records it, to give it back after a message box or a switch.
  void FocusMovedTo(HWND hwnd);

 private:
  void CreateTooltips();
  // Lays the form out again at another dpi, its window's corner at left, top.
  void ChangeDpi(int dpi, int left, int top);
  void StackControls();
  void SyncSystemMenu();
  void SetCaption();
  void SyncFocus();
  LRESULT SysCommand(WPARAM wp, LPARAM lp);
  // The title-bar button, in window coordinates.
  RECT CaptionButtonRect() const;
  void PaintCaptionButton(bool pressed);
  bool OnCaptionButton(LPARAM screenPoint) const;

  Backend& backend_;
  ui::Form& form_;
  bool main_;
  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  std::vector<std::unique_ptr<ControlPeer>> peers_;
  HWND tooltips_ = nullptr;
  HMENU menuBar_ = nullptr;

  // What the screen shows, as last set.
  std::string caption_;
  bool visible_ = false;
  bool enabled_ = true;
  ui::WindowState state_ = ui::WindowState::Normal;
  unsigned activations_ = 0;
  ui::Control* focused_ = nullptr;
  std::optional<std::vector<ui::SystemMenuEntry>> systemMenu_;
  HWND hovered_ = nullptr;
  bool captionPressed_ = false;
};

}  // namespace quvex::win32
