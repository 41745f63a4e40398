// Handles that give themselves back: hooks, device contexts, the open
// clipboard; and the few questions about windows several parts ask.
#pragma once

#include <string>
#include <utility>

#include "win32/win32.h"

namespace quvex::win32 {

// A handle freed by `Free` when its owner goes.
template <class Handle, class Free>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle h) : h_(h) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.h_, nullptr));
    return *this;
  }
  ~Owned() { Reset(); }

  Handle Get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Reset(Handle h = nullptr) {
    if (h_ != nullptr) Free{}(h_);
    h_ = h;
  }

 private:
  Handle h_ = nullptr;
};

struct Unhook {
  void operator()(HHOOK h) const { UnhookWindowsHookEx(h); }
  void operator()(HWINEVENTHOOK h) const { UnhookWinEvent(h); }
};
struct DeleteMemoryDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using HookHandle = Owned<HHOOK, Unhook>;
using WinEventHandle = Owned<HWINEVENTHOOK, Unhook>;
using MemoryDc = Owned<HDC, DeleteMemoryDc>;

// A window's device context (the screen's for none), given back on leaving:
// of its client area, or with `Whole`, of the whole window with its frame.
class WindowDc {
 public:
  enum Area { Client, Whole };
  explicit WindowDc(HWND window = nullptr, Area area = Client)
      : window_(window), dc_(area == Whole ? GetWindowDC(window) : GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }
  operator HDC() const { return dc_; }  // NOLINT(google-explicit-constructor): passed to GDI

 private:
  HWND window_;
  HDC dc_;
};

// The clipboard, opened for as long as this lives. Another program may hold
// it open for a moment (a clipboard manager reading what changed): it is
// tried again for about a second.
class OpenClipboardPatiently {
 public:
  explicit OpenClipboardPatiently(HWND owner) {
    for (int attempt = 0; attempt < 40 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != FALSE;
      if (!open_) Sleep(25);
    }
  }
  OpenClipboardPatiently(const OpenClipboardPatiently&) = delete;
  OpenClipboardPatiently& operator=(const OpenClipboardPatiently&) = delete;
  ~OpenClipboardPatiently() {
    if (open_) CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// A window's class name in lower case: Windows compares class names without
// case.
inline std::string LowerClassName(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  std::string s(name);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace quvex::win32
