/*
 * Keeps one FormPeer per model form and registers the two window classes whose messages
 * FormWndProc hands to those peers. It builds native menus from the model's item lists, and runs
 * the message loop. After most messages, Sync compares the language epoch and rebuilds every
 * window if it moved. Otherwise it passes a new native focus to its form, syncs each form and then
 * refreshes menu check and enable state only when the command mark moved. When the Kurdish
 * interface's system menu font lacks the letters, menus are owner-drawn: each item carries the
 * address of a DrawnMenuItem that drawn_ owns.
 */
#include "win32/backend.h"

#include "ui/form.h"
#include "ui/shell_components.h"
#include "win32/form_peer.h"
#include "win32/handles.h"
#include "win32/keys.h"

namespace quvex::win32 {
namespace {

// Ids of leaf menu items count up from here by menuItems_' size, and start here again after
// Rebuild clears that map.
constexpr UINT kFirstMenuId = 1000;
// The colour of skinBrush_, which Background returns for skinned forms while the skin is active.
constexpr COLORREF kSkinColour = RGB(0xEE, 0xF3, 0xFA);

// The peer of a form window, from its creation parameters; until
// CreateWindowEx returns the peer does not take messages yet.
FormPeer* PeerOfForm(HWND hwnd) {
  auto* form = reinterpret_cast<FormPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  return form != nullptr && form->Hwnd() == hwnd ? form : nullptr;
}

LRESULT CALLBACK FormWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE comes before the other creation messages and carries the create parameters;
  // storing them in the user data lets every later message find the peer.
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (FormPeer* form = PeerOfForm(hwnd)) return form->Proc(msg, wp, lp);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

std::wstring MenuText(const ui::Application& app, const ui::MenuItem& item) {
  std::string text = app.Text(item.Caption());
  // The tab before the shortcut makes a system-drawn menu put it in its own right-aligned column,
  // as in "&Paste\tCtrl+V".
  if (!item.Shortcut().Empty()) text += "\t" + item.Shortcut().Text();
  return FromUtf8(text);
}

}  // namespace

Backend::Backend(HINSTANCE instance, ui::Application& app, HICON icon)
    : instance_(instance), app_(app), icon_(icon) {
  skinBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(kSkinColour));
  // Both messages are registered by name, so another process registering the same names, such as a
  // second start, gets the same numbers.
  showMessage_ = RegisterWindowMessageA(kShowMessageName);
  exitMessage_ = RegisterWindowMessageA(kExitMessageName);
  // The common controls must be set up before any toolbar, status bar or progress window is
  // created.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
  RegisterClasses();
}

namespace {

// The pictures of a strip each turned left for right: a mirrored window
// draws them turned again, so they show as drawn.
HIMAGELIST MirroredStrip(HINSTANCE instance, const char* name, int size) {
  const auto strip =
      static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (strip == nullptr) return nullptr;
  BITMAP bm{};
  GetObjectA(strip, sizeof bm, &bm);
  const WindowDc screen(nullptr);
  HBITMAP turned = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  {
    const MemoryDc from(CreateCompatibleDC(screen));
    const MemoryDc to(CreateCompatibleDC(screen));
    HGDIOBJ oldFrom = SelectObject(from.Get(), strip);
    HGDIOBJ oldTo = SelectObject(to.Get(), turned);
    // Each size-wide cell is copied with a negative width, which mirrors it within its own place:
    // for size 16, the cell at x=16 is drawn from column 31 leftwards. A last part narrower than
    // size is not copied.
    for (int x = 0; x + size <= bm.bmWidth; x += size) {
      StretchBlt(to.Get(), x + size - 1, 0, -size, bm.bmHeight, from.Get(), x, 0, size, bm.bmHeight,
                 SRCCOPY);
    }
    // The old objects go back into the DCs before they are released, so neither bitmap is still
    // selected when it is deleted.
    SelectObject(from.Get(), oldFrom);
    SelectObject(to.Get(), oldTo);
  }
  DeleteObject(strip);
  // Magenta pixels become the mask, that is, transparent; the image count is the number of whole
  // cells, for instance 10 for a 160-pixel strip of 16.
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, bm.bmWidth / size, 0);
  if (list != nullptr) ImageList_AddMasked(list, turned, RGB(255, 0, 255));
  DeleteObject(turned);
  return list;
}

}  // namespace

HIMAGELIST Backend::Images(int dpi) {
  // The strip nearest the scale, ties to the larger: sharp, never stretched.
  const int want = MulDiv(16, dpi, 96);
  // The thresholds lie halfway between sizes: 96 dpi gives want 16 and 16, 120 gives 20 and 24,
  // 144 gives 24 and 24, 168 gives 28 and 32.
  const int size = want < 20 ? 16 : want < 28 ? 24 : 32;
  const bool mirrored = app_.RightToLeft();
  // Cached per size and direction, since a language switch can change the direction; a failed load
  // leaves the entry null and is tried again at the next call.
  HIMAGELIST& list = images_[{size, mirrored}];
  if (list == nullptr) {
    const char* name = size == 16 ? "TOOLSTRIP" : size == 24 ? "TOOLSTRIP24" : "TOOLSTRIP32";
    list = mirrored ? MirroredStrip(instance_, name, size)
                    : ImageList_LoadImageA(instance_, name, size, 0, RGB(255, 0, 255), IMAGE_BITMAP,
                                           LR_CREATEDIBSECTION);
  }
  return list;
}

Backend::~Backend() = default;

void Backend::RegisterClasses() {
  // Both classes share FormWndProc; their atoms let FormOf tell the program's forms from the
  // controls inside them.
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
    // A failed registration stores atom 0, which FormOf never takes for a form.
    const ATOM atom = RegisterClassExA(&wc);
    (name == kFormClass ? formClass_ : mainClass_) = atom;
  }
}

HWND Backend::MainWindow() const {
  // The first peer is the main window: CreateWindows and Rebuild pass true for the first form
  // only.
  return forms_.empty() ? nullptr : forms_.front()->Hwnd();
}

void Backend::CreateWindows() {
  // Taking the epoch now keeps the Sync at the end from rebuilding straight away.
  languageEpoch_ = app_.LanguageEpoch();
  SetKurdishInterface(app_.RightToLeft());
  // Decided before any menu is built, because MenuOf and DrawnText read drawnMenus_ for every item
  // they append.
  drawnMenus_ = MenusNeedDrawing();
  for (ui::Form* f : app_.Forms()) {
    forms_.push_back(std::make_unique<FormPeer>(*this, *f, forms_.empty()));
    forms_.back()->Create();
  }
  Sync();
}

void Backend::Rebuild() {
  // Another language: every window is made again, mirrored or not, with its
  // texts; each keeps its place on the screen.
  languageEpoch_ = app_.LanguageEpoch();
  SetKurdishInterface(app_.RightToLeft());
  drawnMenus_ = MenusNeedDrawing();
  // Screen rectangles are read while the old windows exist; only their top-left corners are
  // applied again, so sizes come from the new windows.
  std::vector<RECT> places;
  for (const auto& form : forms_) {
    RECT r{};
    GetWindowRect(form->Hwnd(), &r);
    places.push_back(r);
  }
  forms_.clear();
  // DestroyMenu also frees each root's submenus; the maps are cleared after, and drawn_ last,
  // since drawn items are what those menus point to.
  for (HMENU root : rootMenus_) DestroyMenu(root);
  rootMenus_.clear();
  menus_.clear();
  menuItems_.clear();
  drawn_.clear();
  // Resetting the remembered focus makes the next Sync pass the focus in the new windows to its
  // form.
  focus_ = nullptr;
  for (std::size_t i = 0; i < app_.Forms().size(); ++i) {
    forms_.push_back(std::make_unique<FormPeer>(*this, *app_.Forms()[i], i == 0));
    forms_.back()->Create();
    // A form with no saved place, when there are now more forms than before, keeps the place
    // Create gave it.
    if (i < places.size()) {
      SetWindowPos(forms_.back()->Hwnd(), nullptr, places[i].left, places[i].top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  Sync();
  if (OnRebuilt) OnRebuilt();
}

FormPeer* Backend::FormOf(HWND hwnd) const {
  // Walks up from a control to the nearest window of either program class, so an edit inside a
  // form gives that form's peer and a foreign window gives null.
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
  // Keyed by the address of the model's item vector, so each list is built once and every later
  // call, popups included, gets the same handle.
  if (const auto it = menus_.find(&items); it != menus_.end()) return it->second;
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  // building_ is null only at the outermost call; nested submenu calls leave it set, so every leaf
  // records the root that SyncMenus works through.
  const bool root = building_ == nullptr;
  if (root) {
    building_ = menu;
    rootMenus_.push_back(menu);
  }
  for (const auto& item : items) {
    if (item->IsSeparator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      const std::wstring text = FromUtf8(app_.Text(item->Caption()));
      AppendMenuW(menu, MF_POPUP | Drawn(), reinterpret_cast<UINT_PTR>(MenuOf(item->Items(), true)),
                  DrawnText(text, {}, -1, !popup, text.c_str()));
    } else {
      // With three items already mapped, the next id is 1003.
      const UINT id = kFirstMenuId + static_cast<UINT>(menuItems_.size());
      // Shown starts as unchecked and enabled, which is how AppendMenu adds an item, so SyncMenus
      // touches only items whose state differs.
      menuItems_[id] = {building_, item.get(), {false, true}};
      menusSeen_.reset();  // a new item follows its command at the next look
      const std::wstring text = MenuText(app_, *item);
      const std::wstring shortcut =
          item->Shortcut().Empty() ? std::wstring() : FromUtf8(item->Shortcut().Text());
      AppendMenuW(menu, MF_STRING | Drawn(), id,
                  DrawnText(FromUtf8(app_.Text(item->Caption())), shortcut, item->ImageIndex(),
                            !popup, text.c_str()));
      if (item->radioItem) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        // MIIM_FTYPE replaces the whole type, so the owner-draw bit is set again next to the radio
        // check.
        mii.fType = (drawnMenus_ ? MFT_OWNERDRAW : MFT_STRING) | MFT_RADIOCHECK;
        SetMenuItemInfoA(menu, id, FALSE, &mii);
      }
      if (item->ImageIndex() >= 0 && !drawnMenus_) {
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

bool Backend::MenusNeedDrawing() const {
  // The system draws menus in its menu font; when that lacks the Kurdish
  // letters (Wine's default prefix), the program draws them in one that has.
  if (!app_.RightToLeft()) return false;  // Kurmanji's letters are in every Latin font
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // If the metrics cannot be read, the menus are drawn, as for a font without the letters.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return true;
  return !DrawsKurdish(metrics.lfMenuFont);
}

UINT Backend::Drawn() const {
  return drawnMenus_ ? MF_OWNERDRAW : 0;
}

LPCWSTR Backend::DrawnText(std::wstring text, std::wstring shortcut, int image, bool bar,
                           LPCWSTR plain) {
  if (!drawnMenus_) return plain;
  // unique_ptr keeps each item at a fixed address while drawn_ grows, since native menus hold
  // those addresses.
  drawn_.push_back(std::make_unique<DrawnMenuItem>(
      DrawnMenuItem{std::move(text), std::move(shortcut), image, bar}));
  // An owner-drawn item carries its data where the text would be.
  return reinterpret_cast<LPCWSTR>(drawn_.back().get());
}

const Backend::DrawnMenuItem* Backend::DrawnItemOf(ULONG_PTR data) const {
  // A search by address: item data that is not one of drawn_'s items gives null, and the caller
  // leaves that item to the system.
  for (const auto& d : drawn_) {
    if (reinterpret_cast<ULONG_PTR>(d.get()) == data) return d.get();
  }
  return nullptr;
}

HFONT Backend::MenuFont(int dpi) const {
  Font f;
  f.name = KurdishInterfaceFamily();
  f.size = 8;
  return FontFor(f, dpi);
}

bool Backend::MeasureMenuItem(MEASUREITEMSTRUCT& mi, int dpi) const {
  const DrawnMenuItem* d = DrawnItemOf(mi.itemData);
  if (d == nullptr) return false;
  const WindowDc dc(nullptr);
  const Selected font(dc, MenuFont(dpi));
  RECT text{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing; from an empty rectangle, right and bottom become the
  // text's width and height.
  DrawTextW(dc, d->text.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
  RECT keys{0, 0, 0, 0};
  if (!d->shortcut.empty()) {
    DrawTextW(dc, d->shortcut.c_str(), -1, &keys, DT_SINGLELINE | DT_CALCRECT);
  }
  if (d->bar) {
    mi.itemWidth = static_cast<UINT>(text.right + Scale(12, dpi));
    mi.itemHeight = static_cast<UINT>(text.bottom + Scale(4, dpi));
  } else {
    // Gutter 24, the text, a 24 gap and the shortcut if there is one, then a margin of 16: with
    // text 50 and shortcut 40 in design units, 24+50+64+16 = 154.
    mi.itemWidth =
        static_cast<UINT>(Scale(24, dpi) + text.right +
                          (keys.right > 0 ? Scale(24, dpi) + keys.right : 0) + Scale(16, dpi));
    // At least 20 scaled pixels high, so a small font still gets a full row.
    mi.itemHeight = static_cast<UINT>(std::max<int>(text.bottom + Scale(6, dpi), Scale(20, dpi)));
  }
  return true;
}

bool Backend::DrawMenuItem(const DRAWITEMSTRUCT& di, int dpi) {
  const DrawnMenuItem* d = DrawnItemOf(di.itemData);
  if (d == nullptr) return false;
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  const bool lit = (di.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool grey = (di.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  FillRect(dc, &r, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_MENU));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  const UINT reading = app_.RightToLeft() ? DT_RTLREADING : 0;
  // Right to left the letter stands in brackets, "(F)", and needs no line
  // under it.
  const bool rtl = app_.RightToLeft();
  const std::wstring caption = rtl ? WithoutPrefix(d->text) : d->text;
  // Left to right, DT_HIDEPREFIX hides the underline when the system asks for no accelerators,
  // while the '&' is still left out of the drawn text.
  const UINT prefix = rtl ? DT_NOPREFIX : (di.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0;
  if (d->bar) {
    const Selected font(dc, MenuFont(dpi));
    DrawTextW(dc, caption.c_str(), -1, &r,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | reading | prefix);
    return true;
  }
  // The gutter: the check or dot, or the picture. A mirrored menu puts it on
  // the right by itself.
  RECT gutter{r.left, r.top, r.left + Scale(24, dpi), r.bottom};
  if ((di.itemState & ODS_CHECKED) != 0) {
    Font marks;
    marks.name = "Marlett";
    marks.size = 8;
    marks.charset = FontCharset::Default;
    const Selected font(dc, FontFor(marks, dpi));
    const ui::MenuItem* item = MenuItemOf(di.itemID);
    const wchar_t* mark = item != nullptr && item->radioItem ? L"h" : L"a";  // dot, tick
    DrawTextW(dc, mark, 1, &gutter, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  } else if (d->image >= 0) {
    const int size = Scale(16, dpi);
    // With no image list, for instance after a failed load, the gutter stays empty.
    if (HIMAGELIST images = Images(dpi)) {
      ImageList_Draw(images, d->image, dc, gutter.left + (Scale(24, dpi) - size) / 2,
                     r.top + (r.bottom - r.top - size) / 2, ILD_TRANSPARENT);
    }
  }
  const Selected font(dc, MenuFont(dpi));
  // The caption runs from the gutter to 16 scaled pixels short of the right edge, and the shortcut
  // is right-aligned in the same rectangle.
  RECT text{gutter.right, r.top, r.right - Scale(16, dpi), r.bottom};
  DrawTextW(dc, caption.c_str(), -1, &text,
            DT_SINGLELINE | DT_LEFT | DT_VCENTER | reading | prefix);
  if (!d->shortcut.empty()) {
    DrawTextW(dc, d->shortcut.c_str(), -1, &text, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  }
  return true;
}

LRESULT Backend::MenuChar(wchar_t ch, HMENU menu) const {
  // The system cannot read the letters of items it does not draw: the item
  // whose text has "&" before the letter typed.
  const auto lower = [](wchar_t c) {
    wchar_t one[2] = {c, L'\0'};
    CharLowerW(one);
    return one[0];
  };
  // Items without drawn data, such as separators or any item of a system-drawn menu, are skipped.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii)) continue;
    const DrawnMenuItem* d = DrawnItemOf(mii.dwItemData);
    if (d == nullptr) continue;
    // Only the first '&' counts and both sides are lowered, so typing 'f' or 'F' picks "&File"; an
    // '&' at the end matches nothing.
    const std::size_t amp = d->text.find(L'&');
    if (amp != std::wstring::npos && amp + 1 < d->text.size() &&
        lower(d->text[amp + 1]) == lower(ch)) {
      // The item's position with MNC_EXECUTE chooses it and closes the menu; MNC_IGNORE below has
      // the system drop the key.
      return MAKELRESULT(i, MNC_EXECUTE);
    }
  }
  return MAKELRESULT(0, MNC_IGNORE);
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
  // A newly built menu reset menusSeen_, so this call gives its items their check and enabled
  // state before it shows.
  SyncMenus();
  // A popup menu only closes on an outside click when its window is in front.
  SetForegroundWindow(owner);
  // In a right-to-left interface the menu is mirrored and its right edge stands at the point.
  const UINT rtl = app_.RightToLeft() ? TPM_LAYOUTRTL | TPM_RIGHTALIGN : 0;
  TrackPopupMenu(native, TPM_RIGHTBUTTON | rtl, at.x, at.y, 0, owner, nullptr);
  // The posted empty message lets the menu close properly after the next click.
  PostMessageA(owner, WM_NULL, 0, 0);
}

void Backend::HotKeyPressed(int id) {
  app_.HotKeyPressed(id);
  // Every entry point from outside the loop ends in Sync so the model's changes reach the screen.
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
      // Owned by the main window, which is null while no form exists.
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
  if (languageEpoch_ != app_.LanguageEpoch()) {
    // Rebuild ends in its own Sync, with the epochs now equal, so the comparison is not repeated.
    Rebuild();
    return;
  }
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
  // An unchanged mark is taken to mean nothing to update; menusSeen_ starts empty and MenuOf
  // clears it, so the first sync after a new item always runs.
  if (menusSeen_ == ui::CommandState::Mark()) return;
  menusSeen_ = ui::CommandState::Mark();
  for (auto& [id, native] : menuItems_) {
    const std::pair<bool, bool> state{native.item->checked, native.item->Enabled()};
    if (state == native.shown) continue;
    native.shown = state;
    // Both calls go by command id through the root menu, which also finds ids in its submenus.
    CheckMenuItem(native.root, id, MF_BYCOMMAND | (state.first ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(native.root, id, MF_BYCOMMAND | (state.second ? MF_ENABLED : MF_GRAYED));
  }
}

int Backend::Run() {
  MSG msg;
  // GetMessage gives 0 for WM_QUIT and -1 on error, and both end the loop; the terminated flag is
  // checked before each wait.
  while (!app_.Terminated() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == showMessage_) {  // a second copy was started
      Reopen();
      continue;
    }
    // Messages with no window, or with a window of another program class chain, give a null form
    // and skip the form's handling.
    FormPeer* form = FormOf(msg.hwnd);
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // Shortcuts and the dialog keys belong to the window, before the control
      // sees the key (and before it turns into a character).
      if (form != nullptr && form->Model().AcceptsInput()) {
        bool used = false;
        const auto key = static_cast<VirtualKey>(msg.wParam);
        // A key the form uses is neither translated nor dispatched, so the control never gets it
        // or its WM_CHAR.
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
    // Paint and mouse-move messages come very often and skip Sync; any other message that follows
    // brings it.
    if (msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) {
      Sync();
    }
  }
  return 0;
}

}  // namespace quvex::win32
