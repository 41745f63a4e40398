#include "win32/form_peer.h"

#include <algorithm>

#include "ui/commands.h"
#include "ui/shell_components.h"
#include "win32/backend.h"
#include "win32/gdi.h"
#include "win32/handles.h"

namespace quvex::win32 {
namespace {

constexpr UINT kFirstControlId = 100;
constexpr UINT kIdsPerControl = 16;  // a radio group's buttons take one each

int ScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

// The dpi of the monitor the window is on (Windows 10 1607 and later; the
// screen's before that).
int WindowDpi(HWND hwnd) {
  using Fn = UINT(WINAPI*)(HWND);
  static const auto get = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  const UINT dpi = get != nullptr ? get(hwnd) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

// The window rectangle around a client area at a dpi.
RECT FrameFor(int clientWidth, int clientHeight, DWORD style, bool menu, DWORD exStyle, int dpi) {
  using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
  RECT r{0, 0, clientWidth, clientHeight};
  if (adjust == nullptr || !adjust(&r, style, menu, exStyle, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&r, style, menu, exStyle);
  }
  return r;
}

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

// The model's system commands and the system's own.
constexpr struct {
  unsigned model;
  UINT native;
} kSystemCommands[] = {
    {ui::syscmd::Restore, SC_RESTORE},   {ui::syscmd::Move, SC_MOVE},
    {ui::syscmd::Size, SC_SIZE},         {ui::syscmd::Minimize, SC_MINIMIZE},
    {ui::syscmd::Maximize, SC_MAXIMIZE}, {ui::syscmd::Close, SC_CLOSE},
};

UINT NativeCommand(unsigned model) {
  for (const auto& c : kSystemCommands) {
    if (c.model == model) return c.native;
  }
  return model;
}

unsigned ModelCommand(UINT native) {
  for (const auto& c : kSystemCommands) {
    if (c.native == (native & 0xFFF0)) return c.model;
  }
  return native;
}

}  // namespace

FormPeer::FormPeer(Backend& backend, ui::Form& form, bool main)
    : backend_(backend), form_(form), main_(main) {}

FormPeer::~FormPeer() {
  if (hwnd_ == nullptr) return;
  // The window goes with its controls; its menu bar is the backend's.
  if (menuBar_ != nullptr) SetMenu(hwnd_, nullptr);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void FormPeer::Create() {
  DWORD style = 0;  // no WS_CLIPCHILDREN: group boxes leave their inside to the form
  DWORD exStyle = form_.alwaysOnTop ? WS_EX_TOPMOST : 0;
  // A right-to-left language mirrors the window: menus, bars and dialogs run
  // from the right.
  if (backend_.App().RightToLeft()) exStyle |= WS_EX_LAYOUTRTL;
  switch (form_.border) {
    case ui::FormBorder::None:
      style |= WS_POPUP;
      break;
    case ui::FormBorder::Dialog:
      style |= WS_CAPTION | WS_DLGFRAME | WS_POPUP;
      exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case ui::FormBorder::Single:
      style |= WS_CAPTION | WS_BORDER | WS_POPUP;
      break;
  }
  if (form_.HasSystemMenu()) style |= WS_SYSMENU;
  if (form_.borderIcons.minimize) style |= WS_MINIMIZEBOX;
  dpi_ = ScreenDpi();
  const RECT r = FrameFor(Scale(form_.clientWidth, dpi_), Scale(form_.clientHeight, dpi_), style,
                          form_.menu != nullptr, exStyle, dpi_);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  // The window carries its peer from its creation on (FormWndProc).
  hwnd_ = CreateWindowExA(exStyle, main_ ? kMainWindowClass : kFormClass, "", style, x, y, w, h,
                          nullptr, nullptr, backend_.Instance(), this);
  SetCaption();
  if (form_.menu != nullptr) {
    menuBar_ = backend_.MenuOf(form_.menu->titles, false);
    SetMenu(hwnd_, menuBar_);
  }
  UINT id = kFirstControlId;
  for (ui::Control* control : form_.controls) {
    std::unique_ptr<ControlPeer> peer = MakePeer(*this, *control);
    if (!peer) continue;
    peer->Create(id);
    id += kIdsPerControl;
    // Each window of the control carries its peer, set once here.
    for (HWND window : peer->Windows()) {
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer.get()));
    }
    peers_.push_back(std::move(peer));
  }
  StackControls();
  CreateTooltips();
  // Created on another monitor than the primary one.
  if (const int dpi = WindowDpi(hwnd_); dpi != dpi_) {
    RECT now;
    GetWindowRect(hwnd_, &now);
    ChangeDpi(dpi, now.left, now.top);
  }
}

void FormPeer::ChangeDpi(int dpi, int left, int top) {
  dpi_ = dpi;
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE));
  const RECT r = FrameFor(Scale(form_.clientWidth, dpi_), Scale(form_.clientHeight, dpi_), style,
                          form_.menu != nullptr, exStyle, dpi_);
  SetWindowPos(hwnd_, nullptr, left, top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (auto& p : peers_) p->Rescale();
  if (tooltips_ != nullptr && form_.hintFont) {
    SendMessageA(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*form_.hintFont, dpi_)),
                 FALSE);
  }
  if (menuBar_ != nullptr) DrawMenuBar(hwnd_);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void FormPeer::StackControls() {
  // Child windows are clipped by the siblings above them: frames go to the
  // bottom, a frame under the frames placed on it, so that the controls on
  // them show. Within a level the controls that take input lie in tab order,
  // as Tab in a dialog walks them; labels and pictures lie under them, a
  // later one above an earlier one, as the design draws them.
  const auto depth = [](const ControlPeer* p) {
    int d = 0;
    for (const ui::Control* c = p->Model().container; c != nullptr; c = c->container) ++d;
    return d;
  };
  const auto drawn = [](const ControlPeer* p) {
    const ui::ControlKind k = p->Model().Kind();
    return k == ui::ControlKind::Label || k == ui::ControlKind::LinkLabel ||
           k == ui::ControlKind::Image;
  };
  std::vector<ControlPeer*> order;
  for (auto& p : peers_) order.push_back(p.get());
  std::map<const ControlPeer*, std::size_t> created;
  for (std::size_t i = 0; i < order.size(); ++i) created[order[i]] = i;
  // Top first.
  std::stable_sort(order.begin(), order.end(), [&](const ControlPeer* a, const ControlPeer* b) {
    if (a->Stacking() != b->Stacking()) return a->Stacking() < b->Stacking();
    if (depth(a) != depth(b)) return depth(a) > depth(b);
    if (drawn(a) != drawn(b)) return drawn(b);
    if (drawn(a)) return created[a] > created[b];
    return a->Model().tabOrder < b->Model().tabOrder;
  });
  for (ControlPeer* p : order) {
    for (HWND window : p->Windows()) {
      SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void FormPeer::CreateTooltips() {
  // The short part of each hint, where the control shows hints.
  for (auto& p : peers_) {
    const ui::Control& c = p->Model();
    const std::wstring tip = FromUtf8(ui::SplitHint(backend_.App().Text(c.hint)).tooltip);
    if (!c.showHint || tip.empty() || c.Kind() == ui::ControlKind::StatusBar) continue;
    if (tooltips_ == nullptr) {
      tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  0, 0, 0, 0, hwnd_, nullptr, backend_.Instance(), nullptr);
      if (form_.hintFont) {
        SendMessageA(tooltips_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(FontFor(*form_.hintFont, dpi_)), FALSE);
      }
    }
    for (HWND window : p->Windows()) {
      TTTOOLINFOW ti{};
      ti.cbSize = sizeof ti;
      ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
      ti.hwnd = hwnd_;
      ti.uId = reinterpret_cast<UINT_PTR>(window);
      ti.lpszText = const_cast<wchar_t*>(tip.c_str());
      SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
}

ControlPeer* FormPeer::PeerOf(HWND hwnd) const {
  // A window the system made inside a control (the edit box of a combo box)
  // belongs to that control.
  for (int up = 0; up < 2 && hwnd != nullptr && hwnd != hwnd_; ++up, hwnd = GetParent(hwnd)) {
    if (auto* peer = reinterpret_cast<ControlPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
      return peer;
    }
  }
  return nullptr;
}

void FormPeer::Hover(HWND hwnd) {
  if (hwnd == hovered_) return;
  hovered_ = hwnd;
  if (ControlPeer* p = PeerOf(hwnd)) {
    const ui::Control& c = p->Model();
    if (c.showHint || !c.hint.empty()) backend_.App().ShowHint(c.hint);
  }
}

void FormPeer::Sync() {
  // A hidden window costs nothing; it catches up as it is shown.
  if (!visible_ && !form_.Visible()) return;
  for (auto& p : peers_) p->Sync();
  if (form_.enabled != enabled_) {
    enabled_ = form_.enabled;
    EnableWindow(hwnd_, form_.enabled);
  }
  if (form_.caption != caption_) SetCaption();
  const bool visibleChanged = form_.Visible() != visible_;
  const bool stateChanged = form_.windowState != state_;
  // Asked to the front again (the hot key while another program is active):
  // the window takes the keyboard though it was shown already.
  const bool activationAsked = form_.ActivationRequests() != activations_;
  activations_ = form_.ActivationRequests();
  if (visibleChanged || stateChanged) {
    visible_ = form_.Visible();
    state_ = form_.windowState;
    if (!form_.Visible()) {
      ShowWindow(hwnd_, SW_HIDE);
    } else if (form_.windowState == ui::WindowState::Minimized) {
      ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
    } else {
      ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    }
  }
  if ((visibleChanged || stateChanged || activationAsked) && form_.Visible() && form_.InFront() &&
      form_.enabled && form_.windowState == ui::WindowState::Normal) {
    SetForegroundWindow(hwnd_);
    BringWindowToTop(hwnd_);
  }
  SyncFocus();
  SyncSystemMenu();
}

void FormPeer::SetCaption() {
  caption_ = form_.caption;
  // The window is an ANSI one; its text is set as Unicode all the same, so
  // that a Kurdish title survives the code page.
  const std::wstring text = FromUtf8(backend_.App().Text(caption_));
  DefWindowProcW(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormPeer::FocusMovedTo(HWND hwnd) {
  ControlPeer* p = PeerOf(hwnd);
  if (p == nullptr) return;
  p->Model().SetFocus();
  focused_ = form_.focused;
}

void FormPeer::SyncFocus() {
  // The model moved the focus (a layout choice, a window shown): follow it.
  if (form_.focused == focused_) return;
  focused_ = form_.focused;
  if (!form_.Visible()) return;
  for (auto& p : peers_) {
    if (&p->Model() == form_.focused && p->Hwnd() != nullptr) SetFocus(p->Hwnd());
  }
}

void FormPeer::SyncSystemMenu() {
  if (form_.systemMenu.empty() || systemMenu_ == form_.systemMenu) return;
  systemMenu_ = form_.systemMenu;
  HMENU sys = GetSystemMenu(hwnd_, FALSE);
  while (GetMenuItemCount(sys) > 0) RemoveMenu(sys, 0, MF_BYPOSITION);
  for (const ui::SystemMenuEntry& e : form_.systemMenu) {
    if (e.command == 0) {
      AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(sys, MF_STRING, NativeCommand(e.command),
                  FromUtf8(backend_.App().Text(e.caption)).c_str());
    }
  }
}

LRESULT FormPeer::SysCommand(WPARAM wp, LPARAM lp) {
  const unsigned command = ModelCommand(static_cast<UINT>(wp));
  // A window without a Close command keeps its close box and Alt+F4 quiet.
  const LRESULT r = command == ui::syscmd::Close && !form_.Closable()
                        ? 0
                        : DefWindowProcA(hwnd_, WM_SYSCOMMAND, wp, lp);
  backend_.Guard([&] { form_.SysCommand(command); });
  return r;
}

RECT FormPeer::CaptionButtonRect() const {
  const ui::CaptionButton& b = *form_.captionButton;
  RECT w;
  GetWindowRect(hwnd_, &w);
  const int width = w.right - w.left;
  const int frameX = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
  const int captionH = GetSystemMetrics(SM_CYCAPTION);
  // Left of the window's own caption buttons, its right edge `rightOffset`
  // pixels less its width from the end of the part they leave free.
  const int buttons = 3 * GetSystemMetrics(SM_CXSIZE);
  const int pw = Scale(b.pictureWidth, dpi_);
  const int right = width - frameX - buttons - Scale(b.rightOffset, dpi_) + pw;
  const int h = std::min(Scale(b.pictureHeight, dpi_), captionH - 2);
  const int top = frameY + (captionH - h) / 2;
  return {right - pw, top, right, top + h};
}

void FormPeer::PaintCaptionButton(bool pressed) {
  if (form_.captionButton == nullptr || !form_.captionButton->visible) return;
  const WindowDc dc(hwnd_, WindowDc::Whole);  // the caption is outside the client area
  RECT r = CaptionButtonRect();
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  const int icon = std::min(r.right - r.left, r.bottom - r.top) - 4;
  const int shift = pressed ? 1 : 0;
  DrawIconEx(dc, r.left + (r.right - r.left - icon) / 2 + shift,
             r.top + (r.bottom - r.top - icon) / 2 + shift, backend_.Icon(), icon, icon, 0, nullptr,
             DI_NORMAL);
}

bool FormPeer::OnCaptionButton(LPARAM screenPoint) const {
  if (form_.captionButton == nullptr || !form_.captionButton->visible) return false;
  RECT w;
  GetWindowRect(hwnd_, &w);
  const RECT r = CaptionButtonRect();
  const int x = static_cast<short>(LOWORD(screenPoint));
  // A mirrored window counts its own coordinates from the right.
  const bool mirrored = (GetWindowLongPtrA(hwnd_, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const POINT p{mirrored ? w.right - 1 - x : x - w.left,
                static_cast<short>(HIWORD(screenPoint)) - w.top};
  return PtInRect(&r, p) != FALSE;
}

LRESULT FormPeer::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == backend_.ExitMessage() && msg != 0) {
    // Also ends a message box's or menu's own loop: the program then ends
    // as after File > Exit.
    PostQuitMessage(0);
    return 0;
  }
  switch (msg) {
    case WM_COMMAND: {
      if (lp == 0) {
        if (ui::MenuItem* item = backend_.MenuItemOf(LOWORD(wp))) {
          backend_.Guard([&] { item->Click(); });
        }
        return 0;
      }
      if (ControlPeer* p = PeerOf(reinterpret_cast<HWND>(lp))) {
        p->Command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      if (ControlPeer* p = PeerOf(header->hwndFrom)) return p->Notify(*header);
      return 0;
    }
    case WM_MENUSELECT:
      if (ui::MenuItem* item = backend_.MenuItemOf(LOWORD(wp))) {
        backend_.App().ShowHint(item->Hint());
      }
      break;
    case WM_SYSCOMMAND:
      return SysCommand(wp, lp);
    case WM_CLOSE:
      backend_.Guard([&] { form_.CloseBox(); });
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        // The focus goes back where it was; in a window that has none yet,
        // to the first control in tab order, as in a dialog.
        HWND target = nullptr;
        for (auto& p : peers_) {
          if (&p->Model() == form_.focused && p->Hwnd() != nullptr) target = p->Hwnd();
        }
        if (target == nullptr || !IsWindowVisible(target) || !IsWindowEnabled(target)) {
          target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        }
        if (target != nullptr) {
          SetFocus(target);
          // As a dialog gives the focus back: a box's text selected, so
          // that typing replaces it.
          char cls[32] = {};
          GetClassNameA(target, cls, sizeof cls);
          if (lstrcmpiA(cls, "ComboBox") == 0) {
            SendMessageA(target, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
          } else if (lstrcmpiA(cls, "Edit") == 0) {
            SendMessageA(target, EM_SETSEL, 0, -1);
          }
        }
        return 0;
      }
      break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
      if (form_.captionButton != nullptr) {
        const LRESULT r = DefWindowProcA(hwnd_, msg, wp, lp);
        PaintCaptionButton(captionPressed_);
        return r;
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (OnCaptionButton(lp)) {
        captionPressed_ = true;
        PaintCaptionButton(true);
        return 0;  // not a move of the window
      }
      break;
    case WM_NCLBUTTONUP:
      if (captionPressed_) {
        captionPressed_ = false;
        PaintCaptionButton(false);
        if (OnCaptionButton(lp)) form_.captionButton->LeftClick();
        return 0;
      }
      break;
    case WM_NCRBUTTONUP:
      if (OnCaptionButton(lp)) {
        if (ui::PopupMenu* menu = form_.captionButton->RightClick()) {
          RECT w;
          GetWindowRect(hwnd_, &w);
          const RECT r = CaptionButtonRect();
          backend_.TrackPopup(*menu, hwnd_, {w.left + r.left, w.top + r.bottom});
        }
        return 0;
      }
      break;
    case WM_SIZE:
      for (auto& p : peers_) p->ParentResized();
      break;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, backend_.Background(form_));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wp);
      if (ControlPeer* p = PeerOf(reinterpret_cast<HWND>(lp))) {
        if (HBRUSH brush = p->Colours(dc)) return reinterpret_cast<LRESULT>(brush);
      }
      if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) break;
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(backend_.Background(form_));
    }
    case WM_SETCURSOR:
      if (ControlPeer* p = PeerOf(reinterpret_cast<HWND>(wp));
          p != nullptr && p->Model().cursor == ui::Cursor::HandPoint && LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case kDpiChanged: {
      // Moved to a monitor of another scale: the design is laid out again at
      // its dpi, where Windows suggests.
      const auto* suggested = reinterpret_cast<const RECT*>(lp);
      ChangeDpi(HIWORD(wp), suggested->left, suggested->top);
      return 0;
    }
    case WM_MENUCHAR:
      return backend_.MenuChar(static_cast<wchar_t>(LOWORD(wp)), reinterpret_cast<HMENU>(lp));
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mi->CtlType == ODT_MENU && backend_.MeasureMenuItem(*mi, dpi_)) return TRUE;
      if (mi->CtlType == ODT_MENU) {
        mi->itemWidth = Scale(16, dpi_);
        mi->itemHeight = Scale(16, dpi_);
        return TRUE;
      }
      for (auto& p : peers_) {
        if (p->Hwnd() != nullptr && GetDlgCtrlID(p->Hwnd()) == static_cast<int>(mi->CtlID)) {
          p->Measure(*mi);
        }
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (di->CtlType == ODT_MENU && backend_.DrawMenuItem(*di, dpi_)) return TRUE;
      if (di->CtlType == ODT_MENU) {
        ui::MenuItem* item = backend_.MenuItemOf(di->itemID);
        HIMAGELIST images = backend_.Images(dpi_);
        if (item != nullptr && images != nullptr) {
          ImageList_Draw(images, item->ImageIndex(), di->hDC, di->rcItem.left, di->rcItem.top,
                         ILD_TRANSPARENT);
        }
        return TRUE;
      }
      if (ControlPeer* p = PeerOf(di->hwndItem)) p->Draw(*di);
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace quvex::win32
