// A program to type into, for the end-to-end checks: a window "Quvex Target"
// with three boxes (a Unicode edit box, a rich edit box and an ANSI edit
// box), and a console-class window "Quvex Console". Whenever a box's text
// changes it writes all three, as UTF-8, one line each (line breaks inside a
// box as \n), to the file named on its command line, and whenever the
// console window gets a key it appends the key to the same file's sibling
// "<file>.keys" ("down 46 ext": a key-down, its virtual key, the modifiers
// and the extended flag; "char 1576": a character). Pasting into a box with Ctrl+V works as in any
// edit box.
//
// usage: target.exe OUTPUT_FILE
#include <richedit.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HWND g_boxes[3];
std::wstring g_output;

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring TextOf(HWND box, bool ansi) {
  if (ansi) {
    // What an 8-bit box holds, through the code page it uses.
    const int n = GetWindowTextLengthA(box);
    std::string a(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowTextA(box, a.data(), n + 1);
    a.resize(static_cast<std::size_t>(n));
    const int w = MultiByteToWideChar(CP_ACP, 0, a.data(), n, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(w), L'\0');
    MultiByteToWideChar(CP_ACP, 0, a.data(), n, out.data(), w);
    return out;
  }
  const int n = GetWindowTextLengthW(box);
  std::wstring out(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(box, out.data(), n + 1);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void Dump() {
  std::string all;
  for (int i = 0; i < 3; ++i) {
    std::wstring t = TextOf(g_boxes[i], i == 2);
    std::wstring flat;
    for (const wchar_t c : t) {
      if (c == L'\r') continue;
      if (c == L'\n') {
        flat += L"\\n";
      } else {
        flat += c;
      }
    }
    all += Utf8(flat) + "\n";
  }
  // Written whole and renamed, so a reader never sees half of it.
  const std::wstring temp = g_output + L".tmp";
  if (FILE* f = _wfopen(temp.c_str(), L"wb")) {
    std::fwrite(all.data(), 1, all.size(), f);
    std::fclose(f);
    MoveFileExW(temp.c_str(), g_output.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == EN_CHANGE) Dump();
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// A window of the class consoles have: it notes the keys it gets.
LRESULT CALLBACK ConsoleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN || msg == WM_CHAR) {
    const std::wstring keys = g_output + L".keys";
    if (FILE* f = _wfopen(keys.c_str(), L"ab")) {
      const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      // An extended key (an arrow, Delete ...) says so: without the flag it
      // is its number-pad twin.
      const bool extended = msg == WM_KEYDOWN && ((lp >> 24) & 1) != 0;
      std::fprintf(f, "%s %u%s%s%s\n", msg == WM_KEYDOWN ? "down" : "char",
                   static_cast<unsigned>(wp), shift ? " shift" : "", ctrl ? " ctrl" : "",
                   extended ? " ext" : "");
      std::fclose(f);
    }
    return 0;
  }
  if (msg == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR cmd, int) {
  g_output = cmd;
  if (g_output.size() >= 2 && g_output.front() == L'"') {
    g_output = g_output.substr(1, g_output.size() - 2);
  }
  LoadLibraryW(L"Msftedit.dll");
  LoadLibraryW(L"riched20.dll");

  WNDCLASSW wc{};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"QuvexTarget";
  RegisterClassW(&wc);
  // Below Quvex's window, which stands in the middle of the screen, on top.
  HWND main = CreateWindowExW(0, wc.lpszClassName, L"Quvex Target", WS_OVERLAPPEDWINDOW, 10, 540,
                              600, 220, nullptr, nullptr, instance, nullptr);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
  g_boxes[0] = CreateWindowExW(0, L"EDIT", L"", style, 10, 10, 560, 50, main,
                               reinterpret_cast<HMENU>(1), instance, nullptr);
  // The newest rich edit the system has.
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  const wchar_t* rich =
      GetClassInfoExW(nullptr, MSFTEDIT_CLASS, &known) ? MSFTEDIT_CLASS : RICHEDIT_CLASSW;
  g_boxes[1] = CreateWindowExW(0, rich, L"", style, 10, 70, 560, 50, main,
                               reinterpret_cast<HMENU>(2), instance, nullptr);
  SendMessageW(g_boxes[1], EM_SETEVENTMASK, 0, ENM_CHANGE);
  g_boxes[2] = CreateWindowExA(0, "EDIT", "", style, 10, 130, 560, 50, main,
                               reinterpret_cast<HMENU>(3), instance, nullptr);
  ShowWindow(main, SW_SHOW);

  WNDCLASSW console{};
  console.lpfnWndProc = ConsoleProc;
  console.hInstance = instance;
  console.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  console.lpszClassName = L"ConsoleWindowClass";
  RegisterClassW(&console);
  CreateWindowExW(0, console.lpszClassName, L"Quvex Console", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 640,
                  540, 300, 200, nullptr, nullptr, instance, nullptr);
  Dump();

  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
