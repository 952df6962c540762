/// The thread that opens the sound device and keeps it fed. It sleeps while nothing plays.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace tesslo {

class Speakers {
 public:
  Speakers();

  void Add(std::shared_ptr<Channel> channel);
  /// Logs what has gone wrong on the thread.
  void ReportFailures();

 private:
  void Serve(const std::stop_token& stop);
  void Mix(Mixer& mixer, const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any added_;
  std::vector<std::shared_ptr<Channel>> waiting_;
  std::vector<LogMessage> failures_;
  bool isMissing_ = false;
  std::jthread thread_;
};

}  // namespace tesslo
