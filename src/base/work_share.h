// Work shared out between threads. The command-line converters own the
// threads and lend them to the conversion of a long line, which stays free
// of threads itself.
#pragma once

#include <cstddef>
#include <functional>

namespace quvex {

class WorkShare {
 public:
  virtual ~WorkShare() = default;
  // How many workers take part; the calling thread is worker 0.
  virtual std::size_t Workers() const = 0;
  // Runs job(w) for every worker w side by side and returns when each has
  // returned. `job` must not throw.
  virtual void Run(const std::function<void(std::size_t worker)>& job) = 0;
};

}  // namespace quvex
