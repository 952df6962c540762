/*
 * Shares the indexes of one call among the caller and a few lasting helper threads. Run posts a
 * Job and wakes the helpers, then takes indexes itself and waits until every one is done. A shared
 * counter hands the indexes out, so a slow part holds up only the thread that runs it.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tesslo::Parallel {
namespace {

/// Beside the caller. The driver's rasteriser takes the other cores for the frame before.
constexpr unsigned kMostHelpers = 3;

/// One call of `For`. A helper that wakes only after it ended still holds it, finds nothing left
/// to take, and never reaches `work`, which may be gone by then.
struct Job {
  const std::function<void(size_t)>* work = nullptr;
  size_t count = 0;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::exception_ptr failure;

  void Take() {
    size_t ran = 0;
    // Each fetch_add gives an index to one thread only. The counter runs past `count`, once for
    // each thread that finds nothing left.
    for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      // A failed index still counts as done; otherwise Wait would never return.
      try {
        (*work)(i);
      } catch (...) {
        const std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
      }
      ++ran;
    }
    if (ran > 0 && done.fetch_add(ran) + ran == count) {
      // Without the lock the notice could fall between Wait's test and its sleep, and be lost.
      const std::lock_guard lock(mutex);
      finished.notify_all();
    }
  }

  void Wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done.load() == count; });
  }
};

class Team {
 public:
  Team() {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    // Eight cores give three helpers, one core gives none.
    const unsigned count = std::min(cores - 1, kMostHelpers);
    for (unsigned i = 0; i < count; ++i) {
      threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
  }

  void Run(size_t count, const std::function<void(size_t)>& work) {
    auto job = std::make_shared<Job>();
    job->work = &work;
    job->count = count;
    {
      const std::lock_guard lock(mutex_);
      job_ = job;
      ++round_;
    }
    posted_.notify_all();
    job->Take();
    job->Wait();
    {
      const std::lock_guard lock(mutex_);
      if (job_ == job) job_.reset();
    }
    if (job->failure) std::rethrow_exception(job->failure);
  }

  size_t Size() const { return threads_.size() + 1; }

 private:
  void Serve(const std::stop_token& stop) {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (posted_.wait(lock, stop, [&] { return round_ != seen; })) {
      seen = round_;
      // Null if the round ended before this helper woke.
      const std::shared_ptr<Job> job = job_;
      lock.unlock();
      if (job) job->Take();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::shared_ptr<Job> job_;
  uint64_t round_ = 0;
  // Declared last, so destroyed first: the threads are stopped and joined while the mutex and
  // condition still exist.
  std::vector<std::jthread> threads_;
};

Team& TheTeam() {
  static Team team;
  return team;
}

}  // namespace

void For(size_t count, const std::function<void(size_t)>& work) {
  if (count == 0) return;
  if (count == 1 || TheTeam().Size() == 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  TheTeam().Run(count, work);
}

size_t Lanes() { return TheTeam().Size(); }

}  // namespace tesslo::Parallel
