// The steps of pasting into the program the user came from, a timer tick
// apart, apart from the system they run on: the window is asked forward and
// watched until it stays there, its control gets the keyboard, the keys wait
// for the user's Ctrl, Shift and Alt to come up, the paste keys go, and a
// moment later the clipboard is put back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace quvex {

// What the steps ask of the system about the remembered window.
class PasteTarget {
 public:
  virtual ~PasteTarget() = default;
  // The window is still there.
  virtual bool Exists() = 0;
  // It is the foreground window.
  virtual bool InFront() = 0;
  // Asks for it to come forward; false when the system refuses at once.
  virtual bool BringForward() = 0;
  // Its focused control gets the keyboard.
  virtual void FocusControl() = 0;
  // Ctrl, Shift or Alt is held down.
  virtual bool ModifiersDown() = 0;
  virtual void SendPasteKeys(bool shiftInsert) = 0;
  // What the clipboard held before comes back, if it still holds Quvex's text.
  virtual void PutClipboardBack() = 0;
};

class PasteSteps {
 public:
  enum class Step : std::uint8_t { None, Activating, Waiting, PuttingBack };

  static constexpr int kTickMs = 20;       // between looks at the window and the modifiers
  static constexpr int kMaxActivate = 50;  // ticks: a window not forward in a second will not come
  static constexpr int kSettle = 3;        // ticks in front before the keys go
  static constexpr int kMaxWait = 100;     // ticks: two seconds, then the keys go anyway
  static constexpr int kMaxAgain = 5;      // times the window may be taken away again
  static constexpr int kPutBackAfterMs = 600;  // the program has read the clipboard by then

  PasteSteps(TimerService& timers, PasteTarget& target) : timers_(timers), target_(target) {}
  PasteSteps(const PasteSteps&) = delete;
  PasteSteps& operator=(const PasteSteps&) = delete;
  ~PasteSteps();

  // A paste begins (one under way is dropped); `done` hears how it went, now
  // or when the window has answered.
  void Start(bool shiftInsert, std::function<void(PasteResult)> done);
  // The user is back in Quvex before the keys went: nothing is sent, the
  // text stays on the clipboard, and `done` hears NoFocus. A clipboard
  // waiting to be put back still is.
  void CancelKeys();
  // Stops everything, the clipboard's return too; true when it was waiting.
  bool Stop();
  Step Current() const { return step_; }

 private:
  void Next(Step step, int ms);
  void Tick();
  void Done(PasteResult result);

  TimerService& timers_;
  PasteTarget& target_;
  Step step_ = Step::None;
  int timer_ = 0;
  bool shiftInsert_ = false;
  std::function<void(PasteResult)> done_;
  int waited_ = 0;       // ticks in the step
  int settled_ = 0;      // ticks the window has stayed in front
  int activations_ = 0;  // times the window was taken away after it came
};

}  // namespace quvex
