// Looks into the running program from beside it, as the end-to-end tests and
// the editor measurements need: the controls of a window with their text and
// place, where the keyboard focus is, and the time the editor takes for a
// click, a drag and a run of keys.
//
// usage: probe windows            the shown top-level windows: class, title
//        probe texts TITLE        one line per child window:
//                                 class, visible, screen rect, text
//                                 (a TITLE ending in '*': any title so begun)
//        probe focus              the active window's title, and the class
//                                 and text of the control with the focus
//                                 (and of its parent)
//        probe click TITLE        milliseconds for a click in the middle of
//                                 the shown editor, painted
//        probe drag TITLE STEPS   the same for a drag of STEPS mouse moves,
//                                 painted at the end, as the system delivers
//                                 a run of moves
//        probe drag-painted TITLE STEPS   painted after every move
//        probe messages TITLE COUNT   milliseconds for COUNT messages that
//                                 do nothing (WM_NULL) sent to the editor:
//                                 what sending itself costs
//        probe type TITLE KEYS    keys per second for KEYS letter keys and
//                                 a layout key, until the editor hides
//        probe fonts              the font families every program is offered
//                                 (as a second program sees the installed
//                                 fonts), one per line
//        probe hold-hotkey SECONDS   takes Ctrl+K, says "held" and keeps it,
//                                 as another program would
//        probe set-clipboard text UTF8TEXT | picture
//                                 puts Unicode text, or a small picture
//                                 (CF_DIB), on the clipboard
//        probe clipboard          what the clipboard holds: the Unicode text
//                                 ("text ..."), and a picture's size and
//                                 checksum ("picture W H SUM")
//        probe hold-clipboard SECONDS   opens the clipboard, says "held" and
//                                 keeps it open, as a busy program would
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// WM_GETTEXT itself: GetWindowText does not ask a window of another
// process, so an edit box would read empty.
// Window and menu texts as UTF-8, whatever the code page: Kurdish captions
// come through.
std::string Utf8(const wchar_t* w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::string TextOf(HWND w) {
  wchar_t buffer[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  return Utf8(buffer);
}

std::string ClassOf(HWND w) {
  char buffer[256] = {};
  GetClassNameA(w, buffer, sizeof buffer);
  return buffer;
}

struct Search {
  const char* title;
  HWND found;
};

BOOL CALLBACK Match(HWND w, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  if (!IsWindowVisible(w)) return TRUE;
  wchar_t buffer[256] = {};
  GetWindowTextW(w, buffer, 256);
  const std::string have = Utf8(buffer);
  if (s->title == nullptr) {
    std::printf("%s\t%s\n", ClassOf(w).c_str(), have.c_str());
    return TRUE;
  }
  // A title ending in '*' names every title that begins so.
  const std::string want = s->title;
  if (!want.empty() && want.back() == '*' ? have.rfind(want.substr(0, want.size() - 1), 0) != 0
                                          : have != want) {
    return TRUE;
  }
  s->found = w;
  return FALSE;
}

// The topmost shown window with that title (a message box carries the
// program's title too, and lies above).
HWND TopWindow(const char* title) {
  Search s{title, nullptr};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
  if (s.found == nullptr) {
    std::fprintf(stderr, "probe: no window '%s'\n", title);
    std::exit(2);
  }
  return s.found;
}

BOOL CALLBACK Collect(HWND w, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
  return TRUE;
}

std::vector<HWND> Children(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&all));
  return all;
}

int Windows() {
  Search s{nullptr, nullptr};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
  return 0;
}

int Texts(const char* title) {
  for (HWND c : Children(TopWindow(title))) {
    RECT r;
    GetWindowRect(c, &r);
    std::printf("%s\t%d\t%ld,%ld,%ld,%ld\t%s\n", ClassOf(c).c_str(), IsWindowVisible(c) ? 1 : 0,
                r.left, r.top, r.right, r.bottom, TextOf(c).c_str());
  }
  return 0;
}

// The check box of that label (the '&' left out) in the top window: 1 or 0.
int Checked(const char* title, const std::string& label) {
  for (HWND c : Children(TopWindow(title))) {
    std::string text = TextOf(c);
    std::erase(text, '&');
    if (ClassOf(c) != "Button" || text != label) continue;
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutA(c, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state)) return 2;
    std::printf("%d\n", state == BST_CHECKED ? 1 : 0);
    return 0;
  }
  std::fprintf(stderr, "probe: no check box '%s'\n", label.c_str());
  return 2;
}

// 1 when the window is mirrored (a right-to-left language), else 0.
int Mirrored(const char* title) {
  const auto style = GetWindowLongPtrW(TopWindow(title), GWL_EXSTYLE);
  std::printf("%d\n", (style & WS_EX_LAYOUTRTL) != 0 ? 1 : 0);
  return 0;
}

int Focus() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(0, &info)) return 1;
  std::printf("active\t%s\n", info.hwndActive ? TextOf(info.hwndActive).c_str() : "");
  if (info.hwndFocus != nullptr) {
    HWND parent = GetParent(info.hwndFocus);
    std::printf("focus\t%s\t%s\n", ClassOf(info.hwndFocus).c_str(), TextOf(info.hwndFocus).c_str());
    RECT r{};
    GetWindowRect(info.hwndFocus, &r);
    std::printf("focusrect\t%ld,%ld,%ld,%ld\n", r.left, r.top, r.right, r.bottom);
    if (parent != nullptr) {
      std::printf("parent\t%s\t%s\n", ClassOf(parent).c_str(), TextOf(parent).c_str());
    }
  }
  return 0;
}

HWND ShownEditor(HWND top) {
  for (HWND c : Children(top)) {
    if (ClassOf(c) == "QuvexGlyphEdit" && IsWindowVisible(c)) return c;
  }
  std::fprintf(stderr, "probe: no editor shown\n");
  std::exit(2);
}

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Sent, not posted: each call returns when the editor has handled it, and
// UpdateWindow returns when it has painted.
int Mouse(const char* title, int steps, bool paintEachStep) {
  HWND top = TopWindow(title);
  HWND editor = ShownEditor(top);
  SetForegroundWindow(top);
  RECT r;
  GetClientRect(editor, &r);
  const int y = r.bottom / 2;
  const int x = r.right / 2;
  const double t0 = Now();
  SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  for (int i = 1; i <= steps; ++i) {
    // Left across the window and on past its left edge, as a drag that
    // scrolls.
    const int at = x - i * (r.right / 2 + 40) / steps;
    SendMessageA(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at, y));
    if (paintEachStep) UpdateWindow(editor);
  }
  SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  UpdateWindow(editor);
  std::printf("%.1f\n", Now() - t0);
  return 0;
}

int Messages(const char* title, int count) {
  HWND editor = ShownEditor(TopWindow(title));
  const double t0 = Now();
  for (int i = 0; i < count; ++i) SendMessageA(editor, WM_NULL, 0, 0);
  std::printf("%.1f\n", Now() - t0);
  return 0;
}

// Posted, as the keyboard delivers them, through the program's own message
// loop. A layout key at the end (F3 from the Standard layout, else F2) shows
// another editor: the clock stops when the one typed into hides.
int Type(const char* title, int keys) {
  HWND top = TopWindow(title);
  HWND editor = ShownEditor(top);
  std::vector<HWND> editors;
  for (HWND c : Children(top)) {
    if (ClassOf(c) == "QuvexGlyphEdit") editors.push_back(c);
  }
  const UINT end = editor == editors.front() ? VK_F3 : VK_F2;
  SetForegroundWindow(top);
  const auto post = [&](UINT vk) {
    const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    PostMessageA(editor, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageA(editor, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
  };
  const double t0 = Now();
  for (int i = 0; i < keys; ++i) post('F');
  post(end);
  while (IsWindowVisible(editor)) Sleep(1);
  const double ms = Now() - t0;
  std::printf("%.0f\n", keys * 1000.0 / ms);
  return 0;
}

int CALLBACK AddFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM names) {
  reinterpret_cast<std::vector<std::string>*>(names)->push_back(lf->lfFaceName);
  return 1;
}

int Fonts() {
  std::vector<std::string> names;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExA(dc, &lf, AddFamily, reinterpret_cast<LPARAM>(&names), 0);
  ReleaseDC(nullptr, dc);
  for (const std::string& n : names) std::printf("%s\n", n.c_str());
  return 0;
}

int HoldHotKey(int seconds) {
  if (!RegisterHotKey(nullptr, 1, MOD_CONTROL, 'K')) {
    std::printf("taken\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  UnregisterHotKey(nullptr, 1);
  return 0;
}

std::wstring Wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
  w.resize(w.size() - 1);
  return w;
}

bool Put(UINT format, const void* data, std::size_t size) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(mem), data, size);
  GlobalUnlock(mem);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool ok = SetClipboardData(format, mem) != nullptr;
  CloseClipboard();
  return ok;
}

int SetClipboard(const std::string& kind, const char* text) {
  if (kind == "text" && text != nullptr) {
    const std::wstring w = Wide(text);
    return Put(CF_UNICODETEXT, w.c_str(), (w.size() + 1) * sizeof(wchar_t)) ? 0 : 1;
  }
  // A 16 x 16 picture of stripes, 24 bits a pixel.
  std::vector<char> dib(sizeof(BITMAPINFOHEADER) + 16 * 16 * 3);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = 16;
  h->biHeight = 16;
  h->biPlanes = 1;
  h->biBitCount = 24;
  h->biCompression = BI_RGB;
  for (int i = 0; i < 16 * 16 * 3; ++i)
    dib[sizeof(BITMAPINFOHEADER) + i] = static_cast<char>(i * 7);
  return Put(CF_DIB, dib.data(), dib.size()) ? 0 : 1;
}

int Clipboard() {
  if (!OpenClipboard(nullptr)) {
    std::printf("busy\n");
    return 1;
  }
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    const auto* w = static_cast<const wchar_t*>(GlobalLock(h));
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    GlobalUnlock(h);
    std::printf("text %s\n", s.c_str());
  }
  if (HANDLE h = GetClipboardData(CF_DIB)) {
    const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    unsigned sum = 0;
    const SIZE_T size = GlobalSize(h);
    for (SIZE_T i = header->biSize; i < size && i < header->biSize + 16 * 16 * 3; ++i) {
      sum = sum * 31 + p[i];
    }
    std::printf("picture %ld %ld %u\n", header->biWidth, header->biHeight, sum);
    GlobalUnlock(h);
  }
  CloseClipboard();
  return 0;
}

int HoldClipboard(int seconds) {
  if (!OpenClipboard(nullptr)) {
    std::printf("busy\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  CloseClipboard();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  // A title as UTF-8 from the wide command line: a Kurdish one survives.
  std::string title = argc > 2 ? argv[2] : "";
  int wideCount = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
    if (wideCount == argc && argc > 2) title = Utf8(wide[2]);
    LocalFree(wide);
  }
  if (what == "texts" && argc == 3) return Texts(title.c_str());
  if (what == "mirrored" && argc == 3) return Mirrored(title.c_str());
  if (what == "focus" && argc == 2) return Focus();
  if (what == "checked" && argc == 4) return Checked(argv[2], argv[3]);
  if (what == "windows" && argc == 2) return Windows();
  if (what == "click" && argc == 3) return Mouse(argv[2], 0, false);
  if (what == "drag" && argc == 4) return Mouse(argv[2], std::atoi(argv[3]), false);
  if (what == "drag-painted" && argc == 4) return Mouse(argv[2], std::atoi(argv[3]), true);
  if (what == "messages" && argc == 4) return Messages(argv[2], std::atoi(argv[3]));
  if (what == "type" && argc == 4) return Type(argv[2], std::atoi(argv[3]));
  if (what == "fonts" && argc == 2) return Fonts();
  if (what == "hold-hotkey" && argc == 3) return HoldHotKey(std::atoi(argv[2]));
  if (what == "set-clipboard" && argc >= 3)
    return SetClipboard(argv[2], argc > 3 ? argv[3] : nullptr);
  if (what == "clipboard" && argc == 2) return Clipboard();
  if (what == "hold-clipboard" && argc == 3) return HoldClipboard(std::atoi(argv[2]));
  std::fprintf(stderr,
               "usage: probe windows | texts TITLE | mirrored TITLE | checked TITLE LABEL | focus "
               "| click TITLE | "
               "drag[-painted] TITLE STEPS | messages TITLE COUNT | type TITLE KEYS | "
               "fonts | "
               "hold-hotkey SECONDS | set-clipboard text UTF8TEXT | set-clipboard picture | "
               "clipboard | hold-clipboard SECONDS\n");
  return 2;
}
