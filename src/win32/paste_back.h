// Pasting into the program the user came from, on Windows: the foreground
// window watched, the focus given back, the paste keys sent, and the
// clipboard put back as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "win32/win32.h"

namespace quvex::win32 {

class Win32PasteBack final : public PasteBack {
 public:
  // `owner` opens the clipboard.
  explicit Win32PasteBack(HWND owner);
  Win32PasteBack(const Win32PasteBack&) = delete;
  Win32PasteBack& operator=(const Win32PasteBack&) = delete;
  ~Win32PasteBack() override;

  void Remember() override;
  void SaveClipboard() override;
  void Paste(const std::vector<std::string>& shiftInsertClasses,
             std::function<void(PasteResult)> done) override;

 private:
  // The steps of a paste, a timer tick apart: the window comes forward, the
  // user's modifiers come up, the keys go, the clipboard comes back.
  enum class Step : std::uint8_t { None, Activating, Waiting, PuttingBack };

  // One format the clipboard held, copied.
  struct Saved {
    UINT format = 0;
    std::vector<char> data;          // a memory block's bytes
    HENHMETAFILE picture = nullptr;  // or an enhanced metafile
  };

  static void CALLBACK ForegroundProc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                      LONG child, DWORD thread, DWORD time);
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  // A window the user may have come from: not Quvex's, not the taskbar's.
  static bool IsOther(HWND window);
  void Next(Step step, UINT ms);
  void Tick();
  void Done(PasteResult result);
  void SendPasteKeys();
  void PutBack();
  void ForgetSaved();

  // The timers and the focus events have no data of their own.
  static Win32PasteBack* instance_;

  HWND owner_;
  HWINEVENTHOOK foreground_ = nullptr;
  HWND lastOther_ = nullptr;  // the last foreground window outside Quvex
  HWND remembered_ = nullptr;
  HWND rememberedFocus_ = nullptr;
  std::vector<Saved> saved_;
  bool haveSaved_ = false;
  DWORD ours_ = 0;  // the clipboard's sequence number with Quvex's text on it
  bool shiftInsert_ = false;
  std::function<void(PasteResult)> done_;
  Step step_ = Step::None;
  UINT_PTR timer_ = 0;
  int waited_ = 0;       // ticks in the step
  int settled_ = 0;      // ticks the window has stayed in front
  int activations_ = 0;  // times the window was asked to come forward
};

}  // namespace quvex::win32
