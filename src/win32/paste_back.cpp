#include "win32/paste_back.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "win32/keys.h"

namespace quvex::win32 {
namespace {

constexpr UINT kTick = 20;           // ms between looks at the window and the modifiers
constexpr int kMaxActivate = 50;     // ticks: a window not forward in a second will not come
constexpr int kSettle = 3;           // ticks in front before the keys go
constexpr int kMaxWait = 100;        // ticks: two seconds, then the keys go anyway
constexpr UINT kPutBackAfter = 600;  // ms: the program has read the clipboard by then

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool OpenClipboardPatiently(HWND owner) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(25);
  }
  return false;
}

// Formats whose data is not a block of memory that can be copied as bytes:
// the system draws them from others, or they are owned by their program.
bool IsBlock(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_METAFILEPICT:
    case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
      return false;
    default:
      return !(format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
  }
}

}  // namespace

Win32PasteBack* Win32PasteBack::instance_ = nullptr;

Win32PasteBack::Win32PasteBack(HWND owner) : owner_(owner) {
  instance_ = this;
  if (HWND now = GetForegroundWindow(); IsOther(now)) lastOther_ = now;
  foreground_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                ForegroundProc, 0, 0, WINEVENT_OUTOFCONTEXT);
}

Win32PasteBack::~Win32PasteBack() {
  if (foreground_ != nullptr) UnhookWinEvent(foreground_);
  if (timer_ != 0) KillTimer(nullptr, timer_);
  ForgetSaved();
  instance_ = nullptr;
}

bool Win32PasteBack::IsOther(HWND window) {
  if (window == nullptr) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) return false;
  // A click on the notification icon brings the taskbar forward first.
  const std::string cls = ClassOf(window);
  return cls != "shell_traywnd" && cls != "notifyiconoverflowwindow" && cls != "progman" &&
         cls != "workerw";
}

void CALLBACK Win32PasteBack::ForegroundProc(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD,
                                             DWORD) {
  if (instance_ != nullptr && IsOther(window)) instance_->lastOther_ = window;
}

void Win32PasteBack::Remember() {
  HWND now = GetForegroundWindow();
  HWND from = IsOther(now) ? now : lastOther_;
  if (from == nullptr || !IsWindow(from)) return;  // the last note stays
  remembered_ = from;
  rememberedFocus_ = nullptr;
  // The control that has the keyboard in that window's thread.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(from, nullptr), &info) &&
      info.hwndFocus != nullptr && (info.hwndFocus == from || IsChild(from, info.hwndFocus))) {
    rememberedFocus_ = info.hwndFocus;
  }
}

void Win32PasteBack::ForgetSaved() {
  for (Saved& s : saved_) {
    if (s.picture != nullptr) DeleteEnhMetaFile(s.picture);
  }
  saved_.clear();
  haveSaved_ = false;
}

void Win32PasteBack::SaveClipboard() {
  // A paste still waiting to put the clipboard back: what it saved is what
  // the user had, and stays.
  if (step_ == Step::PuttingBack && haveSaved_) {
    Next(Step::None, 0);
    return;
  }
  Next(Step::None, 0);
  ForgetSaved();
  if (!OpenClipboardPatiently(owner_)) return;
  UINT format = 0;
  while ((format = EnumClipboardFormats(format)) != 0) {
    Saved s;
    s.format = format;
    if (format == CF_ENHMETAFILE) {
      if (auto* h = static_cast<HENHMETAFILE>(GetClipboardData(format))) {
        s.picture = CopyEnhMetaFileW(h, nullptr);
      }
      if (s.picture == nullptr) continue;
    } else if (IsBlock(format)) {
      HANDLE h = GetClipboardData(format);
      if (h == nullptr) continue;
      const SIZE_T size = GlobalSize(h);
      const void* p = GlobalLock(h);
      if (p == nullptr) continue;
      s.data.assign(static_cast<const char*>(p), static_cast<const char*>(p) + size);
      GlobalUnlock(h);
    } else {
      continue;  // the system makes it again from a format kept
    }
    saved_.push_back(std::move(s));
  }
  CloseClipboard();
  haveSaved_ = true;
}

void Win32PasteBack::Paste(const std::vector<std::string>& shiftInsertClasses,
                           std::function<void(PasteResult)> done) {
  ours_ = GetClipboardSequenceNumber();
  if (remembered_ == nullptr || !IsWindow(remembered_)) {
    done(PasteResult::Gone);
    return;
  }
  // Quvex had the foreground (the user pressed Enter in it), so Windows lets
  // it hand the foreground on; the window comes forward a moment later.
  if (!SetForegroundWindow(remembered_)) {
    done(PasteResult::NoFocus);
    return;
  }
  const auto listed = [&](HWND w) {
    return w != nullptr && std::find(shiftInsertClasses.begin(), shiftInsertClasses.end(),
                                     ClassOf(w)) != shiftInsertClasses.end();
  };
  shiftInsert_ = listed(remembered_) || listed(rememberedFocus_);
  done_ = std::move(done);
  activations_ = 0;
  Next(Step::Activating, kTick);
}

void Win32PasteBack::Next(Step step, UINT ms) {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  step_ = step;
  waited_ = 0;
  settled_ = 0;
  timer_ = step == Step::None ? 0 : SetTimer(nullptr, 0, ms, TimerProc);
}

void CALLBACK Win32PasteBack::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  Win32PasteBack* self = instance_;
  if (self == nullptr || id != self->timer_) {
    KillTimer(nullptr, id);
    return;
  }
  self->Tick();
}

void Win32PasteBack::Tick() {
  switch (step_) {
    case Step::Activating: {
      if (!IsWindow(remembered_)) {
        Next(Step::None, 0);
        Done(PasteResult::Gone);
        return;
      }
      if (GetForegroundWindow() != remembered_) {
        settled_ = 0;
        if (++waited_ >= kMaxActivate) {
          Next(Step::None, 0);
          Done(PasteResult::NoFocus);
        } else if (waited_ % 5 == 0) {
          // Hiding Quvex's window may have brought another window forward
          // after the first request: ask again.
          SetForegroundWindow(remembered_);
        }
        return;
      }
      // In front for a few ticks (hiding Quvex's window can bring another
      // window forward a moment later); its control may not have the
      // keyboard yet: the focus is set through its thread's input state.
      if (++settled_ < kSettle) return;
      if (rememberedFocus_ != nullptr && IsWindow(rememberedFocus_)) {
        const DWORD theirs = GetWindowThreadProcessId(remembered_, nullptr);
        const DWORD mine = GetCurrentThreadId();
        if (AttachThreadInput(mine, theirs, TRUE)) {
          SetFocus(rememberedFocus_);
          AttachThreadInput(mine, theirs, FALSE);
        }
      }
      Next(Step::Waiting, kTick);
      return;
    }
    case Step::Waiting: {
      if (GetForegroundWindow() != remembered_) {  // taken away again
        if (++activations_ > 5) {
          Next(Step::None, 0);
          Done(PasteResult::NoFocus);
          return;
        }
        SetForegroundWindow(remembered_);
        Next(Step::Activating, kTick);
        return;
      }
      // The keys go when the user's Ctrl, Shift and Alt are up (Shift+Enter).
      const bool held = Down(VK_CONTROL) || Down(VK_SHIFT) || Down(VK_MENU);
      if (held && ++waited_ < kMaxWait) return;
      SendPasteKeys();
      Next(Step::PuttingBack, kPutBackAfter);
      Done(PasteResult::Pasted);
      return;
    }
    case Step::PuttingBack:
      Next(Step::None, 0);
      PutBack();
      return;
    case Step::None:
      Next(Step::None, 0);
      return;
  }
}

void Win32PasteBack::Done(PasteResult result) {
  if (auto done = std::exchange(done_, nullptr)) done(result);
}

void Win32PasteBack::SendPasteKeys() {
  const WORD modifier = shiftInsert_ ? VK_SHIFT : VK_CONTROL;
  const WORD key = shiftInsert_ ? VK_INSERT : 'V';
  INPUT keys[] = {KeyInput(modifier, false), KeyInput(key, false), KeyInput(key, true),
                  KeyInput(modifier, true)};
  SendInput(4, keys, sizeof(INPUT));
}

void Win32PasteBack::PutBack() {
  // Only over Quvex's own text: the user may have copied something since.
  if (!haveSaved_ || GetClipboardSequenceNumber() != ours_) {
    ForgetSaved();
    return;
  }
  if (!OpenClipboardPatiently(owner_)) return;
  EmptyClipboard();
  for (Saved& s : saved_) {
    if (s.picture != nullptr) {
      if (SetClipboardData(s.format, s.picture) != nullptr)
        s.picture = nullptr;  // the system's now
      continue;
    }
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(s.data.size(), 1));
    if (mem == nullptr) continue;
    if (!s.data.empty()) std::memcpy(GlobalLock(mem), s.data.data(), s.data.size());
    GlobalUnlock(mem);
    if (SetClipboardData(s.format, mem) == nullptr) GlobalFree(mem);
  }
  CloseClipboard();
  ForgetSaved();
}

}  // namespace quvex::win32
