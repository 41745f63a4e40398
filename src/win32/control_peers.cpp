// The peers of the ordinary controls, and the one switch that picks a peer
// for a control kind.
#include <algorithm>

#include "base/utf8.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "win32/backend.h"
#include "win32/control_peer.h"
#include "win32/form_peer.h"
#include "win32/gdi.h"
#include "win32/handles.h"
#include "win32/peers.h"
#include "win32/win32.h"

namespace quvex::win32 {

// --- What every peer does ---

HWND ControlPeer::Make(const char* windowClass, std::wstring_view text, DWORD style,
                       DWORD exStyle) {
  // Creates the native child of the form at the placed rectangle, in physical pixels. Width and
  // height are clamped to at least 1, so a zero-sized design rectangle still gets a window. The
  // control's id goes in the HMENU slot, which is how WM_COMMAND carries it back to the form.
  const RECT r = Placed();
  // Copied into a std::wstring because a string_view need not end in a null, and CreateWindowExW
  // reads up to one.
  const std::wstring shown(text);
  return CreateWindowExW(exStyle, Wide(std::string_view(windowClass)).c_str(), shown.c_str(),
                         WS_CHILD | WS_CLIPSIBLINGS | style, r.left, r.top,
                         std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1),
                         form_.Hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id_)),
                         form_.Owner().Instance(), nullptr);
}

// Looks the English text up through the application's Text, then turns the UTF-8 result into
// UTF-16 for the wide Win32 calls.
std::wstring ControlPeer::Shown(std::string_view english) const {
  return FromUtf8(form_.Owner().App().Text(english));
}

// Clears WS_EX_LAYOUTRTL only when the window has it, so a control made inside a mirrored form
// lays out left to right; a window without the bit costs no SetWindowLongPtr call.
void ControlPeer::KeepLeftToRight(HWND hwnd) {
  const auto ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYOUTRTL) != 0) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex & ~WS_EX_LAYOUTRTL);
}

// Turns bounds relative to the container into form coordinates by adding the left and top of every
// container up the chain. Example: bounds at (10, 5) in a panel at (100, 40) in a panel at (8, 8)
// give (118, 53); width and height are kept.
Rect ControlPeer::DesignBounds() const {
  Rect b = control_.bounds;
  for (const ui::Control* p = control_.container; p != nullptr; p = p->container) {
    b.left += p->bounds->left;
    b.top += p->bounds->top;
  }
  return b;
}

// Left and top are scaled on their own, and the scaled width and height are added to them, instead
// of scaling right and bottom. So a control's pixel size depends only on its design size, not on
// where it stands.
RECT ControlPeer::Placed() const {
  const Rect b = DesignBounds();
  const int left = Px(b.left);
  const int top = Px(b.top);
  return {left, top, left + Px(b.width), top + Px(b.height)};
}

int ControlPeer::Dpi() const {
  return form_.Dpi();
}

// Every design-pixel value goes through here with the form's current dpi. Rescale clears the
// cached results so that a new dpi reaches the window.
int ControlPeer::Px(int designPixels) const {
  return Scale(designPixels, form_.Dpi());
}

// A control is shown only when it and every container above it are visible. One hidden container
// hides all that is inside it, whatever the control's own flag says.
bool ControlPeer::Shown() const {
  bool shown = control_.visible;
  for (const ui::Control* p = control_.container; p != nullptr; p = p->container) {
    shown = shown && p->visible;
  }
  return shown;
}

// Hands model handlers to the form's owner, so every peer's events run through the owner's Guard.
void ControlPeer::Guard(const std::function<void()>& handler) const {
  form_.Owner().Guard(handler);
}

// Forgets the cached font, rectangle and mark, so the next Mirror resends the font and rectangle
// even when the model has not changed; then it syncs at once. Without resetting seen_, Sync would
// return early on an unchanged mark and keep the old-dpi size and font.
void ControlPeer::Rescale() {
  font_.reset();
  placed_.reset();
  seen_.reset();
  Sync();
}

// Does nothing before Create has made a window. Skips Mirror when the mark equals the one last
// mirrored. With no mark the peer cannot tell whether anything changed, so it mirrors every time.
void ControlPeer::Sync() {
  if (hwnd_ == nullptr) return;
  const std::optional<std::uint64_t> mark = Mark();
  if (mark && mark == seen_) return;
  seen_ = mark;
  Mirror();
}

// Sends only what differs from what was last sent. Font, rectangle, visibility and enabled state
// each keep a cached copy that starts empty, so the first Mirror sends them all. Font, visibility
// and enabled state go to every window in Windows(); the rectangle goes to the main window only.
void ControlPeer::Mirror() {
  if (font_ != control_.GetFont()) {
    font_ = control_.GetFont();
    // The font is made for the form's dpi; the TRUE in WM_SETFONT asks each window to redraw with
    // it.
    const auto font = reinterpret_cast<WPARAM>(FontFor(*font_, Dpi()));
    for (HWND h : Windows()) SendMessageA(h, WM_SETFONT, font, TRUE);
  }
  const RECT r = Placed();
  // EqualRect compares all four edges, so a move alone or a resize alone is enough to reposition.
  // SWP_NOZORDER keeps the current stacking order, and SWP_NOACTIVATE keeps activation where it
  // is.
  if (!placed_ || !EqualRect(&*placed_, &r)) {
    placed_ = r;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // SW_SHOWNA shows without activating, so a control that appears does not take activation.
  if (shown_ != Shown()) {
    shown_ = Shown();
    for (HWND h : Windows()) ShowWindow(h, *shown_ ? SW_SHOWNA : SW_HIDE);
  }
  if (enabled_ != control_.enabled) {
    enabled_ = control_.enabled;
    for (HWND h : Windows()) EnableWindow(h, control_.enabled);
  }
}

namespace {

// A label sizes itself to its text where its design leaves the size open,
// and with `grow` wherever the text needs more.
// A right-aligned label grows to its left, keeping its right edge.
Rect AutoSized(Rect b, const std::wstring& text, const Font& font, bool grow = false,
               bool keepRight = false) {
  // A design size with both sides set stands unless grow is given. Otherwise the text is measured
  // with the font made for 96 dpi, and each side only grows: it becomes the larger of the design
  // value and the text's extent. The result is scaled later with the rest of the bounds by Placed.
  if (b.width > 0 && b.height > 0 && !grow) return b;
  // A screen DC (no window) serves for measuring; the old font is selected back before the DC
  // goes.
  const WindowDc dc(nullptr);
  HGDIOBJ old = SelectObject(dc, FontFor(font, 96));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  // Example: a right-aligned label at left 200, width 60, whose text measures 90 wide, moves to
  // left 170 and becomes 90 wide, so its right edge stays at 260.
  if (keepRight && size.cx > b.width) b.left -= size.cx - b.width;
  b.width = std::max<int>(b.width, size.cx);
  b.height = std::max<int>(b.height, size.cy);
  return b;
}

// Keeps a native window's text in step with the model's.
class TextMirror {
 public:
  // UTF-8 text.
  void Set(HWND hwnd, const std::string& text) {
    // Compares with the last text sent, not with the window's current text, so an edit the user
    // makes in the window is overwritten only once the model's text changes. The first call always
    // sets, since shown_ starts empty.
    if (shown_ == text) return;
    shown_ = text;
    SetWindowTextW(hwnd, FromUtf8(text).c_str());
  }
  // Keeps its own cache, separate from Set's; the two know nothing of each other, so one window
  // should be fed through only one of them.
  void SetWide(HWND hwnd, const std::wstring& text) {
    if (shownWide_ == text) return;
    shownWide_ = text;
    SetWindowTextW(hwnd, text.c_str());
  }

 private:
  std::optional<std::string> shown_;
  std::optional<std::wstring> shownWide_;
};

// --- Labels ---

class LabelPeer : public ControlPeer {
 public:
  LabelPeer(FormPeer& form, ui::Label& label) : ControlPeer(form, label), label_(label) {}
  void Create(UINT id) override {
    id_ = id;
    // One line, cut at the label's edge, as a label that does not wrap.
    hwnd_ =
        Make("STATIC", Shown(label_.caption), label_.rightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP);
  }
  // The caption is translated again on each Mirror, and TextMirror sends it only when the
  // translation differs from the last one sent.
  void Mirror() override {
    ControlPeer::Mirror();
    text_.Set(hwnd_, form_.Owner().App().Text(label_.caption));
  }

 protected:
  // Placed, and so Make and the base Mirror, use this grown rectangle. grow is always passed, so
  // even a label with a set size widens when its text needs more.
  Rect DesignBounds() const override {
    // A left-aligned label fits its text, as the design's did with the
    // designer's fonts; the system's may be wider.
    // A translation may be longer than the design's text.
    return AutoSized(ControlPeer::DesignBounds(), Shown(label_.caption), label_.GetFont(), true,
                     label_.rightAligned);
  }

 private:
  ui::Label& label_;
  TextMirror text_;
};

// A link is a static with SS_NOTIFY, so a click arrives in Command as STN_CLICKED. Its colour is
// applied in Colours while painting and depends on visited.
class LinkLabelPeer : public ControlPeer {
 public:
  LinkLabelPeer(FormPeer& form, ui::LinkLabel& link) : ControlPeer(form, link), link_(link) {}
  void Create(UINT id) override {
    id_ = id;
    hwnd_ = Make("STATIC", Shown(link_.caption), SS_NOTIFY);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    text_.Set(hwnd_, form_.Owner().App().Text(link_.caption));
    // Only the colour depends on visited, and it is set while painting, so the window is
    // invalidated to repaint with the new one.
    if (visited_ != link_.visited) {
      visited_ = link_.visited;
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }
  void Command(UINT, UINT code, HWND) override {
    if (code == STN_CLICKED) link_.Click();
  }
  // Sets the text colour by visited and a transparent text background, and returns the form's
  // background brush, so the form's colour shows behind the link.
  HBRUSH Colours(HDC dc) override {
    SetTextColor(dc, link_.visited ? RGB(0x80, 0, 0x80) : GetSysColor(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    return form_.Owner().Background(form_.Model());
  }

 protected:
  // Unlike a label, a link keeps a design size with both sides set; only an open width or height
  // is filled from the text.
  Rect DesignBounds() const override {
    return AutoSized(ControlPeer::DesignBounds(), Shown(link_.caption), link_.GetFont());
  }

 private:
  ui::LinkLabel& link_;
  TextMirror text_;
  bool visited_ = false;
};

// --- Buttons ---

class ButtonPeer : public ControlPeer {
 public:
  ButtonPeer(FormPeer& form, ui::Button& button) : ControlPeer(form, button), button_(button) {}
  // The kind is chosen in order, with owner drawing first, so a default button that draws itself
  // does not get BS_DEFPUSHBUTTON.
  void Create(UINT id) override {
    id_ = id;
    // Buttons with a picture draw themselves.
    const DWORD kind = OwnerDrawn()        ? BS_OWNERDRAW
                       : button_.isDefault ? BS_DEFPUSHBUTTON
                                           : BS_PUSHBUTTON;
    hwnd_ = Make("BUTTON", Shown(button_.caption), WS_TABSTOP | kind);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    text_.Set(hwnd_, form_.Owner().App().Text(button_.caption));
  }
  // Each path ends in the model's Click; the command id and source window are not needed, since
  // each button has its own peer.
  void Command(UINT, UINT code, HWND) override {
    // An owner-drawn button reports a quick second click as a double click:
    // it is a click all the same.
    if (code == BN_CLICKED || (code == BN_DOUBLECLICKED && OwnerDrawn())) button_.Click();
  }
  // Paints the face, then the caption in the button's font for the current dpi, then the focus
  // rectangle. The old font is selected back at the end. When a picture is drawn, the caption's
  // rectangle loses 20 design pixels on the right, so the centred text keeps clear of it.
  void Draw(const DRAWITEMSTRUCT& di) override {
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    const bool pressed = (di.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawFace(dc, r, pressed);
    SetBkMode(dc, TRANSPARENT);
    // Disabled buttons draw their caption in the system's grey text colour.
    SetTextColor(dc, GetSysColor(di.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    HGDIOBJ oldFont = SelectObject(dc, FontFor(button_.GetFont(), Dpi()));
    RECT text = r;
    if (!button_.picture.empty()) {
      DrawPicture(dc, r);
      text.right -= Px(20);
    }
    // Right to left the letter stands in brackets, "(N)", and needs no line
    // under it.
    const bool rtl = form_.Owner().App().RightToLeft();
    const std::wstring caption =
        rtl ? WithoutPrefix(Shown(button_.caption)) : Shown(button_.caption);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | (rtl ? DT_RTLREADING | DT_NOPREFIX : 0));
    // The focus rectangle sits 3 design pixels inside the face.
    if (di.itemState & ODS_FOCUS) {
      RECT focus = r;
      InflateRect(&focus, -Px(3), -Px(3));
      DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldFont);
  }

 protected:
  // Right to left every button draws itself: Wine draws a stray underline
  // for the letter of a right-to-left caption.
  virtual bool OwnerDrawn() const {
    // ShapeButtonPeer overrides this, so every shape button draws itself.
    return !button_.picture.empty() || form_.Owner().App().RightToLeft();
  }
  // The stock push-button face, drawn pushed in while pressed. ShapeButtonPeer reuses it for
  // raised or pressed rectangles.
  virtual void DrawFace(HDC dc, RECT& r, bool pressed) {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }

 private:
  // The picture stands right of the caption: a tick, a cross or a plus,
  // drawn for the window's dpi.
  void DrawPicture(HDC dc, const RECT& r) const {
    // The picture is centred 14 design pixels in from the right edge, inside the 20 the caption
    // gives up, and half-way down. s is the half-size of the cross and of the tick's short stroke.
    // Any picture name other than cancel or ok draws the plus.
    const int cx = r.right - Px(14);
    const int cy = (r.top + r.bottom) / 2;
    const int s = Px(4);
    const bool cancel = button_.picture == "cancel";
    const GdiObject<HPEN> pen(
        CreatePen(PS_SOLID, Px(2), cancel ? RGB(0xC0, 0x30, 0x30) : RGB(0x20, 0x90, 0x30)));
    const Selected use(dc, pen.get());
    if (cancel) {
      MoveToEx(dc, cx - s, cy - s, nullptr);
      LineTo(dc, cx + s, cy + s);
      MoveToEx(dc, cx + s, cy - s, nullptr);
      LineTo(dc, cx - s, cy + s);
    } else if (button_.picture == "ok") {
      MoveToEx(dc, cx - Px(5), cy, nullptr);
      LineTo(dc, cx - Px(1), cy + s);
      LineTo(dc, cx + Px(5), cy - Px(5));
    } else {
      MoveToEx(dc, cx - Px(5), cy, nullptr);
      LineTo(dc, cx + Px(5), cy);
      MoveToEx(dc, cx, cy - Px(5), nullptr);
      LineTo(dc, cx, cy + Px(5));
    }
  }

  ui::Button& button_;
  TextMirror text_;
};

class ShapeButtonPeer : public ButtonPeer {
 public:
  ShapeButtonPeer(FormPeer& form, ui::ShapeButton& button)
      : ButtonPeer(form, button), shape_(button) {}
  // Sets a window region of the arrow's seven points whenever the window's size changes, so
  // painting and clicks outside the arrow go to the windows beneath. region_ holds the size the
  // region was made for and starts at 0 by 0, so the first Mirror of an arrow always sets one.
  // Rectangles get no region.
  void Mirror() override {
    ButtonPeer::Mirror();
    const RECT r = Placed();
    const SIZE size{r.right - r.left, r.bottom - r.top};
    if (shape_.shape != ui::ShapeKind::Rectangle &&
        (size.cx != region_.cx || size.cy != region_.cy)) {
      // Arrow buttons overlap by design: each window takes only its arrow.
      region_ = size;
      POINT pts[7];
      ArrowPoints(shape_.shape, size.cx, size.cy, pts);
      GdiObject<HRGN> region(CreatePolygonRgn(pts, 7, WINDING));
      // On success SetWindowRgn takes the region, so GdiObject lets go of it; on failure GdiObject
      // keeps it.
      if (SetWindowRgn(hwnd_, region.get(), TRUE) != 0) region.release();  // the window owns it
    }
  }
  Stack Stacking() const override {
    return shape_.shape == ui::ShapeKind::Rectangle ? Stack::Above : Stack::Normal;
  }

 protected:
  // Every shape button draws itself, whether or not it has a picture and whatever the text
  // direction.
  bool OwnerDrawn() const override { return true; }
  // A flat rectangle gets only a one-pixel shadow frame until it is raised or pressed, and then
  // the stock face. An arrow is a filled polygon from the same ArrowPoints that the region uses,
  // so the painted arrow matches the area that takes clicks. The fill differs while pressed.
  void DrawFace(HDC dc, RECT& r, bool pressed) override {
    if (shape_.shape == ui::ShapeKind::Rectangle) {
      if (shape_.raised || pressed) {
        ButtonPeer::DrawFace(dc, r, pressed);
      } else {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
      }
      return;
    }
    // An arrow filling the button, pointing its way.
    POINT pts[7];
    ArrowPoints(shape_.shape, r.right - r.left, r.bottom - r.top, pts);
    const GdiObject<HBRUSH> fill(
        CreateSolidBrush(pressed ? RGB(0x9C, 0xB8, 0xE0) : RGB(0xC8, 0xDA, 0xF2)));
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const Selected useFill(dc, fill.get());
    const Selected usePen(dc, pen.get());
    Polygon(dc, pts, 7);
  }

 private:
  ui::ShapeButton& shape_;
  SIZE region_{0, 0};
};

// --- Choices ---

class RadioGroupPeer : public ControlPeer {
 public:
  RadioGroupPeer(FormPeer& form, ui::RadioGroup& group) : ControlPeer(form, group), group_(group) {}
  // The group box plus each radio, so the base Mirror's font, visibility and enabled state reach
  // the radios too. The base places only the group box, so the radios are placed here.
  std::vector<HWND> Windows() const override {
    std::vector<HWND> all{hwnd_};
    all.insert(all.end(), radios_.begin(), radios_.end());
    return all;
  }
  // Each radio is a child of the form, not of the group box, with id id + 1 + i. A group of n
  // items therefore uses ids id to id + n, and whatever hands out ids has to leave that room. Only
  // the first radio has WS_GROUP and WS_TABSTOP, so the set is one tab stop. The radios have no
  // WS_VISIBLE: the base Mirror shows them.
  void Create(UINT id) override {
    id_ = id;
    hwnd_ = Make("BUTTON", Shown(group_.caption), BS_GROUPBOX);
    for (std::size_t i = 0; i < group_.items.size(); ++i) {
      const RECT r = RadioRect(i);
      radios_.push_back(
          CreateWindowExW(0, L"BUTTON", Shown(group_.items[i]).c_str(),
                          WS_CHILD | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                          r.left, r.top, r.right - r.left, r.bottom - r.top, form_.Hwnd(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id + 1 + i)),
                          form_.Owner().Instance(), nullptr));
    }
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // Radios are placed on the first Mirror and again whenever the dpi changes. placedFor_ starts
    // at 0, which no dpi equals.
    if (placedFor_ != Dpi()) {
      placedFor_ = Dpi();
      for (std::size_t i = 0; i < radios_.size(); ++i) {
        const RECT r = RadioRect(i);
        SetWindowPos(radios_[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    // index_ starts at -2, so the first Mirror sets every radio's check, even when the model's
    // index is -1, which checks none.
    if (group_.ItemIndex() != index_) {
      index_ = group_.ItemIndex();
      for (std::size_t i = 0; i < radios_.size(); ++i) {
        SendMessageA(radios_[i], BM_SETCHECK,
                     static_cast<int>(i) == index_ ? BST_CHECKED : BST_UNCHECKED, 0);
      }
    }
  }
  // Finds which radio sent the click by its window; a click from any other window matches none and
  // is ignored. index_ is set before Choose, so the next Mirror does not send the same check
  // again.
  void Command(UINT, UINT code, HWND from) override {
    if (code != BN_CLICKED) return;
    for (std::size_t i = 0; i < radios_.size(); ++i) {
      if (radios_[i] != from) continue;
      index_ = static_cast<int>(i);
      group_.Choose(index_);
    }
  }
  // Only a group coloured clMenu gets a brush, the menu colour. For any other colour only the
  // transparent background mode is set, and null is returned.
  HBRUSH Colours(HDC dc) override {
    SetBkMode(dc, TRANSPARENT);
    if (group_.color == ui::clMenu) {
      SetBkColor(dc, ColourOf(group_.color));
      return GetSysColorBrush(COLOR_MENU);
    }
    return nullptr;
  }
  Stack Stacking() const override { return Stack::Frame; }

 private:
  // Lays the items out row by row in columns inside the design box: a 4-pixel margin left and
  // right, 12 above for the caption, 2 below. Rows share the height but stand at least 14 design
  // pixels apart; each radio is at most 18 tall and 2 narrower than its column. Example: 5 items
  // in 2 columns, box 208 by 74 at (10, 20): 3 rows, cw 100, rh 20. Item 3 is column 1, row 1:
  // from (114, 52) to (212, 70), before Px.
  RECT RadioRect(std::size_t i) const {
    const Rect b = DesignBounds();
    const int columns = std::max(group_.columns, 1);
    const int rows = (static_cast<int>(group_.items.size()) + columns - 1) / columns;
    const int cw = (b.width - 8) / columns;
    const int rh = std::max((b.height - 14) / std::max(rows, 1), 14);
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    const int left = b.left + 4 + col * cw;
    const int top = b.top + 12 + row * rh;
    return {Px(left), Px(top), Px(left + cw - 2), Px(top + std::min(rh, 18))};
  }

  ui::RadioGroup& group_;
  std::vector<HWND> radios_;
  int index_ = -2;  // no radio checked yet by us
  // The dpi the radios were last placed for; 0 until the first Mirror.
  int placedFor_ = 0;
};

class ComboBoxPeer : public ControlPeer {
 public:
  ComboBoxPeer(FormPeer& form, ui::ComboBox& combo) : ControlPeer(form, combo), combo_(combo) {}
  void Create(UINT id) override {
    id_ = id;
    // The edit part scrolls, so a long or pasted number is read whole.
    hwnd_ = Make("COMBOBOX", L"",
                 WS_TABSTOP | WS_VSCROLL |
                     (combo_.listOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL));
  }
  // A changed item list rebuilds the native list. CB_RESETCONTENT also empties the selection and
  // the edit part, so both caches are cleared, and the rest of this Mirror sends them again.
  void Mirror() override {
    ControlPeer::Mirror();
    if (items_ != combo_.items) {
      items_ = combo_.items;
      SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
      for (const std::string& s : combo_.items) {
        // A list-only box shows translated items in UTF-16. An editable box lists the items as
        // stored, through the ANSI call, so listed and typed text share the ANSI path that
        // NativeText reads.
        if (combo_.listOnly) {
          const std::wstring w = Shown(s);
          SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
        } else {
          SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        }
      }
      shown_.reset();
      index_ = -2;
    }
    // A list-only box has no free text, so only the index is mirrored; CB_SETCURSEL with -1 clears
    // the selection.
    if (combo_.listOnly) {
      if (index_ != combo_.ItemIndex()) {
        index_ = combo_.ItemIndex();
        SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index_), 0);
      }
      return;
    }
    // For an editable box the model's text is compared first with what was last sent and then with
    // what the edit part holds. So text the user has just typed, which TypeText has already put in
    // the model, is not written back over it. When the text has an item index, that item is
    // selected first and the text is set after it, so the edit part ends up showing the model's
    // text.
    if (shown_ != combo_.Text()) {
      shown_ = combo_.Text();
      if (combo_.Text() != NativeText()) {
        if (combo_.ItemIndex() >= 0) {
          SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
        }
        SetWindowTextA(hwnd_, combo_.Text().c_str());
      }
    }
  }
  // Typed text goes to the model as it stands in the edit part. shown_ is updated first, so the
  // Mirror that follows finds nothing to send. A selection of -1 or beyond the model's items is
  // ignored.
  void Command(UINT, UINT code, HWND) override {
    if (code == CBN_EDITCHANGE) {
      shown_ = NativeText();
      combo_.TypeText(*shown_);
    } else if (code == CBN_SELCHANGE) {
      const int i = static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
      if (i >= 0 && static_cast<std::size_t>(i) < combo_.items.size()) {
        shown_ = combo_.items[static_cast<std::size_t>(i)];
        index_ = i;
        combo_.ChooseItem(i);
      }
    }
  }

 protected:
  // The drop-down list hangs below the edit part.
  Rect DesignBounds() const override {
    // The height is fixed at 200 design pixels whatever the design says. For a combo box the
    // window height sets how far the list drops, not the height of the edit part.
    Rect b = ControlPeer::DesignBounds();
    b.height = 200;
    return b;
  }

 private:
  // Reads the edit part through the ANSI call. The buffer has room for the terminator, and the
  // string is cut to the count actually copied, so a short or failed read gives a shorter string.
  std::string NativeText() const {
    const int length = GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int got = GetWindowTextA(hwnd_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
  }

  ui::ComboBox& combo_;
  std::vector<std::string> items_;
  std::optional<std::string> shown_;
  int index_ = -2;  // of a list-only box, as last set
};

// Declared ahead so Create can install it; it is defined after the class, where it can call
// Painted.
LRESULT CALLBACK ListSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                  DWORD_PTR ref);

class ListBoxPeer : public ControlPeer {
 public:
  ListBoxPeer(FormPeer& form, ui::ListBox& list) : ControlPeer(form, list), list_(list) {}
  void Create(UINT id) override {
    id_ = id;
    // The list keeps its design height: Windows would cut it to whole rows,
    // and the calendar's last row in view, with the space below it, would go.
    hwnd_ = Make("LISTBOX", L"",
                 WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | WS_BORDER | LBS_NOINTEGRALHEIGHT |
                     (list_.ownerDrawFixed ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0));
    // The subclass carries this peer as its reference data, so the peer has to stay alive for as
    // long as the window can paint.
    SetWindowSubclass(hwnd_, ListSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // For a fixed-height list, LB_SETITEMHEIGHT with index 0 sets every row's height; it is sent
    // again for each new dpi.
    if (itemHeightFor_ != Dpi()) {
      itemHeightFor_ = Dpi();
      SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, Px(list_.itemHeight));
    }
    // Rebuilding the list drops the native selection, so index_ is reset and the next step selects
    // again.
    if (items_ != list_.items) {
      items_ = list_.items;
      SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
      for (const std::string& s : list_.items) {
        SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
      }
      index_.reset();
    }
    // index_ starts empty, so the first Mirror always sends the model's index; LB_SETCURSEL with
    // -1 clears the selection.
    if (index_ != list_.itemIndex) {
      index_ = list_.itemIndex;
      SendMessageA(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(list_.itemIndex), 0);
    }
  }
  // Any notification that comes with a current selection first records it, so a later Mirror does
  // not resend it. With no selection, nothing reaches the model.
  void Command(UINT, UINT code, HWND) override {
    const int i = static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0));
    if (i < 0) return;
    index_ = i;
    if (code == LBN_SELCHANGE) list_.Select(i);
    if (code == LBN_DBLCLK) list_.DoubleClick(i);
  }
  // The row background is filled before the bounds check, so a row with no model item is still
  // cleared. An itemID of -1, seen as a huge unsigned value, fails the check.
  void Draw(const DRAWITEMSTRUCT& di) override {
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    FillRect(di.hDC, &di.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (di.itemID >= list_.items.size()) return;
    // Items are drawn through Latin1, the same glyph-text path the memo uses.
    const std::wstring w = Latin1(list_.items[di.itemID]);
    HGDIOBJ old = SelectObject(di.hDC, FontFor(list_.GetFont(), Dpi()));
    SIZE size{};
    GetTextExtentPoint32W(di.hDC, w.c_str(), static_cast<int>(w.size()), &size);
    int x = di.rcItem.left + Px(2);
    // The width handed to ItemTextOrigin is the measured text plus Px(4) - 4. That adds nothing
    // where Px(4) is 4, and the growth of the padding where the dpi is higher.
    if (list_.rightAlignedRows) {
      const Rect cell{di.rcItem.left, di.rcItem.top, di.rcItem.right - di.rcItem.left,
                      di.rcItem.bottom - di.rcItem.top};
      x = ui::ListBox::ItemTextOrigin(cell, size.cx + Px(4) - 4).x;
    }
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Drawn at the row's top with no clip rectangle and no opaque background, since the row is
    // already filled.
    ExtTextOutW(di.hDC, x, di.rcItem.top, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()),
                nullptr);
    SelectObject(di.hDC, old);
  }
  // Called by the subclass after each WM_PAINT, so the model's Paint runs once the native list has
  // drawn its rows.
  void Painted() { list_.Paint(); }

 private:
  ui::ListBox& list_;
  std::vector<std::string> items_;
  std::optional<int> index_;
  int itemHeightFor_ = 0;
};

LRESULT CALLBACK ListSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                  DWORD_PTR ref) {
  // The default processing runs first, so the list has painted before Painted is called; its
  // result is returned unchanged.
  const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  if (msg == WM_PAINT) reinterpret_cast<ListBoxPeer*>(ref)->Painted();
  return r;
}

// --- Text boxes ---

class MemoPeer : public ControlPeer {
 public:
  MemoPeer(FormPeer& form, ui::Memo& memo) : ControlPeer(form, memo), memo_(memo) {}
  void Create(UINT id) override {
    id_ = id;
    hwnd_ = Make("EDIT", L"",
                 ES_MULTILINE | ES_AUTOVSCROLL | (memo_.readOnly ? ES_READONLY : 0) |
                     (memo_.rightAligned ? ES_RIGHT : 0) |
                     (memo_.bothScrollBars ? WS_VSCROLL | WS_HSCROLL : 0),
                 WS_EX_CLIENTEDGE);
  }
  // Lines are joined with CRLF, the break a multi-line edit control shows, with none after the
  // last. Example: {"a", "b"} gives "a\r\nb". SetWide compares the whole joined text, so the
  // window is updated only when some line changed.
  void Mirror() override {
    ControlPeer::Mirror();
    // The lines are glyph text: drawn through the Latin-1 points of our fonts.
    std::string text;
    for (const std::string& line : memo_.lines) text += (text.empty() ? "" : "\r\n") + line;
    text_.SetWide(hwnd_, Latin1(text));
  }
  HBRUSH Colours(HDC dc) override {
    SetBkColor(dc, RGB(255, 255, 255));
    // A stock brush, which is not created here and so is never deleted.
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  }

 private:
  ui::Memo& memo_;
  TextMirror text_;
};

class PlainEditPeer : public ControlPeer {
 public:
  PlainEditPeer(FormPeer& form, ui::PlainEdit& edit) : ControlPeer(form, edit), edit_(edit) {}
  void Create(UINT id) override {
    id_ = id;
    // Created with the model's text already in it; text_ is still empty, so the first Mirror sends
    // the same text once more.
    hwnd_ = Make("EDIT", FromUtf8(edit_.text), ES_AUTOHSCROLL | (edit_.readOnly ? ES_READONLY : 0),
                 WS_EX_CLIENTEDGE);
    // Paths and names read left to right in a mirrored form too.
    KeepLeftToRight(hwnd_);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    text_.Set(hwnd_, edit_.text);
  }
  HBRUSH Colours(HDC dc) override {
    SetBkColor(dc, RGB(255, 255, 255));
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  }

 private:
  ui::PlainEdit& edit_;
  TextMirror text_;
};

class ProgressBarPeer : public ControlPeer {
 public:
  ProgressBarPeer(FormPeer& form, ui::ProgressBar& bar) : ControlPeer(form, bar), bar_(bar) {}
  void Create(UINT id) override {
    id_ = id;
    // The range is fixed at 0 to 100 (low end in wParam, high in lParam), and the model's position
    // is read on that scale.
    hwnd_ = Make(PROGRESS_CLASSA, L"", 0);
    SendMessageA(hwnd_, PBM_SETRANGE32, 0, 100);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // position_ starts at -1, outside the range, so the first Mirror always sends the position.
    if (position_ != bar_.position) {
      position_ = bar_.position;
      SendMessageA(hwnd_, PBM_SETPOS, static_cast<WPARAM>(bar_.position), 0);
    }
  }

 private:
  ui::ProgressBar& bar_;
  int position_ = -1;
};

// --- Frames ---

class FramePeer : public ControlPeer {
 public:
  FramePeer(FormPeer& form, ui::Frame& frame) : ControlPeer(form, frame), frame_(frame) {}
  void Create(UINT id) override {
    id_ = id;
    // Only a shape other than Frame with a lowered outer bevel is sunken; a Frame shape, or any
    // other outer bevel, gets the etched frame.
    const bool sunken = frame_.outer == ui::BevelCut::Lowered;
    hwnd_ = Make("STATIC", L"",
                 frame_.shape == ui::BevelShape::Frame || !sunken ? SS_ETCHEDFRAME : SS_SUNKEN);
  }
  Stack Stacking() const override { return Stack::Frame; }

 private:
  ui::Frame& frame_;
};

// --- Colour ---

class ColorComboPeer : public ControlPeer {
 public:
  ColorComboPeer(FormPeer& form, ui::ColorCombo& combo) : ControlPeer(form, combo), combo_(combo) {}
  // An owner-drawn push button: Draw paints the colour swatch, and a click opens the picker.
  void Create(UINT id) override {
    id_ = id;
    hwnd_ = Make("BUTTON", L"", WS_TABSTOP | BS_OWNERDRAW);
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // Only the swatch depends on the colour, so a change just invalidates the button; shown_
    // starts empty, so the first Mirror repaints.
    if (shown_ != combo_.Color()) {
      shown_ = combo_.Color();
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }
  // Double clicks count as clicks too. The custom colours are static, so all colour combos share
  // them and they last between dialogs for the life of the program. CC_RGBINIT opens the dialog on
  // the current colour, and the model changes only when the dialog is confirmed.
  void Command(UINT, UINT code, HWND) override {
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return;
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = form_.Hwnd();
    cc.rgbResult = combo_.Color();
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | (combo_.customColors ? CC_FULLOPEN : CC_PREVENTFULLOPEN);
    if (ChooseColorA(&cc)) combo_.Choose(cc.rgbResult);
  }
  // A push-button frame with the colour filling all but a 4-design-pixel margin; the brush is made
  // for each paint and held by GdiObject.
  void Draw(const DRAWITEMSTRUCT& di) override {
    RECT r = di.rcItem;
    DrawFrameControl(di.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    RECT swatch = r;
    InflateRect(&swatch, -Px(4), -Px(4));
    const GdiObject<HBRUSH> b(CreateSolidBrush(ColourOf(combo_.Color())));
    FillRect(di.hDC, &swatch, b.get());
  }

 private:
  ui::ColorCombo& combo_;
  std::optional<std::uint32_t> shown_;
};

// --- Toolbar and status bar ---

class ToolBarPeer : public ControlPeer {
 public:
  ToolBarPeer(FormPeer& form, ui::ToolBar& bar) : ControlPeer(form, bar), bar_(bar) {}
  // Holds the tooltip window when there is one, so the base Mirror reaches it too. A bar of
  // separators only has no window, and this list is empty.
  std::vector<HWND> Windows() const override {
    std::vector<HWND> all;
    if (hwnd_ != nullptr) all.push_back(hwnd_);
    if (tips_ != nullptr) all.push_back(tips_);
    return all;
  }
  void Create(UINT id) override {
    id_ = id;
    // A bar of separators only is a place for other controls: nothing to draw.
    if (std::all_of(bar_.buttons.begin(), bar_.buttons.end(),
                    [](const ui::ToolButton& b) { return b.separator; })) {
      return;
    }
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the bar at its placed rectangle instead of letting
    // it size and dock itself. TB_BUTTONSTRUCTSIZE has to come before any buttons are added. tips_
    // is the bar's own tooltip, null unless tooltips were asked for.
    hwnd_ = Make(TOOLBARCLASSNAMEA, L"",
                 TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN |
                     (bar_.showTooltips ? TBSTYLE_TOOLTIPS : 0));
    SendMessageA(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    AddButtons();
    tips_ = reinterpret_cast<HWND>(SendMessageA(hwnd_, TB_GETTOOLTIPS, 0, 0));
  }
  // Whether a button can be pressed is its action's state: the commands'
  // mark moves it too.
  std::optional<std::uint64_t> Mark() const override {
    // The sum serves as one mark for the bar and the command states together.
    return bar_.Mark() + ui::CommandState::Mark();
  }
  // A bar without a window mirrors nothing, not even the base state. Enabled states are cached per
  // button and start empty, so each is sent once and then only on change. A button is addressed by
  // its index, which AddButtons gave it as its command id.
  void Mirror() override {
    if (hwnd_ == nullptr) return;
    ControlPeer::Mirror();
    enabled_.resize(bar_.buttons.size());
    for (std::size_t i = 0; i < bar_.buttons.size(); ++i) {
      if (enabled_[i] == bar_.buttons[i].Enabled()) continue;
      enabled_[i] = bar_.buttons[i].Enabled();
      SendMessageA(hwnd_, TB_ENABLEBUTTON, i, *enabled_[i]);
    }
  }
  // Deletes the button at index 0 until the bar reports failure, which it does once empty. Then it
  // adds them again with the image list and separator widths for the new dpi. enabled_ is cleared
  // because new buttons start enabled, so the base Rescale's Mirror sends every state again.
  void Rescale() override {
    if (hwnd_ == nullptr) return;
    // Pictures for the new scale, and separators as wide as it makes them.
    while (SendMessageA(hwnd_, TB_DELETEBUTTON, 0, 0)) {
    }
    enabled_.clear();
    AddButtons();
    ControlPeer::Rescale();
  }
  void Command(UINT id, UINT, HWND) override {
    // The command id is the button's index; ids beyond the buttons are ignored, and the click runs
    // inside Guard.
    if (id < bar_.buttons.size()) Guard([&] { bar_.buttons[id].Click(); });
  }
  // A separator's iBitmap carries its width in pixels, which is how a toolbar takes it; a button's
  // carries its image index. If usesImageList is set but no list comes for this dpi, no list is
  // sent.
  void AddButtons() {
    if (bar_.usesImageList) {
      if (HIMAGELIST images = form_.Owner().Images(Dpi())) {
        SendMessageA(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
      }
    }
    std::vector<TBBUTTON> buttons;
    for (std::size_t i = 0; i < bar_.buttons.size(); ++i) {
      const ui::ToolButton& b = bar_.buttons[i];
      TBBUTTON tb{};
      tb.idCommand = static_cast<int>(i);
      tb.fsState = TBSTATE_ENABLED;
      tb.fsStyle = b.separator ? BTNS_SEP : BTNS_BUTTON;
      tb.iBitmap = b.separator ? Px(b.width) : b.imageIndex;
      buttons.push_back(tb);
    }
    SendMessageA(hwnd_, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  }
  // Tooltip text is built when the tooltip asks. It is the tooltip part of the action's hint for a
  // button with an action, or else of the button's own hint; an empty tip falls back to the
  // action's caption. The text lives in members, not locals, because the tooltip reads lpszText
  // after Notify returns.
  LRESULT Notify(NMHDR& header) override {
    if ((header.code == TTN_GETDISPINFOA || header.code == TTN_GETDISPINFOW) &&
        header.idFrom < bar_.buttons.size()) {
      const ui::ToolButton& b = bar_.buttons[header.idFrom];
      const ui::Application& app = form_.Owner().App();
      std::string tip = ui::SplitHint(app.Text(b.action ? b.action->hint : b.hint)).tooltip;
      if (tip.empty() && b.action) tip = app.Text(b.action->caption);
      tip_ = FromUtf8(tip);
      if (header.code == TTN_GETDISPINFOW) {
        reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = tip_.data();
      } else {
        // An ANSI tooltip: the text stands in the system's code page.
        tipAnsi_ = Ansi(tip_);
        reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = tipAnsi_.data();
      }
    } else if (header.code == TBN_HOTITEMCHANGE) {
      const auto& hot = reinterpret_cast<NMTBHOTITEM&>(header);
      if (hot.idNew >= 0 && static_cast<std::size_t>(hot.idNew) < bar_.buttons.size()) {
        const ui::ToolButton& b = bar_.buttons[static_cast<std::size_t>(hot.idNew)];
        form_.Owner().App().ShowHint(b.action ? b.action->hint : b.hint);
      }
    }
    // Returning 0 lets the toolbar go on with the change of hot item.
    return 0;
  }
  Stack Stacking() const override { return Stack::Frame; }

 private:
  ui::ToolBar& bar_;
  HWND tips_ = nullptr;
  std::vector<std::optional<bool>> enabled_;
  std::wstring tip_;
  std::string tipAnsi_;
};

class StatusBarPeer : public ControlPeer {
 public:
  StatusBarPeer(FormPeer& form, ui::StatusBar& bar) : ControlPeer(form, bar), bar_(bar) {}
  void Create(UINT id) override {
    id_ = id;
    // It places itself along the bottom of the window.
    hwnd_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                            WS_CHILD | (bar_.sizeGrip ? SBARS_SIZEGRIP : 0), 0, 0, 0, 0,
                            form_.Hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                            form_.Owner().Instance(), nullptr);
    // A separate tooltip, owned by the form, for the whole bar. TTF_IDISHWND makes the bar's
    // window the tool, and TTF_SUBCLASS lets the tooltip watch that window's mouse messages
    // itself. TTM_SETMAXTIPWIDTH turns on line breaking at 400 design pixels.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                           0, 0, form_.Hwnd(), nullptr, form_.Owner().Instance(), nullptr);
    TTTOOLINFOW ti = ToolInfo();
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Px(400));
  }
  void Mirror() override {
    ControlPeer::Mirror();
    // Panel edges are running totals of the scaled widths, sent only for a new dpi; the last
    // becomes -1, which runs to the bar's right edge. Example: widths 100, 150, 50 give 100, 250,
    // -1. texts_ is cleared so that every panel's text is sent again after the parts are reset.
    if (partsFor_ != Dpi()) {
      partsFor_ = Dpi();
      std::vector<int> edges;
      int right = 0;
      for (const ui::StatusPanel& p : bar_.panels) edges.push_back(right += Px(p.width));
      // The last panel runs on to the window's edge: a clock of two-digit
      // hours is wider than its nominal 50 pixels.
      if (!edges.empty()) edges.back() = -1;
      SendMessageA(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
      texts_.clear();
    }
    // Resizing keeps the texts already cached; new panels start empty and are always sent. Each
    // text goes back to UTF-8 and through Shown, so it is translated like any other caption.
    texts_.resize(bar_.panels.size());
    for (std::size_t i = 0; i < bar_.panels.size(); ++i) {
      if (texts_[i] == bar_.panels[i].text) continue;
      texts_[i] = bar_.panels[i].text;
      const std::wstring w = Shown(ToUtf8(bar_.panels[i].text));
      SendMessageW(hwnd_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(w.c_str()));
    }
    // The hint is translated again on each Mirror and compared with what the tooltip holds.
    // TTM_UPDATETIPTEXTW reads from tipText_, which ToolInfo points at.
    const std::wstring tip = FromUtf8(ui::SplitHint(form_.Owner().App().Text(bar_.hint)).tooltip);
    if (tip != tipText_) {
      tipText_ = tip;
      TTTOOLINFOW ti = ToolInfo();
      SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
  // A status bar places itself along the bottom when it gets WM_SIZE, so the parent's resize is
  // passed on with no size of its own.
  void ParentResized() override { SendMessageA(hwnd_, WM_SIZE, 0, 0); }

 protected:
  // The bar's bounds are used as they stand, not offset by any container.
  Rect DesignBounds() const override { return bar_.bounds; }

 private:
  // Describes the one tool used both to add and to update: the bar's window under the form.
  // lpszText points into tipText_, so it carries whatever tipText_ holds at the time of the call.
  TTTOOLINFOW ToolInfo() {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = form_.Hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    ti.lpszText = tipText_.data();
    return ti;
  }

  ui::StatusBar& bar_;
  HWND tip_ = nullptr;
  std::wstring tipText_;
  // The last text sent for each panel; an empty slot means it has not been sent yet.
  std::vector<std::optional<std::u16string>> texts_;
  // The dpi the parts were set for; 0 until the first Mirror.
  int partsFor_ = 0;
};

}  // namespace

// Casts by Kind, so each kind has to name the model class its peer expects; the static_cast does
// not check the pairing. Form and Hidden, and any kind not listed, get null, so the caller has to
// allow a control with no peer.
std::unique_ptr<ControlPeer> MakePeer(FormPeer& form, ui::Control& control) {
  switch (control.Kind()) {
    case ui::ControlKind::Label:
      return std::make_unique<LabelPeer>(form, static_cast<ui::Label&>(control));
    case ui::ControlKind::LinkLabel:
      return std::make_unique<LinkLabelPeer>(form, static_cast<ui::LinkLabel&>(control));
    case ui::ControlKind::Button:
      return std::make_unique<ButtonPeer>(form, static_cast<ui::Button&>(control));
    case ui::ControlKind::ShapeButton:
      return std::make_unique<ShapeButtonPeer>(form, static_cast<ui::ShapeButton&>(control));
    case ui::ControlKind::RadioGroup:
      return std::make_unique<RadioGroupPeer>(form, static_cast<ui::RadioGroup&>(control));
    case ui::ControlKind::ComboBox:
      return std::make_unique<ComboBoxPeer>(form, static_cast<ui::ComboBox&>(control));
    case ui::ControlKind::ListBox:
      return std::make_unique<ListBoxPeer>(form, static_cast<ui::ListBox&>(control));
    case ui::ControlKind::Memo:
      return std::make_unique<MemoPeer>(form, static_cast<ui::Memo&>(control));
    case ui::ControlKind::PlainEdit:
      return std::make_unique<PlainEditPeer>(form, static_cast<ui::PlainEdit&>(control));
    case ui::ControlKind::ProgressBar:
      return std::make_unique<ProgressBarPeer>(form, static_cast<ui::ProgressBar&>(control));
    case ui::ControlKind::Frame:
      return std::make_unique<FramePeer>(form, static_cast<ui::Frame&>(control));
    case ui::ControlKind::ColorCombo:
      return std::make_unique<ColorComboPeer>(form, static_cast<ui::ColorCombo&>(control));
    case ui::ControlKind::ToolBar:
      return std::make_unique<ToolBarPeer>(form, static_cast<ui::ToolBar&>(control));
    case ui::ControlKind::StatusBar:
      return std::make_unique<StatusBarPeer>(form, static_cast<ui::StatusBar&>(control));
    // Image, glyph editor and keyboard peers come from their own factories.
    case ui::ControlKind::Image:
      return MakePicturePeer(form, static_cast<ui::Image&>(control));
    case ui::ControlKind::GlyphEditor:
      return MakeGlyphEditPeer(form, static_cast<ui::GlyphEditorControl&>(control));
    case ui::ControlKind::Keyboard:
      return MakeKeyboardPeer(form, static_cast<ui::TKeyboard&>(control));
    case ui::ControlKind::Form:
    case ui::ControlKind::Hidden:
      break;
  }
  return nullptr;
}

}  // namespace quvex::win32
