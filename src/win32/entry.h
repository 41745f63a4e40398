// What the Windows program's entry point asks of the program it runs: the
// program is made by the one place that knows both it and this backend.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "ui/application.h"

namespace quvex::win32 {

class HostedProgram {
 public:
  virtual ~HostedProgram() = default;
  virtual ui::Application& App() = 0;
};

// Defined by the program (src/main).
std::unique_ptr<HostedProgram> CreateProgram(Platform platform);

}  // namespace quvex::win32
