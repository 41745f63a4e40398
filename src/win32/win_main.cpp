// quvex.exe's entry point: one running copy, the private fonts, the
// platform services and the message loop around the program.

#include <string>
#include <vector>

#include "win32/backend.h"
#include "win32/entry.h"
#include "win32/keyboard_hook.h"
#include "win32/paste_back.h"
#include "win32/win32.h"
#include "win32/win32_services.h"

namespace {

using namespace quvex;
using namespace quvex::win32;

// What the hidden service window passes its messages to; it comes with the
// window's creation parameters, and its parts are filled in as they come up.
struct Services {
  Win32Timers* timers = nullptr;
  Win32Tray* tray = nullptr;
  Win32Keyboard* keyboard = nullptr;
  Backend* backend = nullptr;
  UINT taskbarCreated = 0;
};

// Timers, the hot key and the tray icon talk to a hidden window that exists
// before the windows of the program do.
LRESULT CALLBACK ServiceWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  const auto* to = reinterpret_cast<const Services*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (to == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_TIMER:
      if (to->timers) to->timers->Fire(wp);
      return 0;
    case WM_HOTKEY:
      if (to->backend) to->backend->HotKeyPressed(static_cast<int>(wp));
      return 0;
    case WM_TRAY_NOTIFY:
      if (to->backend) to->backend->TrayNotify(lp);
      return 0;
    // What the keyboard hook took, in its turn (the message loop brings the
    // windows up to date after it).
    case WM_QUVEX_KEY:
      if (to->keyboard && to->backend) to->backend->Guard([&] { to->keyboard->Deliver(wp, lp); });
      return 0;
    case WM_QUVEX_FOCUS:
      if (to->keyboard && to->backend) to->backend->Guard([&] { to->keyboard->FocusMoved(); });
      return 0;
    case WM_QUVEX_REFUSED:
      if (to->keyboard && to->backend) to->backend->Guard([&] { to->keyboard->Refused(); });
      return 0;
    case WM_QUVEX_SENT:
      if (to->keyboard) to->keyboard->UnhookIfIdle();
      return 0;
    default:
      // Explorer restarted: the tray icon has to be added again.
      if (msg == to->taskbarCreated && to->tray) to->tray->Readd();
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// The companion fonts beside the program, for this process only.
std::vector<std::wstring> LoadPrivateFonts() {
  std::vector<std::wstring> loaded;
  const std::wstring folder = ProgramFolder();
  for (const std::wstring& file : ShippedFontFiles()) {
    const std::wstring path = folder + file;
    if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0) loaded.push_back(path);
  }
  return loaded;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // One running copy: a second start brings the first one's window back.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "Quvex.SingleInstance");
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    if (HWND other = FindWindowA(kMainWindowClass, nullptr)) {
      PostMessageA(other, RegisterWindowMessageA(kShowMessageName), 0, 0);
    }
    return 0;
  }
  const std::vector<std::wstring> fonts = LoadPrivateFonts();
  HICON icon = LoadIconA(instance, "MAINICON");
  Services to;
  to.taskbarCreated = RegisterWindowMessageA("TaskbarCreated");

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ServiceWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = "QuvexServices";
  RegisterClassExA(&wc);
  // A hidden top-level window rather than a message-only one: hot keys and
  // the taskbar's broadcasts reach it.
  HWND services = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  instance, &to);

  Win32Clipboard clipboard(services);
  Win32Settings settings;
  Win32Timers timers(services);
  to.timers = &timers;
  Win32Clock clock;
  Win32Shell shell;
  Win32Tray tray;
  tray.SetWindow(services, icon, LoadIconA(instance, "TYPINGICON"));
  to.tray = &tray;
  Win32HotKeys hotKeys;
  hotKeys.SetWindow(services);
  Win32System system;
  Win32FontSetup fontSetup;
  Win32Keyboard keyboard(services);
  to.keyboard = &keyboard;
  Win32PasteBack pasteBack(services, timers);

  int result = 0;
  {
    std::unique_ptr<HostedProgram> program =
        CreateProgram({clipboard, settings, timers, clock, shell, tray, hotKeys, system, fontSetup,
                       keyboard, pasteBack});
    Backend backend(instance, program->App(), icon);
    to.backend = &backend;
    backend.OnRebuilt = [&] {
      shell.SetOwner(backend.MainWindow(), icon);
      shell.SetRightToLeft(program->App().RightToLeft());
    };
    backend.CreateWindows();
    backend.OnRebuilt();
    result = backend.Run();
    program->App().Terminate();
    to.backend = nullptr;
  }
  for (const std::wstring& f : fonts) RemoveFontResourceExW(f.c_str(), FR_PRIVATE, nullptr);
  ReleaseMutex(mutex);
  return result;
}
