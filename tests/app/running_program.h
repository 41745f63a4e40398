// The whole program on the headless platform, for flow tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/form1.h"
#include "hex.h"
#include "app/other_forms.h"
#include "app/program.h"
#include "calendar/calendar_window.h"
#include "fontdlg/font_dialog.h"
#include "keyboard/keyboard_window.h"
#include "platform/headless/headless_platform.h"

namespace quvex {

struct RunningProgram {
  explicit RunningProgram(const std::function<void(HeadlessPlatform&)>& setUp = {}) {
    if (setUp) setUp(os);
    program = std::make_unique<Program>(os.Services());
  }
  HeadlessPlatform os;
  std::unique_ptr<Program> program;

  TForm1& main() { return *program->Form1; }
  Program& p() { return *program; }
  // Lets the start-up sequence (splash) finish.
  void PastSplash() { os.timers.Advance(3000); }
  void Press(VirtualKey key, ShiftState shift = kNoShift, std::uint8_t ch = 0) {
    if (ui::Form* f = program->app.Foreground()) f->PressKey(key, shift, ch);
  }
  void Type(std::string_view text) {
    if (ui::Form* f = program->app.Foreground()) f->Type(text);
  }
  const MemorySettings::Value* Layout(RegRoot root) {
    return os.settings.Get(root, kSettingsKey, kLayoutValue);
  }
};

}  // namespace quvex
