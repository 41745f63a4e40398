#include "platform/paste_steps.h"

#include <utility>

namespace quvex {

PasteSteps::~PasteSteps() {
  if (timer_ != 0) timers_.Stop(timer_);
}

void PasteSteps::Start(bool shiftInsert, std::function<void(PasteResult)> done) {
  Next(Step::None, 0);
  done_ = nullptr;
  if (!target_.Exists()) {
    done(PasteResult::Gone);
    return;
  }
  // Quvex had the foreground (the user pressed Enter in it), so the system
  // lets it hand the foreground on; the window comes forward a moment later.
  if (!target_.BringForward()) {
    done(PasteResult::NoFocus);
    return;
  }
  shiftInsert_ = shiftInsert;
  done_ = std::move(done);
  activations_ = 0;
  Next(Step::Activating, kTickMs);
}

void PasteSteps::CancelKeys() {
  if (step_ == Step::Activating || step_ == Step::Waiting) {
    Next(Step::None, 0);
    Done(PasteResult::NoFocus);
  }
}

bool PasteSteps::Stop() {
  const bool puttingBack = step_ == Step::PuttingBack;
  Next(Step::None, 0);
  done_ = nullptr;
  return puttingBack;
}

void PasteSteps::Next(Step step, int ms) {
  if (timer_ != 0) timers_.Stop(timer_);
  timer_ = 0;
  step_ = step;
  waited_ = 0;
  settled_ = 0;
  if (step != Step::None) timer_ = timers_.Start(ms, [this] { Tick(); });
}

void PasteSteps::Tick() {
  switch (step_) {
    case Step::Activating:
      if (!target_.Exists()) {
        Next(Step::None, 0);
        Done(PasteResult::Gone);
        return;
      }
      if (!target_.InFront()) {
        settled_ = 0;
        if (++waited_ >= kMaxActivate) {
          Next(Step::None, 0);
          Done(PasteResult::NoFocus);
        } else if (waited_ % 5 == 0) {
          // Hiding Quvex's window may have brought another window forward
          // after the first request: ask again.
          target_.BringForward();
        }
        return;
      }
      // In front for a few ticks (hiding Quvex's window can bring another
      // window forward a moment later); then its control gets the keyboard.
      if (++settled_ < kSettle) return;
      target_.FocusControl();
      Next(Step::Waiting, kTickMs);
      return;
    case Step::Waiting:
      if (!target_.InFront()) {  // taken away again
        if (++activations_ > kMaxAgain) {
          Next(Step::None, 0);
          Done(PasteResult::NoFocus);
          return;
        }
        target_.BringForward();
        Next(Step::Activating, kTickMs);
        return;
      }
      // The keys go when the user's Ctrl, Shift and Alt are up (Shift+Enter).
      if (target_.ModifiersDown() && ++waited_ < kMaxWait) return;
      target_.SendPasteKeys(shiftInsert_);
      Next(Step::PuttingBack, kPutBackAfterMs);
      Done(PasteResult::Pasted);
      return;
    case Step::PuttingBack:
      Next(Step::None, 0);
      target_.PutClipboardBack();
      return;
    case Step::None:
      Next(Step::None, 0);
      return;
  }
}

void PasteSteps::Done(PasteResult result) {
  if (auto done = std::exchange(done_, nullptr)) done(result);
}

}  // namespace quvex
