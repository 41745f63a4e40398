// The glyph editor: glyph bytes drawn right-aligned through the Latin-1
// points of the companion fonts, with caret, selection, mouse and keys.
//
// Every glyph is one character of fixed advance, so the x of each caret
// position is a running sum of advances, kept per text and found by binary
// search: a click, a drag step or a paint costs O(log n) on an n-glyph line
// and paints only the glyphs in view.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/win32/backend.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"
#include "platform/win32/peers.h"

namespace quvex::win32 {
namespace {

constexpr const char* kEditorClass = "QuvexGlyphEdit";
constexpr int kMargin = 2;  // design pixels between the text and the right edge

ShiftState CurrentShift() {
  return {.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
          .alt = (GetKeyState(VK_MENU) & 0x8000) != 0,
          .ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0};
}

class GlyphEditPeer : public ControlPeer {
 public:
  GlyphEditPeer(FormPeer& form, ui::GlyphEditorControl& editor)
      : ControlPeer(form, editor), editor_(editor) {}

  void Create(UINT id) override {
    id_ = id;
    RegisterPeerClass<GlyphEditPeer>(form_.Owner().Instance(), kEditorClass, IDC_IBEAM);
    hwnd_ = Make(kEditorClass, "", WS_TABSTOP);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  void Sync() override {
    ControlPeer::Sync();
    const ByteEdit& e = editor_.Edit();
    const bool fontChanged = !(measuredFont_ == editor_.GetFont()) || fontDpi_ != Dpi();
    if (fontChanged || textRevision_ != e.TextRevision()) {
      if (fontChanged) Measure();
      textRevision_ = e.TextRevision();
      Advances();
      revision_.reset();
    }
    if (revision_ != e.Revision()) {
      revision_ = e.Revision();
      ScrollToCaret();
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }

  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // the paint fills the whole window
      case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
      case WM_KEYDOWN:
        editor_.KeyDown(static_cast<VirtualKey>(wp), CurrentShift());
        return 0;
      case WM_CHAR:
        editor_.KeyChar(static_cast<std::uint8_t>(wp));
        return 0;
      case WM_SETFOCUS:
        editor_.SetFocus();
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_KILLFOCUS:
        DestroyCaret();
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        SetFocus(hwnd_);
        SetCapture(hwnd_);
        anchor_ = Hit(static_cast<short>(LOWORD(lp)));
        editor_.Edit().SetSelection(anchor_, anchor_);
        Sync();
        return 0;
      case WM_MOUSEMOVE:
        if (GetCapture() == hwnd_) {
          editor_.Edit().SetSelection(anchor_, Hit(static_cast<short>(LOWORD(lp))));
          Sync();
        }
        return 0;
      case WM_LBUTTONUP:
        ReleaseCapture();
        return 0;
      default:
        return DefWindowProcA(hwnd_, msg, wp, lp);
    }
  }

 private:
  HFONT GdiFont() const { return FontFor(editor_.GetFont(), Dpi()); }

  // The advance of each of the 256 glyph codes in the current font.
  void Measure() {
    measuredFont_ = editor_.GetFont();
    fontDpi_ = Dpi();
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, GdiFont());
    std::array<INT, 256> widths{};
    if (!GetCharWidth32W(dc, 0, 255, widths.data())) widths.fill(0);
    std::copy(widths.begin(), widths.end(), width_.begin());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    lineHeight_ = tm.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
  }

  // x_[i]: where caret position i stands, from the text's left end.
  void Advances() {
    const GlyphString& text = editor_.Edit().Text();
    x_.resize(text.size() + 1);
    dx_.resize(text.size());
    long long x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      x_[i] = x;
      dx_[i] = width_[static_cast<unsigned char>(text[i])];
      x += dx_[i];
    }
    x_[text.size()] = x;
  }

  int ClientWidth() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return r.right;
  }

  // The window x of the text's left end: right-aligned, moved right by the
  // scroll that keeps the caret in view.
  long long Origin() const { return ClientWidth() - Px(kMargin) - x_.back() + scroll_; }

  void ScrollToCaret() {
    const long long width = ClientWidth();
    const long long caret = Origin() + x_[std::min(editor_.Edit().CaretPos(), x_.size() - 1)];
    if (caret < 0) scroll_ -= caret;
    if (caret > width - 1) scroll_ -= caret - (width - 1);
    scroll_ = std::max<long long>(scroll_, 0);  // never beyond the right end
  }

  // The caret position nearest to a window x.
  std::size_t Hit(int x) const {
    const long long at = x - Origin();
    const auto it = std::lower_bound(x_.begin(), x_.end(), at);
    if (it == x_.begin()) return 0;
    if (it == x_.end()) return x_.size() - 1;
    const auto i = static_cast<std::size_t>(it - x_.begin());
    return (*it - at) < (at - x_[i - 1]) ? i : i - 1;
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    const ByteEdit& e = editor_.Edit();
    const long long origin = Origin();
    // Only the glyphs in view are drawn.
    const auto first =
        static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), -origin) - x_.begin());
    std::size_t begin = first > 0 ? first - 1 : 0;
    std::size_t end = static_cast<std::size_t>(
        std::lower_bound(x_.begin(), x_.end(), r.right - origin) - x_.begin());
    end = std::min(end + 1, e.Text().size());
    begin = std::min(begin, end);
    HGDIOBJ old = SelectObject(dc, GdiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(editor_.GetFont().color));
    const std::wstring w = Latin1(std::string_view(e.Text()).substr(begin, end - begin));
    ExtTextOutW(dc, static_cast<int>(origin + x_[begin]), 0, 0, nullptr, w.c_str(),
                static_cast<UINT>(w.size()), dx_.data() + begin);
    const bool focused = GetFocus() == hwnd_;
    if (e.SelLength() > 0 && focused) {
      const auto clip = [&](long long x) {
        return static_cast<int>(std::clamp<long long>(x, -1, r.right + 1));
      };
      RECT sel{clip(origin + x_[e.SelStart()]), 0, clip(origin + x_[e.SelStart() + e.SelLength()]),
               r.bottom};
      InvertRect(dc, &sel);
    }
    if (focused) {
      CreateCaret(hwnd_, nullptr, Px(2), lineHeight_);
      SetCaretPos(static_cast<int>(origin + x_[e.CaretPos()]), 0);
      ShowCaret(hwnd_);
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &ps);
  }

  ui::GlyphEditorControl& editor_;
  std::optional<quvex::Font> measuredFont_;
  int fontDpi_ = 0;
  std::array<int, 256> width_{};
  int lineHeight_ = 0;
  std::vector<long long> x_{0};
  std::vector<INT> dx_;
  std::optional<std::uint64_t> textRevision_;
  std::optional<std::uint64_t> revision_;
  long long scroll_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace

std::unique_ptr<ControlPeer> MakeGlyphEditPeer(FormPeer& form, ui::GlyphEditorControl& editor) {
  return std::make_unique<GlyphEditPeer>(form, editor);
}

}  // namespace quvex::win32
