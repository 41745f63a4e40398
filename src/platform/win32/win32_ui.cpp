/*
 * Builds real Win32 windows for the program's form model and keeps them in step with it. The
 * constructor registers the window classes, whose thin procedures pass every message to the one
 * Backend held in g_backend. CreateWindows then makes one FormPeer per form, with a child window
 * per control; the first form also gets the keyboards, menus, toolbar and status bar. Sync runs
 * after most messages: it compares the model with the values each peer cached last time and calls
 * Win32 only for what changed. Messages travel the other way through FormProc, OnCommand and the
 * control procedures, which look up the peer by window handle and call the model, mostly inside
 * Guard.
 */
#include "platform/win32/win32_ui.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "app/form1.h"
#include "app/other_forms.h"
#include "calendar/calendar_window.h"
#include "keyboard/keyboard_window.h"

namespace quvex::win32 {
namespace {

// The form and main-window classes share FormWndProc; the three own-drawn control classes each get
// their own procedure.
constexpr const char* kFormClass = "QuvexForm";
constexpr const char* kEditorClass = "QuvexGlyphEdit";
constexpr const char* kKeyboardClass = "QuvexKeyboard";
constexpr const char* kPictureClass = "QuvexPicture";
// Command id ranges. Menu items count up from 1000 and tool buttons from 3000, and OnCommand tells
// them apart by their maps. Controls count up from 100 by their index in the form.
constexpr UINT kFirstMenuId = 1000;
constexpr UINT kFirstToolId = 3000;
constexpr UINT kFirstControlId = 100;
// Background for skinned forms, used by WM_ERASEBKGND and the WM_CTLCOLOR replies while the skin
// engine is active.
constexpr COLORREF kSkinColour = RGB(0xEE, 0xF3, 0xFA);

// Set by the constructor. A window procedure cannot be a member function, so the static procedures
// below reach the backend through this pointer and fall back to default handling while it is null.
Backend* g_backend = nullptr;

LRESULT CALLBACK FormWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return g_backend ? g_backend->FormProc(h, m, w, l) : DefWindowProcA(h, m, w, l);
}
LRESULT CALLBACK EditorWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return g_backend ? g_backend->EditorProc(h, m, w, l) : DefWindowProcA(h, m, w, l);
}
LRESULT CALLBACK KeyboardWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return g_backend ? g_backend->KeyboardProc(h, m, w, l) : DefWindowProcA(h, m, w, l);
}
LRESULT CALLBACK PictureWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return g_backend ? g_backend->PictureProc(h, m, w, l) : DefWindowProcA(h, m, w, l);
}

// Glyph bytes as the characters our fonts map them at (Latin-1), so drawing
// never depends on the system code page.
std::wstring Latin1(std::string_view bytes) {
  // Each byte becomes the UTF-16 unit of the same value, so byte 0xE9 becomes U+00E9. The result
  // is as long as the input, so index i in the string is still caret position i.
  std::wstring w(bytes.size(), L' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) w[i] = static_cast<unsigned char>(bytes[i]);
  return w;
}

// Copies each UTF-16 unit into a wchar_t, which is 16 bits on Windows, so the text arrives
// unchanged.
std::wstring Wide(std::u16string_view s) { return {s.begin(), s.end()}; }

// The high bit of GetKeyState is the key's state as of the message now being handled, not the live
// keyboard.
ShiftState CurrentShift() {
  return {.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0,
          .alt = (GetKeyState(VK_MENU) & 0x8000) != 0,
          .ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0};
}

// The outline of an arrow button of the given size.
void ArrowPoints(ui::ShapeKind kind, int w, int h, POINT pts[7]) {
  // Builds a seven-point arrow: a head reaching the full height or width and a shaft half as
  // thick. For ArrowLeft with w=40 and h=20, the tip is (0,10), the head's back corners are (20,0)
  // and (20,19), and the shaft runs from y 5 to y 15 out to x 39. The default branch draws the
  // downward arrow.
  switch (kind) {
    case ui::ShapeKind::ArrowLeft:
      pts[0] = {0, h / 2}; pts[1] = {w / 2, 0}; pts[2] = {w / 2, h / 4}; pts[3] = {w - 1, h / 4};
      pts[4] = {w - 1, h * 3 / 4}; pts[5] = {w / 2, h * 3 / 4}; pts[6] = {w / 2, h - 1};
      break;
    case ui::ShapeKind::ArrowRight:
      pts[0] = {w - 1, h / 2}; pts[1] = {w / 2, 0}; pts[2] = {w / 2, h / 4}; pts[3] = {0, h / 4};
      pts[4] = {0, h * 3 / 4}; pts[5] = {w / 2, h * 3 / 4}; pts[6] = {w / 2, h - 1};
      break;
    case ui::ShapeKind::ArrowUp:
      pts[0] = {w / 2, 0}; pts[1] = {w - 1, h / 2}; pts[2] = {w * 3 / 4, h / 2};
      pts[3] = {w * 3 / 4, h - 1}; pts[4] = {w / 4, h - 1}; pts[5] = {w / 4, h / 2}; pts[6] = {0, h / 2};
      break;
    default:
      pts[0] = {w / 2, h - 1}; pts[1] = {w - 1, h / 2}; pts[2] = {w * 3 / 4, h / 2};
      pts[3] = {w * 3 / 4, 0}; pts[4] = {w / 4, 0}; pts[5] = {w / 4, h / 2}; pts[6] = {0, h / 2};
      break;
  }
}

std::string MenuText(const ui::MenuItem& item) {
  std::string text = item.Caption();
  // The tab puts the shortcut text into the menu's right-aligned shortcut column.
  if (!item.Shortcut().Empty()) text += "\t" + item.Shortcut().Text();
  return text;
}

// A size above zero is kept as given. Zero or less means "fit the text": it is measured in the
// font the window has now, so SyncControl sends WM_SETFONT before calling this.
int SizeOrText(HWND hwnd, const std::string& text, int given, bool height) {
  if (given > 0) return given;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return height ? size.cy : size.cx;
}

}  // namespace

Backend::Backend(HINSTANCE instance, Program& program, Win32Tray& tray, HICON icon)
    : instance_(instance), program_(program), tray_(tray), icon_(icon) {
  // Set before any window exists, so messages sent while windows are being created already reach
  // this object.
  g_backend = this;
  skinBrush_ = CreateSolidBrush(kSkinColour);
  // A second copy of the program uses this registered message to ask the running one to show
  // itself, and FormProc handles it.
  showMessage_ = RegisterWindowMessageA(kShowMessageName);
  // The shell broadcasts this message when the taskbar is recreated. FormProc then adds the tray
  // icon again.
  taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  const struct {
    const char* name;
    WNDPROC proc;
    HCURSOR cursor;
  } classes[] = {{kFormClass, FormWndProc, LoadCursor(nullptr, IDC_ARROW)},
                 {kMainWindowClass, FormWndProc, LoadCursor(nullptr, IDC_ARROW)},
                 {kEditorClass, EditorWndProc, LoadCursor(nullptr, IDC_IBEAM)},
                 {kKeyboardClass, KeyboardWndProc, LoadCursor(nullptr, IDC_ARROW)},
                 {kPictureClass, PictureWndProc, LoadCursor(nullptr, IDC_HAND)}};
  for (const auto& c : classes) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS gives every registered class double-click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = c.proc;
    wc.hInstance = instance_;
    wc.hIcon = icon_;
    wc.hCursor = c.cursor;
    // A class brush given as a system colour index takes the index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = c.name;
    RegisterClassExA(&wc);
  }
}

// The first form made is the main window, because CreateWindows passes main=true only for the
// first form.
HWND Backend::MainWindow() const { return forms_.empty() ? nullptr : forms_.front()->hwnd; }

// Peers start with cached defaults, so the one Sync at the end pushes the whole model into the new
// windows: visibility, texts, fonts and selections.
void Backend::CreateWindows() {
  bool first = true;
  for (ui::Form* f : program_.app.Forms()) {
    CreateForm(*f, first);
    first = false;
  }
  Sync();
}

// The window's outer size is worked out from the design's client size, and the window is centred
// on the primary screen. With a screen 1920 wide and an outer width of 416, x = (1920-416)/2 =
// 752.
void Backend::CreateForm(ui::Form& form, bool main) {
  auto peer = std::make_unique<FormPeer>();
  peer->form = &form;
  DWORD style = 0;  // no WS_CLIPCHILDREN: group boxes leave their inside to the form
  DWORD exStyle = form.alwaysOnTop ? WS_EX_TOPMOST : 0;
  switch (form.border) {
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
  // The main window keeps its system menu so that Minimize and "&About..."
  // can be reached; its Close command is removed.
  if (form.borderIcons.systemMenu || main) style |= WS_SYSMENU;
  if (form.borderIcons.minimize) style |= WS_MINIMIZEBOX;
  RECT r{0, 0, form.clientWidth, form.clientHeight};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  peer->hwnd = CreateWindowExA(exStyle, main ? kMainWindowClass : kFormClass, form.caption.c_str(),
                               style, x, y, w, h, nullptr, nullptr, instance_, nullptr);
  // The map entry is added only after CreateWindowExA returns. Messages sent during creation find
  // no peer, and FormProc hands them to DefWindowProcA.
  formByHwnd_[peer->hwnd] = peer.get();
  // Controls are made in model order, which fixes each one's index and so its id, kFirstControlId
  // plus the index.
  for (ui::Control* c : form.controls) CreateControl(*peer, *c);
  // Tooltips: the short part of each hint, where the control shows hints.
  HWND tips = nullptr;
  // A form gets one tooltip window, made only when its first control qualifies. TTF_SUBCLASS lets
  // the tooltip watch the mouse over the control itself, and TTF_IDISHWND makes uId the control's
  // handle.
  for (ControlPeer& c : peer->controls) {
    const std::string tip = ui::SplitHint(c.control->hint).tooltip;
    if (!c.control->showHint || tip.empty() || c.hwnd == nullptr) continue;
    if (tips == nullptr) {
      tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                             0, 0, peer->hwnd, nullptr, instance_, nullptr);
    }
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = peer->hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(c.hwnd);
    ti.lpszText = const_cast<char*>(tip.c_str());
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // Each of the three keyboards gets a child window, created without WS_VISIBLE. Its TKeyboard
  // pointer goes into GWLP_USERDATA for KeyboardProc. The empty look string can never match the
  // fingerprint SyncForm builds, so the first Sync always places and shows the keyboard.
  if (auto* kw = dynamic_cast<TForm8*>(&form)) {
    for (TKeyboard* kb : {static_cast<TKeyboard*>(&kw->Keyboard1),
                          static_cast<TKeyboard*>(&kw->AliKKeyboard1),
                          static_cast<TKeyboard*>(&kw->UniCodeKeyboard1)}) {
      const Rect b = kb->Bounds();
      HWND k = CreateWindowExA(0, kKeyboardClass, "", WS_CHILD, b.left, b.top, b.width, b.height,
                               peer->hwnd, nullptr, instance_, nullptr);
      SetWindowLongPtrA(k, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(kb));
      peer->keyboards.emplace_back(kb, k);
      peer->keyboardLook.emplace_back();
    }
  }
  if (main) CreateMainExtras(*peer);
  forms_.push_back(std::move(peer));
}

// Turns a control's bounds into form-client coordinates by adding every container's offset. A
// control at (5,5) in a panel at (10,20), inside a group at (100,0), lands at (115,25). Every
// control window is a direct child of the form, so model nesting is flattened here.
Rect Backend::ScreenBounds(const ui::Control& c) const {
  Rect b = c.bounds;
  for (const ui::Control* p = c.container; p != nullptr; p = p->container) {
    b.left += p->bounds.left;
    b.top += p->bounds.top;
  }
  return b;
}

// The first matching branch decides the window type, and a control matching none keeps a null
// handle, which SyncControl then skips. Windows are made without WS_VISIBLE, apart from the radio
// buttons, and SyncControl shows them. The make lambda keeps width and height at least 1.
void Backend::CreateControl(FormPeer& peer, ui::Control& control) {
  ControlPeer c;
  c.control = &control;
  const Rect b = ScreenBounds(control);
  const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstControlId + peer.controls.size()));
  const auto make = [&](const char* cls, const std::string& text, DWORD style, DWORD ex = 0) {
    return CreateWindowExA(ex, cls, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, b.left, b.top,
                           std::max(b.width, 1), std::max(b.height, 1), peer.hwnd, id, instance_,
                           nullptr);
  };
  if (dynamic_cast<ui::GlyphEditorControl*>(&control)) {
    c.hwnd = make(kEditorClass, "", WS_TABSTOP);
  } else if (auto* button = dynamic_cast<ui::Button*>(&control)) {
    // Shape buttons and buttons with a picture draw themselves.
    const bool own = dynamic_cast<ui::ShapeButton*>(button) || !button->picture.empty();
    c.hwnd = make("BUTTON", button->caption,
                  WS_TABSTOP | (own ? BS_OWNERDRAW
                                    : button->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    // The region clips the window to the arrow's outline, so clicks on the overlapping corners go
    // to the neighbouring button.
    if (auto* shape = dynamic_cast<ui::ShapeButton*>(button);
        shape && shape->shape != ui::ShapeKind::Rectangle) {
      // Arrow buttons overlap by design: each window takes only its arrow.
      POINT pts[7];
      ArrowPoints(shape->shape, b.width, b.height, pts);
      SetWindowRgn(c.hwnd, CreatePolygonRgn(pts, 7, WINDING), FALSE);
    } else if (shape) {
      // Rectangular shape buttons are raised in the z-order so the arrow windows around them
      // cannot cover them.
      SetWindowPos(c.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // above the arrows
    }
  } else if (auto* label = dynamic_cast<ui::Label*>(&control)) {
    c.hwnd = make("STATIC", label->caption, label->rightAligned ? SS_RIGHT : SS_LEFT);
  } else if (auto* link = dynamic_cast<ui::LinkLabel*>(&control)) {
    c.hwnd = make("STATIC", link->caption, SS_NOTIFY);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
    // For a CBS_DROPDOWN combo box the height of 200 is the height of the drop-down list, so
    // SyncControl never resizes combo boxes.
    c.hwnd = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                             b.left, b.top, b.width, 200, peer.hwnd, id, instance_, nullptr);
    (void)combo;
  } else if (auto* group = dynamic_cast<ui::RadioGroup*>(&control)) {
    // Lays the items out in a grid inside the group box. With 5 items in 2 columns: rows = 3;
    // width 208 gives cw = 100; height 74 gives rh = max(60/3, 14) = 20. Item 3 is then at column
    // 1, row 1, at (left+104, top+32), sized 98 by 18.
    c.hwnd = make("BUTTON", group->caption, BS_GROUPBOX);
    const int columns = std::max(group->columns, 1);
    const int rows = (static_cast<int>(group->items.size()) + columns - 1) / columns;
    const int cw = (b.width - 8) / columns;
    const int rh = std::max((b.height - 14) / std::max(rows, 1), 14);
    for (std::size_t i = 0; i < group->items.size(); ++i) {
      const int col = static_cast<int>(i) % columns;
      const int row = static_cast<int>(i) / columns;
      // Only the first radio carries WS_GROUP and WS_TABSTOP, so Tab stops once at the group and
      // the arrow keys move between its radios.
      HWND radio = CreateWindowExA(
          0, "BUTTON", group->items[i].c_str(),
          WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
          b.left + 4 + col * cw, b.top + 12 + row * rh, cw - 2, std::min(rh, 18), peer.hwnd,
          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstControlId + 500 + peer.controls.size() * 8 + i)),
          instance_, nullptr);
      c.radios.push_back(radio);
    }
  } else if (auto* list = dynamic_cast<ui::ListBox*>(&control)) {
    c.hwnd = make("LISTBOX", "",
                  WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | WS_BORDER |
                      (list->ownerDrawFixed ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0));
    // The fixed row height a LBS_OWNERDRAWFIXED list box uses when it draws rows through
    // WM_DRAWITEM.
    SendMessageA(c.hwnd, LB_SETITEMHEIGHT, 0, list->itemHeight);
  } else if (dynamic_cast<ui::Memo*>(&control)) {
    c.hwnd = make("EDIT", "", ES_MULTILINE | ES_READONLY | ES_RIGHT | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE);
  } else if (auto* edit = dynamic_cast<ui::PlainEdit*>(&control)) {
    c.hwnd = make("EDIT", edit->text, ES_AUTOHSCROLL | (edit->readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE);
  } else if (auto* image = dynamic_cast<ui::Image*>(&control)) {
    c.hwnd = make(kPictureClass, image->picture, 0);
  } else if (dynamic_cast<ui::Bevel*>(&control) || dynamic_cast<ui::Panel*>(&control)) {
    c.hwnd = make("STATIC", "", SS_ETCHEDFRAME);
  } else if (dynamic_cast<ui::ColorCombo*>(&control)) {
    c.hwnd = make("BUTTON", "", WS_TABSTOP | BS_OWNERDRAW);
  }
  // The map holds the form peer and the control's index rather than a pointer, because
  // peer.controls grows and would leave pointers into it dangling. The index is size() before
  // push_back, which is the slot the control is about to take.
  if (c.hwnd != nullptr) controlByHwnd_[c.hwnd] = {&peer, peer.controls.size()};
  // Every radio maps to its group's peer, so OnCommand finds the group from whichever radio was
  // clicked.
  for (HWND r : c.radios) controlByHwnd_[r] = {&peer, peer.controls.size()};
  peer.controls.push_back(std::move(c));
}

// Builds the menu recursively, with submenus as popup menus. Main and tray menus share menuItems_,
// so each leaf id is unique across both, and the ids come from the map's growing size.
HMENU Backend::BuildMenu(const std::vector<std::unique_ptr<ui::MenuItem>>& items, bool popup) {
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  for (const auto& item : items) {
    if (item->IsSeparator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(item->Items(), true)),
                  item->Caption().c_str());
    } else {
      const UINT id = kFirstMenuId + static_cast<UINT>(menuItems_.size());
      menuItems_[id] = item.get();
      AppendMenuA(menu, MF_STRING, id, MenuText(*item).c_str());
      if (item->ImageIndex() >= 0) {
        // The picture is drawn from the image list when the menu shows.
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_BITMAP;
        // HBMMENU_CALLBACK makes the system send WM_MEASUREITEM and WM_DRAWITEM with ODT_MENU,
        // which FormProc answers from the image list.
        mii.hbmpItem = HBMMENU_CALLBACK;
        SetMenuItemInfoA(menu, id, FALSE, &mii);
      }
    }
  }
  return menu;
}

void Backend::CreateMainExtras(FormPeer& peer) {
  auto& main = static_cast<TForm1&>(*peer.form);
  // The toolbar images come from the TOOLSTRIP bitmap resource: 16 pixels wide each, with magenta
  // as the transparent colour.
  images_ = ImageList_LoadImageA(instance_, "TOOLSTRIP", 16, 0, RGB(255, 0, 255), IMAGE_BITMAP,
                                 LR_CREATEDIBSECTION);
  mainMenu_ = BuildMenu(main.TntMainMenu1.titles, false);
  SetMenu(peer.hwnd, mainMenu_);
  trayMenu_ = BuildMenu(main.TntPopupMenu1.items, true);

  // The menu bar takes room: keep the client area the design's size.
  RECT r{0, 0, main.clientWidth, main.clientHeight};
  // TRUE counts the menu bar set just before, so the window grows by its height and the client
  // area stays the design's size.
  AdjustWindowRectEx(&r, GetWindowLongA(peer.hwnd, GWL_STYLE), TRUE,
                     GetWindowLongA(peer.hwnd, GWL_EXSTYLE));
  SetWindowPos(peer.hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, r.right - r.left,
               r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);

  toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                 CCS_NORESIZE,
                             0, 0, main.ToolBar1.bounds.width, main.ToolBar1.bounds.height,
                             peer.hwnd, nullptr, instance_, nullptr);
  SendMessageA(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
  std::vector<TBBUTTON> buttons;
  for (ui::ToolButton& b : main.ToolBar1.buttons) {
    TBBUTTON tb{};
    const UINT id = kFirstToolId + static_cast<UINT>(toolButtons_.size());
    toolButtons_[id] = &b;
    tb.idCommand = static_cast<int>(id);
    tb.fsState = TBSTATE_ENABLED;
    if (b.separator) {
      tb.fsStyle = BTNS_SEP;
      // For a separator, iBitmap holds its width in pixels rather than an image index.
      tb.iBitmap = b.width;
    } else {
      tb.fsStyle = BTNS_BUTTON;
      tb.iBitmap = b.imageIndex;
    }
    buttons.push_back(tb);
  }
  SendMessageA(toolbar_, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));

  statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, peer.hwnd,
                               nullptr, instance_, nullptr);
  // SB_SETPARTS takes each part's right edge, so the widths add up. Panels 150 and 200 wide give
  // {150, 350}.
  int parts[2] = {main.TntStatusBar1.panels[0].width,
                  main.TntStatusBar1.panels[0].width + main.TntStatusBar1.panels[1].width};
  SendMessageA(statusBar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  // A separate tooltip for the status bar. Its text starts empty, and SyncMenus fills it from the
  // status bar's hint. The 400-pixel maximum width lets long hints wrap onto several lines.
  statusTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               0, 0, 0, 0, peer.hwnd, nullptr, instance_, nullptr);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
  ti.hwnd = peer.hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(statusBar_);
  ti.lpszText = const_cast<char*>("");
  SendMessageA(statusTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageA(statusTip_, TTM_SETMAXTIPWIDTH, 0, 400);
  // The cached panel texts start with a value the model's panel texts are not expected to hold, so
  // the first SyncMenus sends both.
  panelTexts_.assign(2, u"\x01");
}

// Walks up the parent chain, so a message addressed to any control resolves to its form. Run
// relies on this for key previews.
Backend::FormPeer* Backend::PeerOf(HWND hwnd) {
  while (hwnd != nullptr) {
    const auto it = formByHwnd_.find(hwnd);
    if (it != formByHwnd_.end()) return it->second;
    hwnd = GetParent(hwnd);
  }
  return nullptr;
}

// A handle with no entry of its own is tried one level up, which finds the combo box that owns the
// edit child.
Backend::ControlPeer* Backend::ControlOf(HWND hwnd) {
  const auto it = controlByHwnd_.find(hwnd);
  if (it == controlByHwnd_.end()) {
    // The edit box inside a combo box.
    const auto parent = controlByHwnd_.find(GetParent(hwnd));
    if (parent == controlByHwnd_.end()) return nullptr;
    return &parent->second.first->controls[parent->second.second];
  }
  return &it->second.first->controls[it->second.second];
}

void Backend::Sync() {
  for (auto& peer : forms_) SyncForm(*peer);
  SyncMenus();
}

// Pushes one form's changes in this order: controls, keyboards, enabled state, caption, show
// state, foreground and focus.
void Backend::SyncForm(FormPeer& peer) {
  ui::Form& f = *peer.form;
  for (ControlPeer& c : peer.controls) SyncControl(peer, c);
  for (std::size_t i = 0; i < peer.keyboards.size(); ++i) {
    auto [kb, hwnd] = peer.keyboards[i];
    const Rect b = kb->Bounds();
    // A fingerprint of the keyboard's bounds, its visibility and every key's caption, enabled and
    // visible flags, such as "10,20,300,120v" followed by the keys. The window is moved, shown and
    // repainted only when the fingerprint changes.
    std::string look = std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                       std::to_string(b.width) + "," + std::to_string(b.height) + (kb->Visible ? "v" : "h");
    kb->ForEachKey([&](KeyButton& k) { look += k.caption + (k.enabled ? "1" : "0") + (k.visible ? "1" : "0"); });
    if (look != peer.keyboardLook[i]) {
      peer.keyboardLook[i] = look;
      SetWindowPos(hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
      ShowWindow(hwnd, kb->Visible ? SW_SHOWNA : SW_HIDE);
      InvalidateRect(hwnd, nullptr, TRUE);
    }
  }
  if (f.enabled != peer.enabled) {
    peer.enabled = f.enabled;
    EnableWindow(peer.hwnd, f.enabled);
  }
  if (f.caption != peer.caption) {
    peer.caption = f.caption;
    SetWindowTextA(peer.hwnd, f.caption.c_str());
  }
  const bool visibleChanged = f.Visible() != peer.visible;
  const bool stateChanged = f.windowState != peer.state;
  if (visibleChanged || stateChanged) {
    peer.visible = f.Visible();
    peer.state = f.windowState;
    if (!f.Visible()) {
      ShowWindow(peer.hwnd, SW_HIDE);
    } else if (f.windowState == ui::WindowState::Minimized) {
      // A minimized form is shown minimized without taking activation from the window the user is
      // in.
      ShowWindow(peer.hwnd, SW_SHOWMINNOACTIVE);
    } else {
      ShowWindow(peer.hwnd, IsIconic(peer.hwnd) ? SW_RESTORE : SW_SHOW);
    }
  }
  // The form is pulled forward only in the Sync that shows or restores it. Otherwise the outer
  // test may pass on each Sync while another window is in front, and the user's choice of
  // foreground window is left alone.
  if (f.Visible() && f.InFront() && (visibleChanged || stateChanged || GetForegroundWindow() != peer.hwnd) &&
      f.windowState == ui::WindowState::Normal && f.enabled) {
    if (visibleChanged || stateChanged) {
      SetForegroundWindow(peer.hwnd);
      BringWindowToTop(peer.hwnd);
    }
  }
  // The model moved the focus (a layout choice, a window shown): follow it.
  if (f.focused != peer.lastFocus) {
    peer.lastFocus = f.focused;
    for (ControlPeer& c : peer.controls) {
      if (c.control == f.focused && c.hwnd != nullptr && f.Visible()) SetFocus(c.hwnd);
    }
  }
}

// The control counts as shown only if it and every container are visible. Month calendars and
// Unicode edits are always kept hidden here. Fonts are resent whenever the model's font differs
// from the one cached.
void Backend::SyncControl(FormPeer& peer, ControlPeer& c) {
  ui::Control& m = *c.control;
  if (c.hwnd == nullptr) return;
  bool shown = m.visible;
  for (const ui::Control* p = m.container; p != nullptr; p = p->container) shown = shown && p->visible;
  if (dynamic_cast<ui::MonthCalendar*>(&m) || dynamic_cast<ui::UnicodeEdit*>(&m)) shown = false;
  if (!c.fontSet || !(c.font == m.GetFont())) {
    c.font = m.GetFont();
    c.fontSet = true;
    SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.font)), TRUE);
    for (HWND r : c.radios) SendMessageA(r, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.font)), TRUE);
    InvalidateRect(c.hwnd, nullptr, TRUE);
  }
  Rect b = ScreenBounds(m);
  if (auto* label = dynamic_cast<ui::Label*>(&m)) {
    // Labels and links whose width or height is zero or less are sized to their caption in the
    // font just set.
    b.width = SizeOrText(c.hwnd, label->caption, b.width, false);
    b.height = SizeOrText(c.hwnd, label->caption, b.height, true);
  } else if (auto* link = dynamic_cast<ui::LinkLabel*>(&m)) {
    b.width = SizeOrText(c.hwnd, link->caption, b.width, false);
    b.height = SizeOrText(c.hwnd, link->caption, b.height, true);
  }
  // Combo boxes and radio groups keep the geometry set at creation: the combo box's window height
  // is its list's height, and the radios were laid out once inside the group.
  if (!(b == c.bounds) && !dynamic_cast<ui::ComboBox*>(&m) && !dynamic_cast<ui::RadioGroup*>(&m)) {
    c.bounds = b;
    SetWindowPos(c.hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // An index of -2 forces the show state out even when visibility seems unchanged. Every path
  // below that completes sets index to something else.
  if (shown != c.visible || c.index == -2) {
    c.visible = shown;
    ShowWindow(c.hwnd, shown ? SW_SHOWNA : SW_HIDE);
    for (HWND r : c.radios) ShowWindow(r, shown ? SW_SHOWNA : SW_HIDE);
  }
  if (m.enabled != c.enabled) {
    c.enabled = m.enabled;
    EnableWindow(c.hwnd, m.enabled);
  }
  std::string text;
  int index = -1;
  std::vector<std::string> items;
  // For the glyph editor only a fingerprint of text and selection is kept, and a change just
  // repaints, because EditorProc draws the text itself.
  if (auto* e = dynamic_cast<ui::GlyphEditorControl*>(&m)) {
    const ByteEdit& edit = e->Edit();
    text = edit.Text() + "|" + std::to_string(edit.SelStart()) + "|" + std::to_string(edit.SelLength());
    if (text != c.text) {
      c.text = text;
      InvalidateRect(c.hwnd, nullptr, TRUE);
    }
    c.index = 0;
    return;
  }
  if (auto* b2 = dynamic_cast<ui::Button*>(&m)) text = b2->caption;
  if (auto* l = dynamic_cast<ui::Label*>(&m)) text = l->caption;
  // A visited link gets a marker appended, so the cached text changes and the control repaints in
  // WM_CTLCOLORSTATIC's visited colour. The marker is stripped again before the text is shown.
  if (auto* l = dynamic_cast<ui::LinkLabel*>(&m)) text = l->caption + (l->visited ? "\x01" : "");
  if (auto* e = dynamic_cast<ui::PlainEdit*>(&m)) text = e->text;
  if (auto* memo = dynamic_cast<ui::Memo*>(&m)) {
    // Lines are joined with CRLF, which a multiline edit control needs to break lines.
    for (const std::string& line : memo->lines) text += (text.empty() ? "" : "\r\n") + line;
  }
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&m)) {
    items = combo->items;
    text = combo->Text();
    index = combo->ItemIndex();
    if (items != c.items) {
      c.items = items;
      SendMessageA(c.hwnd, CB_RESETCONTENT, 0, 0);
      for (const std::string& s : items) SendMessageA(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
      // Reloading the items clears the combo box's text, so the cached text is set to a value
      // unlikely to match, which makes the text below be written again.
      c.text = "\x01";
    }
    if (text != c.text) {
      c.text = text;
      char current[256];
      // Reads at most 255 characters. The text is set only when the window shows something else,
      // so typing that OnCommand already mirrored is not written back.
      GetWindowTextA(c.hwnd, current, sizeof current);
      if (text != current) {
        // The list selection is set before the text, so the model's text is what the field finally
        // shows.
        if (index >= 0) SendMessageA(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SetWindowTextA(c.hwnd, text.c_str());
      }
    }
    c.index = index;
    return;
  }
  if (auto* group = dynamic_cast<ui::RadioGroup*>(&m)) {
    if (group->ItemIndex() != c.index) {
      c.index = group->ItemIndex();
      for (std::size_t i = 0; i < c.radios.size(); ++i) {
        SendMessageA(c.radios[i], BM_SETCHECK, static_cast<int>(i) == c.index ? BST_CHECKED : BST_UNCHECKED, 0);
      }
    }
    return;
  }
  if (auto* list = dynamic_cast<ui::ListBox*>(&m)) {
    if (list->items != c.items) {
      c.items = list->items;
      SendMessageA(c.hwnd, LB_RESETCONTENT, 0, 0);
      for (const std::string& s : list->items) SendMessageA(c.hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
      // -3 never equals a model index, including -1 for no selection, so the selection is sent
      // again after the list is reloaded.
      c.index = -3;
    }
    if (list->itemIndex != c.index) {
      c.index = list->itemIndex;
      SendMessageA(c.hwnd, LB_SETCURSEL, static_cast<WPARAM>(list->itemIndex), 0);
    }
    return;
  }
  if (auto* colour = dynamic_cast<ui::ColorCombo*>(&m)) {
    // The colour value is cached as text only to notice changes. The button is repainted and is
    // never given window text.
    text = std::to_string(colour->Color());
    if (text != c.text) InvalidateRect(c.hwnd, nullptr, TRUE);
  }
  if (text != c.text) {
    c.text = text;
    if (!dynamic_cast<ui::ColorCombo*>(&m) && !dynamic_cast<ui::Image*>(&m)) {
      std::string shownText = text;
      if (!shownText.empty() && shownText.back() == '\x01') shownText.pop_back();
      SetWindowTextA(c.hwnd, shownText.c_str());
    }
    InvalidateRect(c.hwnd, nullptr, TRUE);
  }
  // Plain controls end with index 0, which clears the -2 that forces the show state.
  c.index = 0;
  (void)peer;
}

// Takes a snapshot of every item's checked and enabled flags, at id*2 and id*2+1. Menus and
// toolbar buttons are updated only when the snapshot differs from the previous one. An id found in
// only one of the two menus is just not found in the other.
void Backend::SyncMenus() {
  if (mainMenu_ == nullptr) return;
  std::vector<std::pair<UINT, bool>> state;
  for (const auto& [id, item] : menuItems_) {
    state.emplace_back(id * 2, item->checked);
    state.emplace_back(id * 2 + 1, item->Enabled());
  }
  if (state != menuState_) {
    menuState_ = state;
    for (const auto& [id, item] : menuItems_) {
      for (HMENU m : {mainMenu_, trayMenu_}) {
        CheckMenuItem(m, id, MF_BYCOMMAND | (item->checked ? MF_CHECKED : MF_UNCHECKED));
        EnableMenuItem(m, id, MF_BYCOMMAND | (item->Enabled() ? MF_ENABLED : MF_GRAYED));
      }
    }
    for (const auto& [id, button] : toolButtons_) {
      SendMessageA(toolbar_, TB_ENABLEBUTTON, id, button->Enabled());
    }
  }
  auto& main = *program_.Form1;
  for (std::size_t i = 0; i < 2; ++i) {
    if (main.TntStatusBar1.panels[i].text != panelTexts_[i]) {
      panelTexts_[i] = main.TntStatusBar1.panels[i].text;
      const std::wstring w = Wide(panelTexts_[i]);
      // The panel index goes in wParam with no drawing flags. The text is sent as UTF-16, so panel
      // text does not depend on the code page.
      SendMessageW(statusBar_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(w.c_str()));
    }
  }
  // The tooltip keeps the pointer to statusTipText_'s buffer, a member that outlives this call.
  const std::string tip = ui::SplitHint(main.TntStatusBar1.hint).tooltip;
  if (tip != statusTipText_) {
    statusTipText_ = tip;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = MainWindow();
    ti.uId = reinterpret_cast<UINT_PTR>(statusBar_);
    ti.lpszText = const_cast<char*>(statusTipText_.c_str());
    SendMessageA(statusTip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  SyncSystemMenu();
}

// Rebuilds the main window's whole system menu from the model whenever the model's list changes.
// An entry with command 0 becomes a separator.
void Backend::SyncSystemMenu() {
  auto& main = *program_.Form1;
  if (main.systemMenu == systemMenu_) return;
  systemMenu_ = main.systemMenu;
  HMENU sys = GetSystemMenu(MainWindow(), FALSE);
  while (GetMenuItemCount(sys) > 0) RemoveMenu(sys, 0, MF_BYPOSITION);
  for (const ui::SystemMenuEntry& e : systemMenu_) {
    if (e.command == 0) {
      AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(sys, MF_STRING, e.command, e.caption.c_str());
    }
  }
}

void Backend::OnCommand(FormPeer& peer, WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  // Menus send lParam 0, and the toolbar sends its own handle. Only these two are looked up by
  // command id; everything else is a control notification.
  if (lp == 0 || reinterpret_cast<HWND>(lp) == toolbar_) {
    if (const auto it = menuItems_.find(id); it != menuItems_.end()) {
      Guard([&] { it->second->Click(); });
      return;
    }
    if (const auto it = toolButtons_.find(id); it != toolButtons_.end()) {
      Guard([&] { it->second->Click(); });
      return;
    }
  }
  ControlPeer* c = ControlOf(reinterpret_cast<HWND>(lp));
  if (c == nullptr) return;
  ui::Control& m = *c->control;
  if (auto* button = dynamic_cast<ui::Button*>(&m); button && code == BN_CLICKED) {
    button->Click();
  } else if (auto* group = dynamic_cast<ui::RadioGroup*>(&m); group && code == BN_CLICKED) {
    for (std::size_t i = 0; i < c->radios.size(); ++i) {
      if (c->radios[i] == reinterpret_cast<HWND>(lp)) {
        // The cached index is set before Choose, so the next SyncControl finds the model already
        // equal and sends no BM_SETCHECK.
        c->index = static_cast<int>(i);
        group->Choose(static_cast<int>(i));
      }
    }
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&m)) {
    if (code == CBN_EDITCHANGE) {
      char text[256];
      GetWindowTextA(c->hwnd, text, sizeof text);
      // The cache takes the window's text before the model hears it, so SyncControl does not write
      // the same text back and move the caret.
      c->text = text;
      combo->TypeText(text);
    } else if (code == CBN_SELCHANGE) {
      const int i = static_cast<int>(SendMessageA(c->hwnd, CB_GETCURSEL, 0, 0));
      if (i >= 0) {
        c->text = combo->items[static_cast<std::size_t>(i)];
        combo->ChooseItem(i);
      }
    }
  } else if (auto* list = dynamic_cast<ui::ListBox*>(&m)) {
    const int i = static_cast<int>(SendMessageA(c->hwnd, LB_GETCURSEL, 0, 0));
    if (code == LBN_SELCHANGE && i >= 0) {
      c->index = i;
      list->Select(i);
    } else if (code == LBN_DBLCLK && i >= 0) {
      c->index = i;
      list->DoubleClick(i);
    }
  } else if (auto* link = dynamic_cast<ui::LinkLabel*>(&m); link && code == STN_CLICKED) {
    link->Click();
  } else if (auto* colour = dynamic_cast<ui::ColorCombo*>(&m); colour && code == BN_CLICKED) {
    // Static, so custom colours survive between dialogs for the life of the process.
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = peer.hwnd;
    cc.rgbResult = colour->Color();
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;  // without its custom-colour part
    // ChooseColorA returns zero on Cancel, and the colour stays as it was.
    if (ChooseColorA(&cc)) colour->Choose(cc.rgbResult);
  }
}

// The menu opens at the cursor, owned by the main window. The empty message posted afterwards
// gives that window one more message to process once the menu has closed.
void Backend::ShowTrayMenu() {
  HWND main = MainWindow();
  // A tray menu only closes on an outside click when its window is in front.
  SetForegroundWindow(main);
  POINT pt;
  GetCursorPos(&pt);
  TrackPopupMenu(trayMenu_, TPM_RIGHTBUTTON, pt.x, pt.y, 0, main, nullptr);
  PostMessageA(main, WM_NULL, 0, 0);
}

LRESULT Backend::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  FormPeer* peer = PeerOf(hwnd);
  // Messages for a window not yet in formByHwnd_, such as those sent during its creation, get
  // default handling.
  if (peer == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  ui::Form& f = *peer->form;
  auto* main = dynamic_cast<TForm1*>(&f);
  if (msg == showMessage_ && main) {  // a second copy was started
    Guard([&] { main->Show1Execute(); });
    return 0;
  }
  if (msg == taskbarCreated_) {
    tray_.Readd();
    return 0;
  }
  switch (msg) {
    case WM_COMMAND:
      OnCommand(*peer, wp, lp);
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
        if (const auto it = toolButtons_.find(static_cast<UINT>(hdr->idFrom)); it != toolButtons_.end()) {
          // Static, because the tooltip reads the text after this handler returns. An action's
          // hint wins over the button's own. An empty tooltip falls back to the action's caption.
          static std::string tip;
          tip = ui::SplitHint(it->second->action ? it->second->action->hint : it->second->hint).tooltip;
          if (tip.empty() && it->second->action) tip = it->second->action->caption;
          info->lpszText = const_cast<char*>(tip.c_str());
        }
      } else if (hdr->code == TBN_HOTITEMCHANGE) {
        auto* hot = reinterpret_cast<NMTBHOTITEM*>(lp);
        if (const auto it = toolButtons_.find(static_cast<UINT>(hot->idNew)); it != toolButtons_.end()) {
          // A toolbar button under the mouse shows its full hint in the program's hint display.
          program_.app.ShowHint(it->second->action ? it->second->action->hint : it->second->hint);
        }
      }
      return 0;
    }
    case WM_MENUSELECT: {
      if (const auto it = menuItems_.find(LOWORD(wp)); it != menuItems_.end()) {
        program_.app.ShowHint(it->second->Hint());
      }
      // Breaks rather than returns, so the menu's default handling still runs after the hint is
      // shown.
      break;
    }
    case WM_SYSCOMMAND:
      if (main) {
        // On the main window SC_CLOSE is swallowed, and every other command runs its default
        // first. The model then hears each command: minimize and restore are mapped to its own
        // constants, and any other value is passed as it is.
        const LRESULT r = (wp & 0xFFF0) == SC_CLOSE ? 0 : DefWindowProcA(hwnd, msg, wp, lp);
        Guard([&] { main->SysCommand(static_cast<unsigned>(wp & 0xFFF0) == SC_MINIMIZE
                                         ? ui::SC_MINIMIZE_CMD
                                         : (wp & 0xFFF0) == SC_RESTORE ? ui::SC_RESTORE_CMD
                                                                       : static_cast<unsigned>(wp)); });
        return r;
      }
      // Other forms only track minimize and restore in the model before the default handling acts.
      if ((wp & 0xFFF0) == SC_MINIMIZE) f.windowState = ui::WindowState::Minimized;
      if ((wp & 0xFFF0) == SC_RESTORE) f.windowState = ui::WindowState::Normal;
      break;
    case WM_CLOSE:
      // The window is not destroyed here. The model's CloseBox decides what closing means.
      Guard([&] { f.CloseBox(); });
      return 0;
    case WM_ACTIVATE:
      // On activation, focus goes back to the model's focused control. Returning 0 keeps the
      // default handling from putting focus on the form itself.
      if (LOWORD(wp) != WA_INACTIVE) {
        for (ControlPeer& c : peer->controls) {
          if (c.control == f.focused && c.hwnd) SetFocus(c.hwnd);
        }
        return 0;
      }
      break;
    case WM_HOTKEY:
      if (main) Guard([&] { main->HotKeyPressed(static_cast<int>(wp)); });
      return 0;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
      if (main) {
        // The default handling repaints the title bar over the extra caption button, so the button
        // is drawn again after it.
        const LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
        PaintCaptionButton(hwnd, captionPressed_);
        return r;
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (main && OnCaptionButton(hwnd, lp)) {
        captionPressed_ = true;
        PaintCaptionButton(hwnd, true);
        // Handling the press keeps the default handling from starting a window drag.
        return 0;  // not a move of the window
      }
      break;
    case WM_NCLBUTTONUP:
      if (main && captionPressed_) {
        captionPressed_ = false;
        PaintCaptionButton(hwnd, false);
        // The click counts only if the release is still over the button. Either way the pressed
        // look is cleared.
        if (OnCaptionButton(hwnd, lp)) Guard([&] { main->CaptionButtonLeftClick(); });
        return 0;
      }
      break;
    case WM_NCRBUTTONUP:
      if (main && OnCaptionButton(hwnd, lp)) {
        main->CaptionButtonRightClick();
        RECT w;
        GetWindowRect(hwnd, &w);
        const RECT r = CaptionButtonRect(hwnd);
        SetForegroundWindow(hwnd);
        // The caption-button rectangle is relative to the window, so the window's screen origin is
        // added to open the tray menu just below the button.
        TrackPopupMenu(trayMenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, w.left + r.left,
                       w.top + r.bottom, 0, hwnd, nullptr);
        return 0;
      }
      break;
    case WM_TRAY_NOTIFY:
      // lParam carries the mouse message that happened on the tray icon.
      if (main && lp == WM_LBUTTONUP) Guard([&] { main->TrayLeftClick(); });
      if (main && lp == WM_RBUTTONUP) {
        main->TrayRightClick();
        ShowTrayMenu();
      }
      return 0;
    case WM_SIZE:
      // A status bar lays itself out along its parent's bottom edge when it receives WM_SIZE.
      if (statusBar_ && main) SendMessageA(statusBar_, WM_SIZE, 0, 0);
      break;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      const bool skin = program_.Form1 && program_.Form1->suiSkinEngine1.Active() && f.skinned;
      // Returning 1 tells the system the background is erased.
      FillRect(reinterpret_cast<HDC>(wp), &r, skin ? skinBrush_ : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wp);
      const bool skin = program_.Form1 && program_.Form1->suiSkinEngine1.Active() && f.skinned;
      if (ControlPeer* c = ControlOf(reinterpret_cast<HWND>(lp))) {
        if (auto* link = dynamic_cast<ui::LinkLabel*>(c->control)) {
          SetTextColor(dc, link->visited ? RGB(0x80, 0, 0x80) : GetSysColor(COLOR_HIGHLIGHT));
        }
        // Read-only edits send WM_CTLCOLORSTATIC, so plain edits and memos are painted white here
        // explicitly. Other static controls and buttons take a transparent text background over
        // the form's own brush.
        if (dynamic_cast<ui::PlainEdit*>(c->control) || dynamic_cast<ui::Memo*>(c->control)) {
          SetBkColor(dc, RGB(255, 255, 255));
          return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
      }
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(skin ? skinBrush_ : GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mi->CtlType == ODT_MENU) {
        // The size of the image slot beside a menu item that uses HBMMENU_CALLBACK.
        mi->itemWidth = 16;
        mi->itemHeight = 16;
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (di->CtlType == ODT_MENU) {
        if (const auto it = menuItems_.find(di->itemID); it != menuItems_.end() && images_) {
          ImageList_Draw(static_cast<HIMAGELIST>(images_), it->second->ImageIndex(), di->hDC,
                         di->rcItem.left, di->rcItem.top, ILD_TRANSPARENT);
        }
        // Menu items are always reported as drawn, even when no image list was loaded.
        return TRUE;
      }
      ControlPeer* c = ControlOf(di->hwndItem);
      if (c == nullptr) break;
      if (auto* colour = dynamic_cast<ui::ColorCombo*>(c->control)) {
        DrawFrameControl(di->hDC, &di->rcItem, DFC_BUTTON, DFCS_BUTTONPUSH);
        RECT swatch = di->rcItem;
        InflateRect(&swatch, -4, -4);
        // The swatch is the button face inset by 4 pixels on each side, filled with the model's
        // colour.
        HBRUSH b = CreateSolidBrush(colour->Color());
        FillRect(di->hDC, &swatch, b);
        DeleteObject(b);
        return TRUE;
      }
      if (auto* button = dynamic_cast<ui::Button*>(c->control)) {
        DrawButton(*di, *button);
        return TRUE;
      }
      if (auto* list = dynamic_cast<ui::ListBox*>(c->control)) {
        // Rows right-aligned with a 4-pixel margin, at the top of the cell.
        const bool selected = (di->itemState & ODS_SELECTED) != 0;
        FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        if (di->itemID < list->items.size()) {
          const std::wstring w = Latin1(list->items[di->itemID]);
          HGDIOBJ old = SelectObject(di->hDC, FontFor(list->GetFont()));
          SIZE size{};
          GetTextExtentPoint32W(di->hDC, w.c_str(), static_cast<int>(w.size()), &size);
          const Rect cell{di->rcItem.left, di->rcItem.top, di->rcItem.right - di->rcItem.left,
                          di->rcItem.bottom - di->rcItem.top};
          const TPListBox::Origin o = TPListBox::ItemTextOrigin(cell, size.cx);
          SetBkMode(di->hDC, TRANSPARENT);
          SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
          ExtTextOutW(di->hDC, o.x, o.y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
          SelectObject(di->hDC, old);
        }
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Paints own-drawn buttons. Arrow shapes get a filled polygon inside the arrow-shaped window
// region, and everything else a standard push-button frame. Caption, picture and focus rectangle
// go on top.
void Backend::DrawButton(const DRAWITEMSTRUCT& di, const ui::Button& button) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  const bool pressed = (di.itemState & ODS_SELECTED) != 0;
  const auto* shape = dynamic_cast<const ui::ShapeButton*>(&button);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (shape != nullptr && shape->shape != ui::ShapeKind::Rectangle) {
    // An arrow filling the button, pointing its way.
    POINT pts[7];
    ArrowPoints(shape->shape, r.right - r.left, r.bottom - r.top, pts);
    HBRUSH fill = CreateSolidBrush(pressed ? RGB(0x9C, 0xB8, 0xE0) : RGB(0xC8, 0xDA, 0xF2));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, pts, 7);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(pen);
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(di.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  HGDIOBJ oldFont = SelectObject(dc, FontFor(button.GetFont()));
  RECT text = r;
  // The picture is centred 14 pixels left of the right edge. The caption rectangle loses 20 pixels
  // on the right so the caption stays clear of it. "cancel" draws a red cross, "ok" a green tick,
  // and any other name a green plus.
  if (!button.picture.empty()) {
    // The picture stands right of the caption: a tick, a cross or a plus.
    const int cx = r.right - 14;
    const int cy = (r.top + r.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, 2,
                         button.picture == "cancel" ? RGB(0xC0, 0x30, 0x30) : RGB(0x20, 0x90, 0x30));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (button.picture == "cancel") {
      MoveToEx(dc, cx - 4, cy - 4, nullptr);
      LineTo(dc, cx + 4, cy + 4);
      MoveToEx(dc, cx + 4, cy - 4, nullptr);
      LineTo(dc, cx - 4, cy + 4);
    } else if (button.picture == "ok") {
      MoveToEx(dc, cx - 5, cy, nullptr);
      LineTo(dc, cx - 1, cy + 4);
      LineTo(dc, cx + 5, cy - 5);
    } else {
      MoveToEx(dc, cx - 5, cy, nullptr);
      LineTo(dc, cx + 5, cy);
      MoveToEx(dc, cx, cy - 5, nullptr);
      LineTo(dc, cx, cy + 5);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    text.right -= 20;
  }
  DrawTextA(dc, button.caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (di.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, oldFont);
}

// Measures the text's width up to each of the n+1 caret positions and returns the one nearest x; a
// tie keeps the earlier one. The text is right-aligned 2 pixels from the edge. With a client width
// of 100 and a text 60 wide, x0 is 38; if the prefixes are 0, 10 and 20 wide, a click at 50 is 2
// from position 1 and picks it.
std::size_t Backend::EditorHit(HWND hwnd, ui::GlyphEditorControl& editor, int x) {
  const std::wstring w = Latin1(editor.Edit().Text());
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, FontFor(editor.GetFont()));
  RECT r;
  GetClientRect(hwnd, &r);
  SIZE total{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &total);
  const int x0 = r.right - 2 - total.cx;
  std::size_t best = 0;
  int bestDist = INT_MAX;
  for (std::size_t i = 0; i <= w.size(); ++i) {
    SIZE s{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(i), &s);
    const int d = std::abs(x0 + s.cx - x);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return best;
}

// The text is right-aligned with no scrolling. A text wider than the window starts at a negative
// x, so its end stays in view and its start is cut off.
void Backend::PaintEditor(HWND hwnd, ui::GlyphEditorControl& editor) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  const ByteEdit& e = editor.Edit();
  const std::wstring w = Latin1(e.Text());
  HGDIOBJ old = SelectObject(dc, FontFor(editor.GetFont()));
  SIZE total{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &total);
  // Right-aligned: the text begins at the right end.
  const int x0 = r.right - 2 - total.cx;
  const auto xAt = [&](std::size_t i) {
    SIZE s{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(i), &s);
    return x0 + s.cx;
  };
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, editor.GetFont().color);
  ExtTextOutW(dc, x0, 0, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
  // The selection is shown by inverting it, and only while the editor has the focus.
  if (e.SelLength() > 0 && GetFocus() == hwnd) {
    RECT sel{xAt(e.SelStart()), 0, xAt(e.SelStart() + e.SelLength()), r.bottom};
    InvertRect(dc, &sel);
  }
  if (GetFocus() == hwnd) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The caret is created again on every paint, 2 pixels wide and one line high, because losing
    // the focus destroys it.
    CreateCaret(hwnd, nullptr, 2, tm.tmHeight);
    SetCaretPos(xAt(e.CaretPos()), 0);
    ShowCaret(hwnd);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT Backend::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ControlPeer* c = ControlOf(hwnd);
  auto* editor = c ? dynamic_cast<ui::GlyphEditorControl*>(c->control) : nullptr;
  if (editor == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      PaintEditor(hwnd, *editor);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      editor->KeyDown(static_cast<VirtualKey>(wp), CurrentShift());
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CHAR:
      editor->KeyChar(static_cast<std::uint8_t>(wp));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      // The owner form records the editor as focused, so SyncForm's focus-following agrees with
      // what the user clicked.
      if (editor->Owner()) editor->Owner()->focused = editor;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      SetCapture(hwnd);
      editorAnchor_ = EditorHit(hwnd, *editor, static_cast<short>(LOWORD(lp)));
      // A press collapses the selection to the anchor, the position nearest the click.
      editor->Edit().SetSelStart(editorAnchor_);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd) {
        const std::size_t at = EditorHit(hwnd, *editor, static_cast<short>(LOWORD(lp)));
        // A drag selects between the anchor and the mouse in either direction. An anchor of 5 with
        // the mouse at 2 gives start 2 and length 3.
        editor->Edit().SetSelStart(std::min(at, editorAnchor_));
        editor->Edit().SetSelLength(at > editorAnchor_ ? at - editorAnchor_ : editorAnchor_ - at);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// Draws each visible key as a raised or flat box with its caption centred, in the key's own font
// or else the panel's.
void Backend::PaintKeyboard(HWND hwnd, TKeyboard& kb) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  kb.ForEachKey([&](KeyButton& k) {
    if (!k.visible) return;
    RECT kr{k.bounds.left, k.bounds.top, k.bounds.left + k.bounds.width, k.bounds.top + k.bounds.height};
    if (k.flat) {
      FrameRect(dc, &kr, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(dc, &kr, EDGE_RAISED, BF_RECT);
    }
    const Font& font = k.ownFont ? k.font : kb.PanelFont;
    HGDIOBJ old = SelectObject(dc, FontFor(font));
    SetTextColor(dc, GetSysColor(k.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Glyph captions are drawn as the bytes they are; labels as text.
    const bool glyph = k.ownFont && k.font.name == "Quvex Keys";
    const std::wstring w = glyph ? Latin1(k.caption) : std::wstring(k.caption.begin(), k.caption.end());
    DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &kr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
  });
  EndPaint(hwnd, &ps);
}

LRESULT Backend::KeyboardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* kb = reinterpret_cast<TKeyboard*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (kb == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      PaintKeyboard(hwnd, *kb);
      return 0;
    case WM_LBUTTONUP: {
      const int x = static_cast<short>(LOWORD(lp));
      const int y = static_cast<short>(HIWORD(lp));
      KeyButton* hit = nullptr;
      // Every key is tested, so where keys overlap the last one containing the point wins.
      kb->ForEachKey([&](KeyButton& k) {
        if (x >= k.bounds.left && x < k.bounds.left + k.bounds.width && y >= k.bounds.top &&
            y < k.bounds.top + k.bounds.height) {
          hit = &k;
        }
      });
      if (hit) Guard([&] { hit->Click(); });
      // Repainted after any click, hit or not, since a key's click can change captions and enabled
      // states.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

void Backend::PaintPicture(HWND hwnd, const std::string& picture) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  // "icon" stretches the program icon over the whole control. Every other name gets the gradient
  // picture.
  if (picture == "icon") {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawIconEx(dc, 0, 0, icon_, r.right, r.bottom, 0, nullptr, DI_NORMAL);
  } else {
    // A vertical gradient, the product name and a Kurdish line in our font.
    const bool splash = picture == "splash";
    for (int yy = 0; yy < r.bottom; ++yy) {
      // t runs from 0 toward 255 down the control. With a height of 200, row 100 gives t = 127, so
      // the splash colour is RGB(41, 102, 183) and the other picture's is RGB(183, 132, 41).
      const int t = yy * 255 / std::max<int>(r.bottom, 1);
      HBRUSH b = CreateSolidBrush(splash ? RGB(20 + t / 6, 60 + t / 3, 120 + t / 2)
                                         : RGB(120 + t / 2, 90 + t / 3, 20 + t / 6));
      RECT line{0, yy, r.right, yy + 1};
      FillRect(dc, &line, b);
      DeleteObject(b);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    Font title;
    title.name = "Tahoma";
    title.size = splash ? 40 : 18;
    title.bold = true;
    HGDIOBJ old = SelectObject(dc, FontFor(title));
    // The title is centred in the band from one sixth to one half of the height, and the second
    // line in the band from one half to three quarters.
    RECT tr{0, r.bottom / 6, r.right, r.bottom / 2};
    const std::string name = splash ? ProductTitle() : std::string("Quvex Award");
    DrawTextA(dc, name.c_str(), -1, &tr, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    Font kurdish;
    kurdish.name = "Quvex Display";
    kurdish.size = splash ? 26 : 14;
    SelectObject(dc, FontFor(kurdish));
    // "kurdistan" typed on the Kurdish Latin layout.
    const std::wstring word = Latin1("\xB7\x49\x54\x77\x6A\x6E\xBC\xA8");
    RECT kr{0, r.bottom / 2, r.right, r.bottom * 3 / 4};
    DrawTextW(dc, word.c_str(), static_cast<int>(word.size()), &kr, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT Backend::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ControlPeer* c = ControlOf(hwnd);
  auto* image = c ? dynamic_cast<ui::Image*>(c->control) : nullptr;
  if (image == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      PaintPicture(hwnd, image->picture);
      return 0;
    case WM_LBUTTONUP:
      image->Click();
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// Gives the extra caption button's rectangle relative to the window's top-left corner. With width
// 500, frame 3, SM_CXSIZE 25 and caption height 22: buttons = 75, right = 500-3-75-24+17 = 415, h
// = min(19, 20) = 19, top = 3+(22-19)/2 = 4, so the rectangle is {398, 4, 415, 23}.
RECT Backend::CaptionButtonRect(HWND hwnd) const {
  RECT w;
  GetWindowRect(hwnd, &w);
  const int width = w.right - w.left;
  const int frameX = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
  const int captionH = GetSystemMetrics(SM_CYCAPTION);
  // Left of the window's own caption buttons, 24 pixels from the end of the
  // part of the title bar they leave free.
  const int buttons = 3 * GetSystemMetrics(SM_CXSIZE);
  const int right = width - frameX - buttons - 24 + 17;
  const int h = std::min(19, captionH - 2);
  const int top = frameY + (captionH - h) / 2;
  return {right - 17, top, right, top + h};
}

void Backend::PaintCaptionButton(HWND hwnd, bool pressed) {
  auto& main = *program_.Form1;
  if (!main.BUFormButton1.visible) return;
  // GetWindowDC covers the whole window including the title bar, which is where the button lives.
  HDC dc = GetWindowDC(hwnd);
  RECT r = CaptionButtonRect(hwnd);
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // The 14-pixel icon shifts one pixel right and down while pressed, so the button looks pushed
  // in.
  DrawIconEx(dc, r.left + 1 + (pressed ? 1 : 0), r.top + 2 + (pressed ? 1 : 0), icon_, 14, 14, 0,
             nullptr, DI_NORMAL);
  ReleaseDC(hwnd, dc);
}

bool Backend::OnCaptionButton(HWND hwnd, LPARAM screenPoint) const {
  if (!program_.Form1->BUFormButton1.visible) return false;
  RECT w;
  GetWindowRect(hwnd, &w);
  const RECT r = CaptionButtonRect(hwnd);
  // The screen point in lParam is made window-relative to match CaptionButtonRect. Casting to
  // short keeps negative coordinates on monitors left of or above the primary one.
  const POINT p{static_cast<short>(LOWORD(screenPoint)) - w.left,
                static_cast<short>(HIWORD(screenPoint)) - w.top};
  return PtInRect(&r, p) != FALSE;
}

void Backend::HoverHint(HWND hwnd) {
  // The hint changes only when the mouse enters a different window, not on every move within one.
  if (hwnd == hovered_) return;
  hovered_ = hwnd;
  if (ControlPeer* c = ControlOf(hwnd)) {
    // A control shows its hint when hints are on or when it has hint text.
    if (c->control->showHint || !c->control->hint.empty()) program_.app.ShowHint(c->control->hint);
  }
}

int Backend::Run() {
  MSG msg;
  // The loop ends when the model is terminated or GetMessageA returns 0 on WM_QUIT or -1 on
  // failure.
  while (!program_.app.Terminated() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // Shortcuts and the dialog keys belong to the window, before the control
      // sees the key (and before it turns into a character).
      FormPeer* peer = PeerOf(msg.hwnd);
      // A key the form uses is never translated or dispatched, so it produces no WM_CHAR and the
      // control never sees it.
      if (peer && peer->form->AcceptsInput()) {
        bool used = false;
        Guard([&] { used = peer->form->PreviewKey(static_cast<VirtualKey>(msg.wParam), CurrentShift()); });
        if (used) {
          Sync();
          continue;
        }
      }
    } else if (msg.message == WM_MOUSEMOVE) {
      HoverHint(msg.hwnd);
    }
    // Tab and the arrow keys move between the controls of the secondary
    // windows as in any dialog; the main window's editors take every key.
    if (FormPeer* peer = PeerOf(msg.hwnd); peer && peer->hwnd != MainWindow() &&
                                           IsDialogMessageA(peer->hwnd, &msg)) {
      // Messages consumed by dialog navigation skip TranslateMessage and DispatchMessageA, but
      // still get a Sync.
      Sync();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // Sync is skipped only after paints and mouse moves, which arrive often.
    if (msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) Sync();
  }
  return 0;
}

}  // namespace quvex::win32
