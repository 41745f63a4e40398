// Pasting into the program the user came from, on Windows: the foreground
// window watched, the focus given back, the paste keys sent, and the
// clipboard put back as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/paste_steps.h"
#include "platform/platform.h"
#include "win32/handles.h"
#include "win32/win32.h"

namespace quvex::win32 {

class Win32PasteBack final : public PasteBack, private PasteTarget {
 public:
  // `owner` opens the clipboard; the steps run on `timers`.
  Win32PasteBack(HWND owner, TimerService& timers);
  Win32PasteBack(const Win32PasteBack&) = delete;
  Win32PasteBack& operator=(const Win32PasteBack&) = delete;
  ~Win32PasteBack() override;

  void Remember() override;
  void SaveClipboard() override;
  void Paste(const std::vector<std::string>& shiftInsertClasses,
             std::function<void(PasteResult)> done) override;

 private:
  // One format the clipboard held, copied.
  struct Saved {
    UINT format = 0;
    std::vector<char> data;          // a memory block's bytes
    HENHMETAFILE picture = nullptr;  // or an enhanced metafile
  };

  static void CALLBACK ForegroundProc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                      LONG child, DWORD thread, DWORD time);
  // A window the user may have come from: not Quvex's, not the taskbar's.
  static bool IsOther(HWND window);
  void ForgetSaved();

  // The remembered window, as the steps ask of it.
  bool Exists() override;
  bool InFront() override;
  bool BringForward() override;
  void FocusControl() override;
  bool ModifiersDown() override;
  void SendPasteKeys(bool shiftInsert) override;
  void PutClipboardBack() override;

  // The focus events have no data of their own.
  static Win32PasteBack* instance_;

  HWND owner_;
  WinEventHandle foreground_;
  HWND lastOther_ = nullptr;  // the last foreground window outside Quvex
  HWND remembered_ = nullptr;
  HWND rememberedFocus_ = nullptr;
  std::vector<Saved> saved_;
  bool haveSaved_ = false;
  DWORD ours_ = 0;  // the clipboard's sequence number with Quvex's text on it
  PasteSteps steps_;
};

}  // namespace quvex::win32
