#include "win32/backend.h"

#include "ui/form.h"
#include "ui/shell_components.h"
#include "win32/form_peer.h"
#include "win32/keys.h"

namespace quvex::win32 {
namespace {

constexpr UINT kFirstMenuId = 1000;
constexpr COLORREF kSkinColour = RGB(0xEE, 0xF3, 0xFA);

// The peer of a form window, from its creation parameters; until
// CreateWindowEx returns the peer does not take messages yet.
FormPeer* PeerOfForm(HWND hwnd) {
  auto* form = reinterpret_cast<FormPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  return form != nullptr && form->Hwnd() == hwnd ? form : nullptr;
}

LRESULT CALLBACK FormWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (FormPeer* form = PeerOfForm(hwnd)) return form->Proc(msg, wp, lp);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

std::string MenuText(const ui::MenuItem& item) {
  std::string text = item.Caption();
  if (!item.Shortcut().Empty()) text += "\t" + item.Shortcut().Text();
  return text;
}

}  // namespace

Backend::Backend(HINSTANCE instance, ui::Application& app, HICON icon)
    : instance_(instance), app_(app), icon_(icon) {
  skinBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(kSkinColour));
  showMessage_ = RegisterWindowMessageA(kShowMessageName);
  exitMessage_ = RegisterWindowMessageA(kExitMessageName);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
  RegisterClasses();
}

HIMAGELIST Backend::Images(int dpi) {
  // The strip nearest the scale, ties to the larger: sharp, never stretched.
  const int want = MulDiv(16, dpi, 96);
  const int size = want < 20 ? 16 : want < 28 ? 24 : 32;
  HIMAGELIST& list = images_[size];
  if (list == nullptr) {
    const char* name = size == 16 ? "TOOLSTRIP" : size == 24 ? "TOOLSTRIP24" : "TOOLSTRIP32";
    list = ImageList_LoadImageA(instance_, name, size, 0, RGB(255, 0, 255), IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
  }
  return list;
}

Backend::~Backend() = default;

void Backend::RegisterClasses() {
  for (const char* name : {kFormClass, kMainWindowClass}) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWndProc;
    wc.hInstance = instance_;
    wc.hIcon = icon_;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    const ATOM atom = RegisterClassExA(&wc);
    (name == kFormClass ? formClass_ : mainClass_) = atom;
  }
}

HWND Backend::MainWindow() const {
  return forms_.empty() ? nullptr : forms_.front()->Hwnd();
}

void Backend::CreateWindows() {
  for (ui::Form* f : app_.Forms()) {
    forms_.push_back(std::make_unique<FormPeer>(*this, *f, forms_.empty()));
    forms_.back()->Create();
  }
  Sync();
}

FormPeer* Backend::FormOf(HWND hwnd) const {
  for (; hwnd != nullptr; hwnd = GetParent(hwnd)) {
    const auto atom = static_cast<ATOM>(GetClassLongPtrA(hwnd, GCW_ATOM));
    if (atom != 0 && (atom == formClass_ || atom == mainClass_)) return PeerOfForm(hwnd);
  }
  return nullptr;
}

HBRUSH Backend::Background(const ui::Form& form) const {
  const bool skin = app_.skin != nullptr && app_.skin->Active() && form.skinned;
  return skin ? skinBrush_.get() : GetSysColorBrush(COLOR_BTNFACE);
}

HMENU Backend::MenuOf(const std::vector<std::unique_ptr<ui::MenuItem>>& items, bool popup) {
  if (const auto it = menus_.find(&items); it != menus_.end()) return it->second;
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  const bool root = building_ == nullptr;
  if (root) building_ = menu;
  for (const auto& item : items) {
    if (item->IsSeparator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(MenuOf(item->Items(), true)),
                  item->Caption().c_str());
    } else {
      const UINT id = kFirstMenuId + static_cast<UINT>(menuItems_.size());
      menuItems_[id] = {building_, item.get(), {false, true}};
      AppendMenuA(menu, MF_STRING, id, MenuText(*item).c_str());
      if (item->radioItem) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        mii.fType = MFT_STRING | MFT_RADIOCHECK;
        SetMenuItemInfoA(menu, id, FALSE, &mii);
      }
      if (item->ImageIndex() >= 0) {
        // The picture is drawn from the image list when the menu shows.
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_BITMAP;
        mii.hbmpItem = HBMMENU_CALLBACK;
        SetMenuItemInfoA(menu, id, FALSE, &mii);
      }
    }
  }
  if (root) building_ = nullptr;
  menus_[&items] = menu;
  return menu;
}

HMENU Backend::PopupOf(ui::PopupMenu& menu) {
  return MenuOf(menu.items, true);
}

ui::MenuItem* Backend::MenuItemOf(UINT id) const {
  const auto it = menuItems_.find(id);
  return it == menuItems_.end() ? nullptr : it->second.item;
}

void Backend::TrackPopup(ui::PopupMenu& menu, HWND owner, POINT at) {
  HMENU native = PopupOf(menu);
  SyncMenus();
  // A popup menu only closes on an outside click when its window is in front.
  SetForegroundWindow(owner);
  TrackPopupMenu(native, TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
}

void Backend::HotKeyPressed(int id) {
  app_.HotKeyPressed(id);
  Sync();
}

void Backend::TrayNotify(LPARAM event) {
  ui::TrayIconComponent* tray = app_.trayIcon;
  if (tray == nullptr) return;
  if (event == WM_LBUTTONUP) {
    tray->LeftClick();
  } else if (event == WM_RBUTTONUP) {
    if (ui::PopupMenu* menu = tray->RightClick()) {
      POINT pt;
      GetCursorPos(&pt);
      TrackPopup(*menu, MainWindow(), pt);
    }
  }
  Sync();
}

void Backend::Reopen() {
  if (app_.OnReopen) app_.Guard(app_.OnReopen);
  Sync();
}

void Backend::Sync() {
  // Where the user put the focus (a click, Tab) is where it returns after a
  // message box or a switch to another program.
  if (HWND f = GetFocus(); f != focus_) {
    focus_ = f;
    if (FormPeer* form = FormOf(f)) form->FocusMovedTo(f);
  }
  for (auto& form : forms_) form->Sync();
  SyncMenus();
}

void Backend::SyncMenus() {
  for (auto& [id, native] : menuItems_) {
    const std::pair<bool, bool> state{native.item->checked, native.item->Enabled()};
    if (state == native.shown) continue;
    native.shown = state;
    CheckMenuItem(native.root, id, MF_BYCOMMAND | (state.first ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(native.root, id, MF_BYCOMMAND | (state.second ? MF_ENABLED : MF_GRAYED));
  }
}

int Backend::Run() {
  MSG msg;
  while (!app_.Terminated() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == showMessage_) {  // a second copy was started
      Reopen();
      continue;
    }
    FormPeer* form = FormOf(msg.hwnd);
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // Shortcuts and the dialog keys belong to the window, before the control
      // sees the key (and before it turns into a character).
      if (form != nullptr && form->Model().AcceptsInput()) {
        bool used = false;
        const auto key = static_cast<VirtualKey>(msg.wParam);
        Guard([&] { used = form->Model().PreviewKey(key, CurrentShift()); });
        if (used) {
          Sync();
          continue;
        }
      }
    } else if (msg.message == WM_MOUSEMOVE && form != nullptr) {
      form->Hover(msg.hwnd);
    }
    // Tab and the arrow keys move between the controls where the form wants
    // it, as in any dialog.
    if (form != nullptr && form->Model().tabNavigation && IsDialogMessageA(form->Hwnd(), &msg)) {
      Sync();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) {
      Sync();
    }
  }
  return 0;
}

}  // namespace quvex::win32
