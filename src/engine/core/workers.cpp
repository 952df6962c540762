/*
 * Pairs each job with a future: Run queues the job for the threads and keeps the future in
 * `results`, from which Deliver later takes the action and runs it. The mutex guards only the
 * queue, since `results` stays on the main thread. The threads start with the first Run, and
 * Shutdown joins them.
 */
#include "engine/core/workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace tesslo::Workers {
namespace {

constexpr unsigned kMostThreads = 4;

class Pool {
 public:
  Pool() {
    // hardware_concurrency may return 0 when it cannot tell; the clamp makes that 1.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    for (unsigned i = 0; i < count; ++i) {
      threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
  }

  void Add(std::function<Action()> work) {
    std::packaged_task<Action()> job(std::move(work));
    results.push_back(job.get_future());
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    queued_.notify_one();
  }

  /// Main thread only.
  std::deque<std::future<Action>> results;

 private:
  void Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // The wait also returns true on a stop while jobs remain, so the stop is tested again and
    // those jobs are dropped.
    while (queued_.wait(lock, stop, [&] { return !queue_.empty(); }) && !stop.stop_requested()) {
      std::packaged_task<Action()> job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      job();
      // Frees what the work captured before the lock is taken again.
      job = {};
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any queued_;
  std::deque<std::packaged_task<Action()>> queue_;
  // Declared last, so destroyed first: the threads are joined while the mutex and the queue still
  // exist.
  std::vector<std::jthread> threads_;
};

std::unique_ptr<Pool> pool;
std::optional<bool> waitsForWork;

bool IsReady(const std::future<Action>& result) {
  return waitsForWork.value_or(Clock::IsStepped()) ||
         result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void Run(std::function<Action()> work) {
  if (!pool) pool = std::make_unique<Pool>();
  pool->Add(std::move(work));
}

void Deliver() {
  // Work queued by a delivered action waits for the next frame.
  for (size_t i = 0, left = pool ? pool->results.size() : 0; left > 0; --left) {
    if (!IsReady(pool->results[i])) {
      ++i;
      continue;
    }
    // Taken out before the action runs, because the action may call Run, which grows `results`.
    std::future<Action> result = std::move(pool->results[i]);
    pool->results.erase(pool->results.begin() + static_cast<ptrdiff_t>(i));
    Guarded("background work", [&] { CallIfSet(result.get()); });
  }
}

void WaitForWork(std::optional<bool> waits) { waitsForWork = waits; }

void Shutdown() { pool.reset(); }

}  // namespace tesslo::Workers
