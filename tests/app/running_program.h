// The whole program on the headless platform, for flow tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/about_box.h"
#include "app/award_window.h"
#include "app/calendar_window.h"
#include "app/exit_confirmation.h"
#include "app/font_dialog.h"
#include "app/keyboard_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "headless/headless_platform.h"
#include "hex.h"

namespace quvex {

// Holds a headless platform and the whole program built on it. The optional setUp callback runs on
// the platform before Program is constructed, so any settings, fonts or hot-key conditions it
// prepares are already in place when the program starts up.
struct RunningProgram {
  explicit RunningProgram(const std::function<void(HeadlessPlatform&)>& setUp = {}) {
    if (setUp) setUp(os);
    program = std::make_unique<Program>(os.Services());
  }
  // Declared before program, so it is constructed first and destroyed last; Program is given
  // os.Services(), and the tests keep reading os after calls into the program.
  HeadlessPlatform os;
  std::unique_ptr<Program> program;

  TForm1& main() { return *program->Form1; }
  Program& p() { return *program; }
  // Lets the start-up sequence (splash) finish.
  void PastSplash() { os.timers.Advance(3000); }
  // Goes to whichever form is in the foreground and does nothing when there is none, so keys never
  // reach a hidden window.
  void Press(VirtualKey key, ShiftState shift = kNoShift, std::uint8_t ch = 0) {
    if (ui::Form* f = program->app.Foreground()) f->PressKey(key, shift, ch);
  }
  void Type(std::string_view text) {
    if (ui::Form* f = program->app.Foreground()) f->Type(text);
  }
  // Returns null when the value is absent under that root; callers read it with std::get, which
  // throws if the stored type is not uint32.
  const MemorySettings::Value* Layout(RegRoot root) {
    return os.settings.Get(root, kSettingsKey, kLayoutValue);
  }
};

// The program past its splash, with its windows at hand.
struct ProgramFixture : testing::Test {
  // The body runs after every member is initialised, so r exists and m, dlg, cal and kw are
  // already bound when the splash is run.
  ProgramFixture() { r.PastSplash(); }
  RunningProgram r;
  // These references are bound from r in declaration order, so r must stay declared above them.
  TForm1& m = r.main();
  TForm2& dlg = *r.p().Form2;
  TForm4& cal = *r.p().Form4;
  TForm8& kw = *r.p().Form8;
};

}  // namespace quvex
