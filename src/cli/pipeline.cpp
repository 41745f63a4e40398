#include "cli/pipeline.h"

#include <cerrno>

#ifdef __linux__
#include <sched.h>
#endif

namespace quvex::cli {

std::string SystemError() {
  const int e = errno;
  return e != 0 ? std::string(": ") + std::strerror(e) : std::string();
}

std::size_t LastLineBreak(std::string_view text) {
  constexpr std::size_t kNear = 4096;
  const std::size_t nearFrom = text.size() > kNear ? text.size() - kNear : 0;
  if (const std::size_t last = text.substr(nearFrom).rfind('\n'); last != std::string_view::npos) {
    return nearFrom + last;
  }
  std::size_t last = std::string_view::npos;
  const char* p = text.data();
  const char* const end = text.data() + nearFrom;
  while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    last = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    p = static_cast<const char*>(hit) + 1;
  }
  return last;
}

std::size_t DefaultThreads() {
  std::size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
  }
#endif
  return std::clamp<std::size_t>(cores, 1, 4);
}

}  // namespace quvex::cli
