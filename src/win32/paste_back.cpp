#include "win32/paste_back.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "win32/keys.h"

namespace quvex::win32 {
namespace {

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

Win32PasteBack::Win32PasteBack(HWND owner, TimerService& timers)
    : owner_(owner), steps_(timers, *this) {
  instance_ = this;
  if (HWND now = GetForegroundWindow(); IsOther(now)) lastOther_ = now;
  foreground_.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                    ForegroundProc, 0, 0, WINEVENT_OUTOFCONTEXT));
}

Win32PasteBack::~Win32PasteBack() {
  steps_.Stop();
  ForgetSaved();
  instance_ = nullptr;
}

bool Win32PasteBack::IsOther(HWND window) {
  if (window == nullptr) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) return false;
  // A click on the notification icon brings the taskbar forward first.
  const std::string cls = LowerClassName(window);
  return cls != "shell_traywnd" && cls != "notifyiconoverflowwindow" && cls != "progman" &&
         cls != "workerw";
}

void CALLBACK Win32PasteBack::ForegroundProc(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD,
                                             DWORD) {
  if (instance_ != nullptr && IsOther(window)) instance_->lastOther_ = window;
}

void Win32PasteBack::Remember() {
  // The user is back in Quvex before the paste went: it is not sent.
  steps_.CancelKeys();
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
  if (steps_.Stop() && haveSaved_) return;
  ForgetSaved();
  const OpenClipboardPatiently open(owner_);
  if (!open) return;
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
  haveSaved_ = true;
}

void Win32PasteBack::Paste(const std::vector<std::string>& shiftInsertClasses,
                           std::function<void(PasteResult)> done) {
  ours_ = GetClipboardSequenceNumber();
  const auto listed = [&](HWND w) {
    return w != nullptr && std::find(shiftInsertClasses.begin(), shiftInsertClasses.end(),
                                     LowerClassName(w)) != shiftInsertClasses.end();
  };
  steps_.Start(listed(remembered_) || listed(rememberedFocus_), std::move(done));
}

bool Win32PasteBack::Exists() {
  return remembered_ != nullptr && IsWindow(remembered_);
}

bool Win32PasteBack::InFront() {
  return GetForegroundWindow() == remembered_;
}

bool Win32PasteBack::BringForward() {
  return SetForegroundWindow(remembered_) != FALSE;
}

void Win32PasteBack::FocusControl() {
  // The window is in front, but its control may not have the keyboard yet:
  // the focus is set through its thread's input state.
  if (rememberedFocus_ == nullptr || !IsWindow(rememberedFocus_)) return;
  const DWORD theirs = GetWindowThreadProcessId(remembered_, nullptr);
  const DWORD mine = GetCurrentThreadId();
  if (AttachThreadInput(mine, theirs, TRUE)) {
    SetFocus(rememberedFocus_);
    AttachThreadInput(mine, theirs, FALSE);
  }
}

bool Win32PasteBack::ModifiersDown() {
  return Down(VK_CONTROL) || Down(VK_SHIFT) || Down(VK_MENU);
}

void Win32PasteBack::SendPasteKeys(bool shiftInsert) {
  const WORD modifier = shiftInsert ? VK_SHIFT : VK_CONTROL;
  const WORD key = shiftInsert ? VK_INSERT : 'V';
  INPUT keys[] = {KeyInput(modifier, false), KeyInput(key, false), KeyInput(key, true),
                  KeyInput(modifier, true)};
  SendInput(4, keys, sizeof(INPUT));
}

void Win32PasteBack::PutClipboardBack() {
  // Only over Quvex's own text: the user may have copied something since.
  if (!haveSaved_ || GetClipboardSequenceNumber() != ours_) {
    ForgetSaved();
    return;
  }
  {
    const OpenClipboardPatiently open(owner_);
    if (!open) return;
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
  }
  ForgetSaved();
}

}  // namespace quvex::win32
