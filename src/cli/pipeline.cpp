/*
 * Holds the out-of-line parts of the pipeline: the text of the last system error, the growth of
 * Carry's buffer, the search for the last line break and the default thread count. Carry reserves
 * address space once on Linux and commits it in 2 MiB steps as Room asks for more. When that
 * fails, it moves to malloc and realloc for good.
 */
#include "cli/pipeline.h"

#include <cerrno>
#include <cstdint>

#ifdef __linux__
#include <sched.h>
#include <sys/mman.h>
#endif

namespace quvex::cli {

std::string SystemError() {
  // Empty when errno is 0, which is why callers clear errno before the call they report.
  const int e = errno;
  return e != 0 ? std::string(": ") + std::strerror(e) : std::string();
}

namespace {

constexpr std::size_t kHugePage = std::size_t{1} << 21;

}  // namespace

Carry::~Carry() {
  if (mapping_ != nullptr) {
    Unmap();
  } else {
    std::free(data_);
  }
}

// First the room already held, then more of the reserved space, then memory from the allocator at
// least 25% larger. For example, with size 900, n 200 and capacity 1000, want is max(1100, 1250) =
// 1250. Once copied out of the mapping, `mapping_` is null, so later growth uses realloc.
char* Carry::Room(std::size_t n) {
  if (size_ + n <= capacity_) return data_ + size_;
  if (mapping_ != nullptr && TakeReserved(size_ + n)) return data_ + size_;
  const std::size_t want = std::max(size_ + n, capacity_ + capacity_ / 4);
  void* grown = nullptr;
  if (mapping_ != nullptr) {
    // Past the space held (or refused by the system): on in the allocator's memory.
    grown = std::malloc(want);
    if (grown != nullptr) {
      std::memcpy(grown, data_, size_);
      Unmap();
    }
  } else {
    grown = std::realloc(data_, want);
  }
  if (grown == nullptr) throw CliError{"a line is too long for the memory there is"};
  data_ = static_cast<char*>(grown);
  capacity_ = want;
  return data_ + size_;
}

void Carry::Reserve(std::size_t hold) {
#ifdef __linux__
  // Address space only: nothing is counted against memory until it is taken.
  // Less where the process may only have less (ulimit -v).
  for (std::size_t size : {hold, hold >> 4, hold >> 8}) {
    if (size < kHugePage) break;
    // One huge page more than asked, so that `data_` can be moved up to a 2 MiB boundary and still
    // have `size` bytes behind it.
    void* p = mmap(nullptr, size + kHugePage, PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) continue;
    mapping_ = p;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    // The last modulo makes the offset 0 when the mapping already starts on a boundary.
    data_ = static_cast<char*>(p) + (kHugePage - at % kHugePage) % kHugePage;
    reserved_ = size;
    return;
  }
#else
  (void)hold;
#endif
}

bool Carry::TakeReserved(std::size_t want) {
#ifdef __linux__
  // Rounds up to whole huge pages: 3 MiB becomes 4 MiB.
  want = (want + kHugePage - 1) & ~(kHugePage - 1);
  if (want > reserved_) return false;
  char* const from = data_ + capacity_;
  const std::size_t more = want - capacity_;
  // On failure, Room goes on in the allocator's memory.
  if (mprotect(from, more, PROT_READ | PROT_WRITE) != 0) return false;
  madvise(from, more, MADV_HUGEPAGE);
  madvise(from, more, MADV_POPULATE_WRITE);
  capacity_ = want;
  return true;
#else
  (void)want;
  return false;
#endif
}

void Carry::Unmap() {
#ifdef __linux__
  // Frees the whole mapping, including the page used for alignment.
  munmap(mapping_, reserved_ + kHugePage);
#endif
  mapping_ = nullptr;
}

std::size_t LastLineBreak(std::string_view text) {
  constexpr std::size_t kNear = 4096;
  const std::size_t nearFrom = text.size() > kNear ? text.size() - kNear : 0;
  // For a 10 000-byte text, only the last 4096 bytes are searched first.
  if (const std::size_t last = text.substr(nearFrom).rfind('\n'); last != std::string_view::npos) {
    return nearFrom + last;
  }
  std::size_t last = std::string_view::npos;
  const char* p = text.data();
  const char* const end = text.data() + nearFrom;
  // Searches only before `nearFrom`, keeping the last hit found.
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
  // hardware_concurrency may give 0, so the count is clamped to 1 to 4.
  return std::clamp<std::size_t>(cores, 1, 4);
}

}  // namespace quvex::cli
