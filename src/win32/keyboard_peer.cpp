// The on-screen keyboard: its keys drawn from the model, clicks passed back.
#include "win32/backend.h"
#include "win32/form_peer.h"
#include "win32/gdi.h"
#include "win32/peers.h"

namespace quvex::win32 {
namespace {

constexpr const char* kKeyboardClass = "QuvexKeyboard";

class KeyboardPeer : public ControlPeer {
 public:
  KeyboardPeer(FormPeer& form, ui::TKeyboard& keyboard)
      : ControlPeer(form, keyboard), keyboard_(keyboard) {}

  void Create(UINT id) override {
    id_ = id;
    RegisterPeerClass<KeyboardPeer>(form_.Owner().Instance(), kKeyboardClass, IDC_ARROW);
    hwnd_ = Make(kKeyboardClass, L"", 0);
    KeepLeftToRight(hwnd_);
  }

  // The keys' captions and states are the keyboard model's, set in many
  // places: the peer compares them every time (a hidden window costs nothing).
  std::optional<std::uint64_t> Mark() const override { return std::nullopt; }
  void Mirror() override {
    ControlPeer::Mirror();
    // Redraw when any key's caption or state changed.
    std::string look;
    keyboard_.ForEachKey([&](KeyButton& k) {
      look += k.caption;
      look += static_cast<char>('0' + (k.enabled ? 1 : 0) + (k.visible ? 2 : 0) + (k.flat ? 4 : 0));
    });
    if (look != look_) {
      look_ = std::move(look);
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONUP: {
        // Key places are design pixels of the panel.
        const int x = MulDiv(static_cast<short>(LOWORD(lp)), 96, Dpi());
        const int y = MulDiv(static_cast<short>(HIWORD(lp)), 96, Dpi());
        if (KeyButton* hit = keyboard_.KeyAt(x, y)) Guard([&] { hit->Click(); });
        return 0;
      }
      default:
        return DefWindowProcA(hwnd_, msg, wp, lp);
    }
  }

 private:
  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    keyboard_.ForEachKey([&](KeyButton& k) {
      if (!k.visible) return;
      RECT kr{Px(k.bounds.left), Px(k.bounds.top), Px(k.bounds.left + k.bounds.width),
              Px(k.bounds.top + k.bounds.height)};
      if (k.flat) {
        FrameRect(dc, &kr, GetSysColorBrush(COLOR_BTNSHADOW));
      } else {
        DrawEdge(dc, &kr, EDGE_RAISED, BF_RECT);
      }
      const Font& font = k.ownFont ? k.font : keyboard_.GetFont();
      HGDIOBJ old = SelectObject(dc, FontFor(font, Dpi()));
      SetTextColor(dc, GetSysColor(k.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      // Glyph captions are drawn as the bytes they are; labels as text.
      const std::wstring w = k.glyphCaption ? Latin1(k.caption) : Shown(k.caption);
      const UINT rtl = !k.glyphCaption && form_.Owner().App().RightToLeft() ? DT_RTLREADING : 0;
      DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &kr,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | rtl);
      SelectObject(dc, old);
    });
    EndPaint(hwnd_, &ps);
  }

  ui::TKeyboard& keyboard_;
  std::string look_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakeKeyboardPeer(FormPeer& form, ui::TKeyboard& keyboard) {
  return std::make_unique<KeyboardPeer>(form, keyboard);
}

}  // namespace quvex::win32
