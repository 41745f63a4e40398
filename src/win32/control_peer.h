// The native face of one control of the widget model: a peer per control
// kind creates its window(s), mirrors the model whenever the control's mark
// moved and feeds the user's input back as calls on the model.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "ui/control.h"
#include "win32/win32.h"

namespace quvex::win32 {

class FormPeer;

class ControlPeer {
 public:
  ControlPeer(FormPeer& form, ui::Control& control) : form_(form), control_(control) {}
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  virtual ~ControlPeer() = default;

  ui::Control& Model() const { return control_; }
  HWND Hwnd() const { return hwnd_; }
  // Every native window of the control (a radio group has one per button).
  virtual std::vector<HWND> Windows() const { return {hwnd_}; }

  // Creates the native window(s); `id` is the control identifier to use.
  virtual void Create(UINT id) = 0;
  // Model to screen, when the control's mark moved since the last call.
  void Sync();
  // The form's dpi changed: sizes and fonts are set again.
  virtual void Rescale();
  // WM_COMMAND from one of the control's windows.
  virtual void Command(UINT /*id*/, UINT /*code*/, HWND /*from*/) {}
  // WM_DRAWITEM of an owner-drawn control.
  virtual void Draw(const DRAWITEMSTRUCT& /*item*/) {}
  // WM_MEASUREITEM of an owner-drawn list.
  virtual void Measure(MEASUREITEMSTRUCT& /*item*/) {}
  // WM_NOTIFY from one of the control's windows.
  virtual LRESULT Notify(NMHDR& /*header*/) { return 0; }
  // WM_CTLCOLOR*: the brush to paint with, or null for the form's own.
  virtual HBRUSH Colours(HDC /*dc*/) { return nullptr; }
  // Where the control stands among its siblings: frames (bevels, panels,
  // toolbars) lie under the controls placed on them, and a button drawn over
  // overlapping arrows lies above them.
  enum class Stack { Above, Normal, Frame };
  virtual Stack Stacking() const { return Stack::Normal; }
  // The form's client area changed size.
  virtual void ParentResized() {}

 protected:
  // A child window of the form at the control's place.
  HWND Make(const char* windowClass, std::wstring_view text, DWORD style, DWORD exStyle = 0);
  // A text of the interface as the user's language has it.
  std::wstring Shown(std::string_view english) const;
  // A window that draws text already in visual order keeps left-to-right
  // drawing in a mirrored form.
  static void KeepLeftToRight(HWND hwnd);
  // What moves whenever what the peer shows may have changed: the control's
  // mark, and for a peer that shows state kept outside its control also that
  // state's; nothing when the peer must look every time.
  virtual std::optional<std::uint64_t> Mark() const { return control_.Mark(); }
  // Model to screen, touching only what differs from what is shown.
  virtual void Mirror();
  // The control's place in the form, in design pixels: its bounds, moved by
  // the containers it stands in.
  virtual Rect DesignBounds() const;
  // The same at the form's dpi.
  RECT Placed() const;
  int Dpi() const;
  int Px(int designPixels) const;
  // Whether the control and every container it stands in are visible.
  bool Shown() const;
  void Guard(const std::function<void()>& handler) const;

  FormPeer& form_;
  ui::Control& control_;
  HWND hwnd_ = nullptr;
  UINT id_ = 0;

 private:
  std::optional<std::uint64_t> seen_;  // the mark last mirrored
  std::optional<Font> font_;
  std::optional<RECT> placed_;
  std::optional<bool> shown_;
  std::optional<bool> enabled_;
};

// The one place that picks a peer for a control kind; null for a control
// that is never shown.
std::unique_ptr<ControlPeer> MakePeer(FormPeer& form, ui::Control& control);

}  // namespace quvex::win32
