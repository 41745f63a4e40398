// The glyph editor: glyph bytes drawn right-aligned through the Latin-1
// points of the companion fonts, with caret, selection, mouse and keys. A
// click, a drag step or a paint costs O(log n) on an n-glyph line and paints
// only the glyphs in view (ui::GlyphLine).
#include <algorithm>
#include <array>
#include <vector>

#include "ui/glyph_line.h"
#include "win32/backend.h"
#include "win32/form_peer.h"
#include "win32/gdi.h"
#include "win32/handles.h"
#include "win32/keys.h"
#include "win32/peers.h"

namespace quvex::win32 {
namespace {

constexpr const char* kEditorClass = "QuvexGlyphEdit";
constexpr int kMargin = 2;  // design pixels between the text and the right edge

class GlyphEditPeer : public ControlPeer {
 public:
  GlyphEditPeer(FormPeer& form, ui::GlyphEditorControl& editor)
      : ControlPeer(form, editor), editor_(editor) {}

  void Create(UINT id) override {
    id_ = id;
    RegisterPeerClass<GlyphEditPeer>(form_.Owner().Instance(), kEditorClass, IDC_IBEAM);
    hwnd_ = Make(kEditorClass, L"", WS_TABSTOP);
    KeepLeftToRight(hwnd_);
  }

  // The text, the caret and the selection are the editor's: they move the mark too.
  std::optional<std::uint64_t> Mark() const override {
    const ByteEdit& e = editor_.Edit();
    return editor_.Mark() + e.Revision() + e.TextRevision();
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // A hidden editor (another layout's, or the window's away) catches up
    // when it shows, or paints.
    if (IsWindowVisible(hwnd_)) Layout();
  }

  // The glyphs' places follow the font and the text, the scroll the caret.
  void Layout() {
    const ByteEdit& e = editor_.Edit();
    const bool fontChanged = !(measuredFont_ == editor_.GetFont()) || fontDpi_ != Dpi();
    if (fontChanged || textRevision_ != e.TextRevision()) {
      if (fontChanged) Measure();
      textRevision_ = e.TextRevision();
      line_.SetText(e.Text());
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
        editor_.KeyChar(static_cast<std::uint8_t>(wp), CurrentShift());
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
        Layout();
        anchor_ = Hit(static_cast<short>(LOWORD(lp)));
        editor_.Edit().SetSelection(anchor_, anchor_);
        Sync();
        return 0;
      case WM_MOUSEMOVE:
        if (GetCapture() == hwnd_) {
          Layout();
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
    const WindowDc dc(hwnd_);
    HGDIOBJ old = SelectObject(dc, GdiFont());
    std::array<INT, 256> widths{};
    if (!GetCharWidth32W(dc, 0, 255, widths.data())) widths.fill(0);
    std::array<int, 256> advances{};
    std::copy(widths.begin(), widths.end(), advances.begin());
    line_.SetAdvances(advances);
    line_.SetKerning(KerningPairs(dc));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    lineHeight_ = tm.tmHeight;
    SelectObject(dc, old);
  }

  // The selected font's kerning, by glyph code. The system names each pair
  // by characters, whichever of the code points a glyph is mapped at; the
  // glyphs tell the codes.
  static std::vector<ui::GlyphLine::KernPair> KerningPairs(HDC dc) {
    std::vector<ui::GlyphLine::KernPair> out;
    const DWORD count = GetKerningPairsW(dc, 0, nullptr);
    if (count == 0) return out;
    std::vector<KERNINGPAIR> pairs(count);
    if (GetKerningPairsW(dc, count, pairs.data()) == 0) return out;
    std::array<wchar_t, 256> latin1{};
    for (std::size_t b = 0; b < 256; ++b) latin1[b] = static_cast<wchar_t>(b);
    std::array<WORD, 256> glyphOfCode{};
    GetGlyphIndicesW(dc, latin1.data(), 256, glyphOfCode.data(), GGI_MARK_NONEXISTING_GLYPHS);
    std::vector<int> codeOfGlyph;
    for (std::size_t b = 0; b < 256; ++b) {
      if (glyphOfCode[b] == 0xFFFF) continue;
      if (codeOfGlyph.size() <= glyphOfCode[b]) codeOfGlyph.resize(glyphOfCode[b] + 1U, -1);
      if (codeOfGlyph[glyphOfCode[b]] < 0) codeOfGlyph[glyphOfCode[b]] = static_cast<int>(b);
    }
    const auto code = [&](WORD ch) {
      WORD glyph = 0xFFFF;
      const wchar_t c = static_cast<wchar_t>(ch);
      GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
      return glyph < codeOfGlyph.size() ? codeOfGlyph[glyph] : -1;
    };
    for (const KERNINGPAIR& k : pairs) {
      const int left = code(k.wFirst);
      const int right = code(k.wSecond);
      if (left < 0 || right < 0 || k.iKernAmount == 0) continue;
      out.push_back(
          {static_cast<unsigned char>(left), static_cast<unsigned char>(right), k.iKernAmount});
    }
    return out;
  }

  int ClientWidth() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return r.right;
  }

  // The window x of the text's left end: right-aligned, moved right by the
  // scroll that keeps the caret in view.
  long long Origin() const { return ClientWidth() - Px(kMargin) - line_.Width() + scroll_; }

  void ScrollToCaret() {
    const long long width = ClientWidth();
    const long long caret =
        Origin() + line_.X(std::min(editor_.Edit().CaretPos(), line_.Positions() - 1));
    if (caret < 0) scroll_ -= caret;
    if (caret > width - 1) scroll_ -= caret - (width - 1);
    scroll_ = std::max<long long>(scroll_, 0);  // never beyond the right end
  }

  // The caret position nearest to a window x.
  std::size_t Hit(int x) const { return line_.Hit(x - Origin()); }

  void Paint() {
    Layout();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    const ByteEdit& e = editor_.Edit();
    const long long origin = Origin();
    // Only the glyphs in view are drawn.
    const auto [begin, end] = line_.Visible(origin, r.right);
    HGDIOBJ old = SelectObject(dc, GdiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(editor_.GetFont().color));
    const std::wstring w = Latin1(std::string_view(e.Text()).substr(begin, end - begin));
    std::vector<INT> dx(end - begin);
    for (std::size_t i = begin; i < end; ++i) dx[i - begin] = line_.Step(i);
    ExtTextOutW(dc, static_cast<int>(origin + line_.X(begin)), 0, 0, nullptr, w.c_str(),
                static_cast<UINT>(w.size()), dx.data());
    const bool focused = GetFocus() == hwnd_;
    if (e.SelLength() > 0 && focused) {
      const auto clip = [&](long long x) {
        return static_cast<int>(std::clamp<long long>(x, -1, r.right + 1));
      };
      RECT sel{clip(origin + line_.X(e.SelStart())), 0,
               clip(origin + line_.X(e.SelStart() + e.SelLength())), r.bottom};
      InvertRect(dc, &sel);
    }
    if (focused) {
      CreateCaret(hwnd_, nullptr, Px(2), lineHeight_);
      SetCaretPos(static_cast<int>(origin + line_.X(e.CaretPos())), 0);
      ShowCaret(hwnd_);
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &ps);
  }

  ui::GlyphEditorControl& editor_;
  std::optional<quvex::Font> measuredFont_;
  int fontDpi_ = 0;
  ui::GlyphLine line_;
  int lineHeight_ = 0;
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
