// The peers that draw their controls themselves, each in a file of its own.
#pragma once

#include <memory>

#include "ui/controls.h"
#include "ui/editor_control.h"
#include "ui/keyboard_control.h"
#include "win32/control_peer.h"

namespace quvex::win32 {

std::unique_ptr<ControlPeer> MakeGlyphEditPeer(FormPeer& form, ui::GlyphEditorControl& editor);
std::unique_ptr<ControlPeer> MakeKeyboardPeer(FormPeer& form, ui::TKeyboard& keyboard);
std::unique_ptr<ControlPeer> MakePicturePeer(FormPeer& form, ui::Image& image);

// A window class whose messages go to the peer its form stored with the
// window when it created it.
template <class Peer>
LRESULT CALLBACK PeerWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (auto* peer = reinterpret_cast<ControlPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
    return static_cast<Peer*>(peer)->Proc(msg, wp, lp);
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

template <class Peer>
void RegisterPeerClass(HINSTANCE instance, const char* name, LPCSTR cursor) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(instance, name, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PeerWndProc<Peer>;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

}  // namespace quvex::win32
