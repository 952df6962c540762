/*
 * Moves channels from their callers to a mixer that lives on its own thread. Add fills a waiting
 * list and wakes the thread, which takes the whole list under the lock but mixes without it, so
 * slow decoding does not hold callers up. Failures gather under the same lock until ReportFailures
 * logs them.
 */
#include "engine/audio/speakers.h"

#include <chrono>

namespace tesslo {
namespace {

constexpr std::chrono::milliseconds kFeedInterval(15);
/// Long enough for the device to play out what it holds.
constexpr std::chrono::milliseconds kSilenceBeforeSleep(600);

}  // namespace

// The thread is the last member, so it starts after all that it uses and is stopped and joined
// before any of that goes.
Speakers::Speakers() : thread_([this](const std::stop_token& stop) { Serve(stop); }) {}

void Speakers::Add(std::shared_ptr<Channel> channel) {
  const std::lock_guard lock(mutex_);
  if (isMissing_) return;
  waiting_.push_back(std::move(channel));
  added_.notify_one();
}

void Speakers::ReportFailures() {
  std::unique_lock lock(mutex_);
  const std::vector<LogMessage> failures = std::exchange(failures_, {});
  lock.unlock();
  for (const LogMessage& failure : failures) Log::Write(failure.level, failure.text);
}

void Speakers::Serve(const std::stop_token& stop) {
  try {
    Mixer mixer(Mixer::Output::Speakers);
    Mix(mixer, stop);
  } catch (const std::exception& error) {
    const std::lock_guard lock(mutex_);
    // From now on Add drops its channels, as no thread is left to take them.
    isMissing_ = true;
    waiting_.clear();
    failures_.push_back({LogLevel::Warning, fmt::format("Nothing is heard: {}", error.what())});
  }
}

void Speakers::Mix(Mixer& mixer, const std::stop_token& stop) {
  const auto hasWaiting = [this] { return !waiting_.empty(); };
  while (!stop.stop_requested()) {
    std::unique_lock lock(mutex_);
    added_.wait_for(lock, stop, mixer.IsIdle() ? kSilenceBeforeSleep : kFeedInterval, hasWaiting);
    const auto channels = std::exchange(waiting_, {});
    lock.unlock();

    const bool isAsleep = channels.empty() && mixer.IsIdle();
    mixer.SetAsleep(isAsleep);
    for (const auto& channel : channels) mixer.Add(channel);
    const std::vector<std::string> failures = mixer.Feed();

    lock.lock();
    for (const std::string& text : failures) failures_.push_back({LogLevel::Error, text});
    // Has no time limit: a new channel or a stop ends it. A channel added during the feed is seen
    // at once, since the condition is checked before waiting.
    if (isAsleep) added_.wait(lock, stop, hasWaiting);
  }
}

}  // namespace tesslo
