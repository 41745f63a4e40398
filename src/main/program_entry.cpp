// The program entry: the application's windows, run by the Win32 backend.
#include "app/program.h"
#include "win32/entry.h"

namespace quvex::win32 {
namespace {

class QuvexProgram final : public HostedProgram {
 public:
  explicit QuvexProgram(Platform platform) : program_(platform) {}
  ui::Application& App() override { return program_.app; }

 private:
  Program program_;
};

}  // namespace

std::unique_ptr<HostedProgram> CreateProgram(Platform platform) {
  return std::make_unique<QuvexProgram>(platform);
}

}  // namespace quvex::win32
