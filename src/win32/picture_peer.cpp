// Pictures: the program's icon, and the splash and award pictures, drawn for
// the window's size rather than stretched from bitmaps.
#include <algorithm>

#include "win32/backend.h"
#include "win32/form_peer.h"
#include "win32/gdi.h"
#include "win32/peers.h"

namespace quvex::win32 {
namespace {

// Draws an Image model's picture in a window class of its own and passes left clicks back to the
// model. Create registers the class once and makes the window. Mirror runs the base mirror, then
// invalidates the window when the model's picture name differs from the one last shown, so the
// next WM_PAINT redraws it. Paint chooses by that name: the program's icon stretched over the
// form's background, or a banner of a gradient and two lines of text, larger for the splash
// picture.
constexpr const char* kPictureClass = "QuvexPicture";

class PicturePeer : public ControlPeer {
 public:
  PicturePeer(FormPeer& form, ui::Image& image) : ControlPeer(form, image), image_(image) {}
  void Create(UINT id) override {
    id_ = id;
    RegisterPeerClass<PicturePeer>(form_.Owner().Instance(), kPictureClass, IDC_ARROW);
    hwnd_ = Make(kPictureClass, L"", 0);
    KeepLeftToRight(hwnd_);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // Only the picture name is compared here: a change to the model's title or glyph line alone
    // does not invalidate the window.
    if (shown_ != image_.picture) {
      shown_ = image_.picture;
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONUP:
        image_.Click();
        return 0;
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
    if (image_.picture == "icon") {
      FillRect(dc, &r, form_.Owner().Background(form_.Model()));
      DrawIconEx(dc, 0, 0, form_.Owner().Icon(), r.right, r.bottom, 0, nullptr, DI_NORMAL);
    } else {
      PaintBanner(dc, r, image_.picture == "splash");
    }
    EndPaint(hwnd_, &ps);
  }

  // A vertical gradient, the picture's title and its line of glyph text.
  void PaintBanner(HDC dc, const RECT& r, bool splash) {
    for (int y = 0; y < r.bottom; ++y) {
      // t runs from 0 on the top row towards 255 on the bottom, and the max keeps a zero-height
      // window from dividing by zero. For example, in a 100-pixel window row 50 gives t = 127, so
      // the splash colour there is RGB(41, 102, 183).
      const int t = y * 255 / std::max<int>(r.bottom, 1);
      const GdiObject<HBRUSH> b(CreateSolidBrush(splash
                                                     ? RGB(20 + t / 6, 60 + t / 3, 120 + t / 2)
                                                     : RGB(120 + t / 2, 90 + t / 3, 20 + t / 6)));
      RECT line{0, y, r.right, y + 1};
      FillRect(dc, &line, b.get());
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    Font title;
    title.name = "Tahoma";
    title.size = splash ? 40 : 18;
    title.bold = true;
    HGDIOBJ old = SelectObject(dc, FontFor(title, Dpi()));
    // The title fills the band from a sixth to a half of the height, the glyph line the band from
    // a half to three quarters: in a 120-pixel window, rows 20 to 60 and 60 to 90.
    RECT tr{0, r.bottom / 6, r.right, r.bottom / 2};
    const std::wstring headline = Shown(image_.title);
    DrawTextW(dc, headline.c_str(), static_cast<int>(headline.size()), &tr,
              DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    Font kurdish;
    kurdish.name = "Quvex Display";
    kurdish.size = splash ? 26 : 14;
    SelectObject(dc, FontFor(kurdish, Dpi()));
    // The glyph line goes through Latin1 and the title through Shown, as the keyboard peer does
    // for glyph captions and labels.
    const std::wstring word = Latin1(image_.glyphLine);
    RECT kr{0, r.bottom / 2, r.right, r.bottom * 3 / 4};
    DrawTextW(dc, word.c_str(), static_cast<int>(word.size()), &kr,
              DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    // old is the font the DC had before the title font went in, so one restore undoes both
    // selections.
    SelectObject(dc, old);
  }

  ui::Image& image_;
  std::optional<std::string> shown_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePicturePeer(FormPeer& form, ui::Image& image) {
  return std::make_unique<PicturePeer>(form, image);
}

}  // namespace quvex::win32
