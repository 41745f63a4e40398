/*
 * Carries out the program's platform services with the Windows API: clipboard text, registry
 * settings, timers, the clock, message boxes and shell calls, the tray icon, hot keys, and
 * questions about the executable's version and the fonts. Each class wraps a few API calls around
 * the window or handles it holds. Some carry state between calls: the clipboard's one-shot
 * keepNextOut_, the tray's added_, tooltip_ and typing_, the settings' open registry keys indexed
 * by RegKey.id, and the timers' map from ids to callbacks, which Fire looks up.
 */
#include "win32/win32_services.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "base/utf8.h"
#include "win32/gdi.h"
#include "win32/handles.h"
#include "win32/win32.h"

namespace quvex::win32 {

// --- Clipboard ---

namespace {

// The block is movable, the kind SetClipboardData takes, and holds a copy of the bytes. It returns
// null when allocation fails, and the caller owns the block until SetClipboardData accepts it.
HGLOBAL Global(const void* data, std::size_t size) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
  if (mem == nullptr) return nullptr;
  std::memcpy(GlobalLock(mem), data, size);
  GlobalUnlock(mem);
  return mem;
}

// Puts one format on the clipboard, replacing what was there; with
// `passing`, the marks that keep it out of clipboard managers and the
// clipboard history.
bool PutOnClipboard(HWND owner, UINT format, const void* data, std::size_t size, bool passing) {
  // The block is made before the clipboard opens, so the clipboard stays open only for the empty
  // and the set. When the clipboard cannot be opened, the block is freed here.
  HGLOBAL mem = Global(data, size);
  if (mem == nullptr) return false;
  const OpenClipboardPatiently open(owner);
  if (!open) {
    GlobalFree(mem);
    return false;
  }
  EmptyClipboard();
  const bool ok = SetClipboardData(format, mem) != nullptr;
  if (!ok) GlobalFree(mem);  // still ours when SetClipboardData failed
  // Each marker format is registered once per process and carries a zero DWORD. A marker the
  // clipboard refuses is freed, and it does not turn the result false: only the main format
  // decides it.
  if (ok && passing) {
    static const UINT exclude =
        RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    const DWORD no = 0;
    if (HGLOBAL e = Global(&no, sizeof no); e && !SetClipboardData(exclude, e)) GlobalFree(e);
    if (HGLOBAL h = Global(&no, sizeof no); h && !SetClipboardData(history, h)) GlobalFree(h);
  }
  return ok;
}

}  // namespace

bool Win32Clipboard::SetText(std::string_view bytes) {
  std::string text(bytes);
  // The mark applies to one put only: exchange reads it and clears it, so the next SetText is an
  // ordinary copy unless the mark is set again.
  const bool passing = std::exchange(keepNextOut_, false);
  // The size counts the terminating null that CF_TEXT needs: "abc" puts 4 bytes.
  return PutOnClipboard(owner_, CF_TEXT, text.c_str(), text.size() + 1, passing);
}

std::optional<std::string> Win32Clipboard::GetText() const {
  const OpenClipboardPatiently open(owner_);
  if (!open) return std::nullopt;
  std::optional<std::string> out;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      // strnlen is bounded by the block's size, so text whose block holds no null stops at the
      // block's end.
      out = std::string(p, strnlen(p, GlobalSize(h)));
      GlobalUnlock(h);
    }
  }
  return out;
}

bool Win32Clipboard::SetUnicodeText(std::u16string_view text) {
  std::u16string t(text);
  const bool passing = std::exchange(keepNextOut_, false);
  // The byte count includes the terminator: "ab" puts (2 + 1) * 2 = 6 bytes.
  return PutOnClipboard(owner_, CF_UNICODETEXT, t.c_str(), (t.size() + 1) * sizeof(char16_t),
                        passing);
}

std::optional<std::u16string> Win32Clipboard::GetOriginalUnicodeText() const {
  // The formats come in the order their owner put them there; the system's
  // conversions follow. Unicode text is the owner's own when it comes before
  // any 8-bit text.
  bool original = false;
  {
    const OpenClipboardPatiently open(owner_);
    if (!open) return std::nullopt;
    UINT format = 0;
    // If a program put CF_UNICODETEXT and then CF_TEXT, the loop meets Unicode first and it counts
    // as original. If the first text format met is CF_TEXT or CF_OEMTEXT, the loop stops and
    // nullopt is returned.
    while ((format = EnumClipboardFormats(format)) != 0) {
      if (format == CF_TEXT || format == CF_OEMTEXT) break;
      if (format == CF_UNICODETEXT) {
        original = true;
        break;
      }
    }
  }
  if (!original) return std::nullopt;
  // The scope above has already closed the clipboard, since GetUnicodeText opens it again on its
  // own.
  return GetUnicodeText();
}

std::optional<std::u16string> Win32Clipboard::GetUnicodeText() const {
  const OpenClipboardPatiently open(owner_);
  if (!open) return std::nullopt;
  std::optional<std::u16string> out;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
      std::size_t n = 0;
      const std::size_t max = GlobalSize(h) / sizeof(char16_t);
      while (n < max && p[n] != 0) ++n;
      out = std::u16string(p, n);
      GlobalUnlock(h);
    }
  }
  return out;
}

// --- Registry ---

Win32Settings::~Win32Settings() {
  // Every key OpenKey opened stays open until here, so each RegKey id stays usable for the
  // object's whole life.
  for (HKEY k : keys_) RegCloseKey(k);
}

RegStatus Win32Settings::OpenKey(RegRoot root, std::string_view path, bool create, RegKey& key) {
  const HKEY base = root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::string p(path);
  HKEY k = nullptr;
  // Only the rights the program uses: read the layout and write it.
  const REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
  const LONG r = create
                     ? RegCreateKeyExA(base, p.c_str(), 0, nullptr, 0, access, nullptr, &k, nullptr)
                     : RegOpenKeyExA(base, p.c_str(), 0, access, &k);
  if (r == ERROR_ACCESS_DENIED) return RegStatus::AccessDenied;
  if (r == ERROR_FILE_NOT_FOUND) return RegStatus::NotFound;
  if (r != ERROR_SUCCESS) return RegStatus::Failed;
  // The id is the handle's index in keys_. Keys are only appended, so ids are not reused, and
  // opening the same path twice gives two ids.
  key.id = static_cast<int>(keys_.size());
  keys_.push_back(k);
  return RegStatus::Ok;
}

RegStatus Win32Settings::ReadDword(RegKey key, std::string_view name, std::uint32_t& value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= keys_.size()) return RegStatus::Failed;
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  const std::string n(name);
  const LONG r = RegQueryValueExA(keys_[static_cast<std::size_t>(key.id)], n.c_str(), nullptr,
                                  &type, reinterpret_cast<BYTE*>(&data), &size);
  if (r == ERROR_FILE_NOT_FOUND) return RegStatus::NotFound;
  // A value longer than four bytes gives ERROR_MORE_DATA; a shorter one, or one of another type,
  // succeeds with the wrong type or size. All of these report WrongType and leave value untouched.
  if (r == ERROR_MORE_DATA || (r == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof data))) {
    return RegStatus::WrongType;
  }
  if (r != ERROR_SUCCESS) return RegStatus::Failed;
  value = data;
  return RegStatus::Ok;
}

RegStatus Win32Settings::ReadString(RegKey key, std::string_view name, std::string& value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= keys_.size()) return RegStatus::Failed;
  // Each byte of the name becomes one wide character.
  const std::wstring n(name.begin(), name.end());
  HKEY k = keys_[static_cast<std::size_t>(key.id)];
  DWORD type = 0;
  DWORD size = 0;
  // With no buffer, this first query returns only the value's type and its size in bytes.
  LONG r = RegQueryValueExW(k, n.c_str(), nullptr, &type, nullptr, &size);
  if (r == ERROR_FILE_NOT_FOUND) return RegStatus::NotFound;
  if (r != ERROR_SUCCESS) return RegStatus::Failed;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return RegStatus::WrongType;
  // One character more than the reported size leaves room for a terminator when the stored string
  // has none: 10 bytes reported gives a buffer of 6 wchar_t.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  r = RegQueryValueExW(k, n.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  if (r != ERROR_SUCCESS) return RegStatus::Failed;
  // After the second query, size holds the bytes actually returned. The trailing nulls are then
  // dropped, so only the text is converted.
  data.resize(size / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();  // not always terminated
  value.clear();
  if (!data.empty()) {
    // The first call measures the UTF-8 length and the second writes it: L"é" needs 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, data.data(), static_cast<int>(data.size()),
                                          nullptr, 0, nullptr, nullptr);
    value.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, data.data(), static_cast<int>(data.size()), value.data(), bytes,
                        nullptr, nullptr);
  }
  return RegStatus::Ok;
}

RegStatus Win32Settings::WriteDword(RegKey key, std::string_view name, std::uint32_t value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= keys_.size()) return RegStatus::Failed;
  const DWORD data = value;
  const std::string n(name);
  const LONG r = RegSetValueExA(keys_[static_cast<std::size_t>(key.id)], n.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data), sizeof data);
  if (r == ERROR_ACCESS_DENIED) return RegStatus::AccessDenied;
  return r == ERROR_SUCCESS ? RegStatus::Ok : RegStatus::Failed;
}

RegStatus Win32Settings::WriteString(RegKey key, std::string_view name, std::string_view value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= keys_.size()) return RegStatus::Failed;
  const std::wstring n(name.begin(), name.end());
  // The value arrives as UTF-8. The byte count includes the terminating null that REG_SZ data
  // carries.
  const std::wstring data = FromUtf8(value);
  const LONG r = RegSetValueExW(keys_[static_cast<std::size_t>(key.id)], n.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(data.c_str()),
                                static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (r == ERROR_ACCESS_DENIED) return RegStatus::AccessDenied;
  return r == ERROR_SUCCESS ? RegStatus::Ok : RegStatus::Failed;
}

// --- Timers ---

int Win32Timers::Start(int intervalMs, std::function<void()> tick) {
  // Each Start takes the next id and makes it the window's timer id, so the WM_TIMER it raises
  // carries the same number that Fire looks up.
  const int id = nextId_++;
  ticks_[id] = std::move(tick);
  SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs), nullptr);
  return id;
}

void Win32Timers::Stop(int id) {
  KillTimer(window_, static_cast<UINT_PTR>(id));
  ticks_.erase(id);
}

void Win32Timers::Fire(UINT_PTR id) {
  const auto it = ticks_.find(static_cast<int>(id));
  if (it == ticks_.end()) return;
  // The callback is copied before it runs: a tick that calls Stop erases its map entry, which
  // would otherwise destroy the function while it runs.
  const std::function<void()> tick = it->second;  // the tick may stop its timer
  tick();
}

// --- Clock ---

LocalDateTime Win32Clock::Now() const {
  SYSTEMTIME st;
  GetLocalTime(&st);
  // The fields go down to seconds, so the milliseconds are dropped.
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::string Win32Clock::LongTimeText(const LocalDateTime& t) const {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.year);
  st.wMonth = static_cast<WORD>(t.month);
  st.wDay = static_cast<WORD>(t.day);
  st.wHour = static_cast<WORD>(t.hour);
  st.wMinute = static_cast<WORD>(t.minute);
  st.wSecond = static_cast<WORD>(t.second);
  char buf[64];
  // A time GetTimeFormatA cannot format, or one longer than the 64-character buffer, comes back as
  // an empty string.
  if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, sizeof buf) == 0) return "";
  return buf;
}

// --- Shell ---

namespace {

// While a message box of this thread comes up: its text and button get a
// font that draws Kurdish, where the system's message font does not
// (Wine's default prefix).
HHOOK boxHook = nullptr;

// Returning TRUE keeps the enumeration going, so every child of the box gets the font.
BOOL CALLBACK KurdishFontForChild(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

// HCBT_ACTIVATE carries the window about to be activated in wp. The box's text and button are set
// to the font then, before it is activated. Every hook code is passed on to the next hook.
LRESULT CALLBACK BoxHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wp);
    Font f;
    f.name = KurdishInterfaceFamily();
    f.size = 8;
    // The font is made at 8 points and 96 dpi.
    EnumChildWindows(box, KurdishFontForChild, reinterpret_cast<LPARAM>(FontFor(f, 96)));
  }
  return CallNextHookEx(boxHook, code, wp, lp);
}

bool MessageFontLacksKurdish() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
         !DrawsKurdish(metrics.lfMessageFont);
}

}  // namespace

int Win32Shell::Box(std::string_view title, std::string_view message, UINT style) const {
  // The hook is installed only for right-to-left text whose system message font lacks Kurdish, and
  // only on this thread, so only boxes this thread shows are touched.
  const bool refont = rtl_ && MessageFontLacksKurdish();
  HookHandle hook;
  if (refont) hook.Reset(SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId()));
  // BoxHook has no data of its own, so it reads the handle from this global to call
  // CallNextHookEx. The global is set back to null once the box returns.
  boxHook = hook.Get();
  // The program's texts are UTF-8 (a path may hold any letters), not the
  // system's code page.
  const int answer = MessageBoxW(owner_, Wide(ToUtf16(message)).c_str(),
                                 Wide(ToUtf16(title)).c_str(), style | Reading());
  boxHook = nullptr;
  return answer;
}

void Win32Shell::ShowError(std::string_view title, std::string_view message) {
  Box(title, message, MB_OK | MB_ICONERROR);
}

void Win32Shell::ShowInfo(std::string_view title, std::string_view message) {
  Box(title, message, MB_OK | MB_ICONINFORMATION);
}

void Win32Shell::ShowShellAbout(std::string_view appText, std::string_view otherText) {
  ShellAboutW(owner_, FromUtf8(appText).c_str(), FromUtf8(otherText).c_str(), icon_);
}

void Win32Shell::OpenUrl(std::string_view url) {
  const std::string u(url);
  ShellExecuteA(owner_, "open", u.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::optional<std::string> Win32Shell::ChooseFile(std::string_view title,
                                                  const std::vector<FileFilter>& filters) {
  // The filter list: name, patterns, ..., each ending in a null, and one more.
  std::wstring list;
  // A filter named "Text" with pattern "*.txt" adds "Text (*.txt)\0*.txt\0". The null pushed after
  // the loop ends the list.
  for (const FileFilter& f : filters) {
    list += Wide(ToUtf16(f.name + " (" + f.patterns + ")"));
    list.push_back(L'\0');
    list += Wide(ToUtf16(f.patterns));
    list.push_back(L'\0');
  }
  list.push_back(L'\0');
  // Room for 32768 characters, so extended-length paths fit in the dialog's buffer.
  std::wstring file(32768, L'\0');  // long paths too
  const std::wstring caption = Wide(ToUtf16(title));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = list.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = caption.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  // The buffer is padded with nulls, and conversion stops at the first one, so only the chosen
  // path is returned.
  return Utf8(file.c_str());
}

void Win32Shell::OpenFile(std::string_view path) {
  ShellExecuteW(owner_, L"open", Wide(ToUtf16(path)).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// --- Tray ---

namespace {
// Cut to a buffer of N characters, terminated.
template <std::size_t N>
void CopyCut(wchar_t (&to)[N], std::string_view utf8) {
  const std::wstring w = FromUtf8(utf8);
  // N - 1 leaves room for the null: szTip holds 128 characters, so a 200-character tooltip keeps
  // its first 127.
  const std::size_t n = std::min(w.size(), N - 1);
  std::copy_n(w.begin(), n, to);
  to[n] = L'\0';
}

NOTIFYICONDATAW TrayData(HWND window, HICON icon, const std::string& tip) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = window;
  // The window and uID 1 name the icon to the shell. Every call here builds data through TrayData,
  // so each modify and delete names the same icon.
  nid.uID = 1;
  nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  nid.uCallbackMessage = WM_TRAY_NOTIFY;
  nid.hIcon = icon;
  CopyCut(nid.szTip, tip);
  return nid;
}
}  // namespace

void Win32Tray::Add(std::string_view tooltip) {
  tooltip_ = tooltip;
  NOTIFYICONDATAW nid = TrayData(window_, icon_, tooltip_);
  // added_ records whether the shell took the icon. Remove, Notify, Change and Readd do nothing
  // while it is false.
  added_ = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
}

void Win32Tray::Remove() {
  if (!added_) return;
  NOTIFYICONDATAW nid = TrayData(window_, icon_, tooltip_);
  Shell_NotifyIconW(NIM_DELETE, &nid);
  added_ = false;
}

void Win32Tray::Notify(std::string_view title, std::string_view text) {
  if (!added_) return;
  NOTIFYICONDATAW nid = TrayData(window_, typing_ ? typingIcon_ : icon_, tooltip_);
  // Setting uFlags to NIF_INFO alone replaces the icon, message and tip flags, so only the balloon
  // is sent.
  nid.uFlags = NIF_INFO;
  CopyCut(nid.szInfoTitle, title);
  CopyCut(nid.szInfo, text);
  nid.dwInfoFlags = NIIF_WARNING;
  Shell_NotifyIconW(NIM_MODIFY, &nid);
}

void Win32Tray::Change(std::string_view tooltip, bool typing) {
  tooltip_ = tooltip;
  // The tooltip and typing state are stored even when no icon is shown, so later Notify and Readd
  // calls use them.
  typing_ = typing;
  if (!added_) return;
  NOTIFYICONDATAW nid = TrayData(window_, typing_ ? typingIcon_ : icon_, tooltip_);
  Shell_NotifyIconW(NIM_MODIFY, &nid);
}

void Win32Tray::Readd() {
  if (!added_) return;
  NOTIFYICONDATAW nid = TrayData(window_, typing_ ? typingIcon_ : icon_, tooltip_);
  // Adds the icon again under the same id, with the current icon and tip.
  Shell_NotifyIconW(NIM_ADD, &nid);
}

// --- Hot keys ---

bool Win32HotKeys::Register(int id, ShiftState modifiers, VirtualKey key) {
  const UINT mods = (modifiers.ctrl ? MOD_CONTROL : 0) | (modifiers.shift ? MOD_SHIFT : 0) |
                    (modifiers.alt ? MOD_ALT : 0);
  // The key is passed as the virtual-key code. RegisterHotKey fails when the combination is
  // already registered, and that failure is returned as false.
  return RegisterHotKey(window_, id, mods, key) != FALSE;
}

void Win32HotKeys::Unregister(int id) {
  UnregisterHotKey(window_, id);
}

// --- System ---

std::optional<FileVersion> Win32System::ReadFileVersion() const {
  char path[MAX_PATH];
  if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return std::nullopt;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return std::nullopt;
  std::unique_ptr<char[]> buffer(new char[size]);
  if (!GetFileVersionInfoA(path, 0, size, buffer.get())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // The root query "\\" yields the fixed file information. Each DWORD holds two 16-bit parts, high
  // word first: MS 0x00020001 with LS 0x00030004 gives 2.1.3.4.
  if (!VerQueryValueA(buffer.get(), "\\", reinterpret_cast<void**>(&info), &length) ||
      info == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  return FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                     HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

namespace {
int CharHeight(HFONT font) {
  const WindowDc dc;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  // The height is measured with the font selected into a screen DC, and the DC's original object
  // is restored first.
  return tm.tmHeight;
}
}  // namespace

// In design pixels (96 dpi), as the editors' height rule counts.
int Win32System::FontCharHeight(const Font& font) const {
  // The font is made at 96 dpi, so the height comes out in design pixels whatever the screen's
  // scaling.
  return CharHeight(FontFor(font, 96));
}

int Win32System::SystemFontCharHeight() const {
  return CharHeight(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

namespace {

// The enumeration ends at the first match: this sets the flag and returns 0.
int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

bool Win32System::HasFontFamily(std::string_view family) const {
  // The fonts this program loaded from beside it count too.
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name(family.begin(), family.end());
  // The name is widened byte by byte, and lstrcpynW cuts it to LF_FACESIZE - 1 characters plus the
  // null. With DEFAULT_CHARSET, a face in any character set counts as a match.
  lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
  bool found = false;
  const WindowDc dc;
  EnumFontFamiliesExW(dc, &lf, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace quvex::win32
