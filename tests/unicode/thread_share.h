// Workers on threads of their own, started for each job: what the
// converters get from the command line's threads, in tests.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "base/work_share.h"

namespace quvex {

class ThreadShare final : public WorkShare {
 public:
  explicit ThreadShare(std::size_t workers) : workers_(workers) {}
  std::size_t Workers() const override { return workers_; }
  void Run(const std::function<void(std::size_t)>& job) override {
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers_; ++w) threads.emplace_back(job, w);
    job(0);
    for (std::thread& t : threads) t.join();
  }

 private:
  std::size_t workers_;
};

}  // namespace quvex
