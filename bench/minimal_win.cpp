// The smallest useful Win32 program: one window and a message loop.
// bench/win_perf.py measures quvex.exe's start-up beside it.
#include <windows.h>

static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, m, w, l);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  (void)prev;
  (void)cmd;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.lpszClassName = "Minimal";
  RegisterClassA(&wc);
  HWND h = CreateWindowA("Minimal", "Minimal", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                         nullptr, inst, nullptr);
  ShowWindow(h, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
