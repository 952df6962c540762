/*
 * The calling thread and its helpers draw indexes from one counter until it runs out or a call
 * throws.
 */
#include "tools/pack/common/parallel.h"

#include <atomic>
#include <thread>

namespace tesslo {

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  std::atomic<size_t> next = 0;
  std::atomic<bool> hasFailed = false;
  const auto drain = [&] {
    while (!hasFailed) {
      const size_t index = next++;
      if (index >= count) return;
      try {
        work(index);
      } catch (...) {
        // Lower indexes are already drawn and still run to their end, so the lowest failure is
        // recorded.
        failures[index] = std::current_exception();
        hasFailed = true;
      }
    }
  };
  std::vector<std::jthread> threads;
  const size_t threadCount = std::min<size_t>(count, std::thread::hardware_concurrency());
  while (threads.size() + 1 < threadCount) threads.emplace_back(drain);
  drain();
  // Destroying the threads joins them, so `failures` is complete before it is read.
  threads.clear();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace tesslo
