/// How long the sender waits before it tries again after failures in a row: a second after the
/// first, twice as long after each further one, and never more than five minutes, so that a
/// service in trouble is not flooded and a device offline for hours still tries now and then.
#pragma once

#include <algorithm>

namespace tesslo {

class RetryDelay {
 public:
  static constexpr double kFirstSeconds = 1;
  static constexpr double kLongestSeconds = 300;

  /// Counts a failure and gives the wait before the next try.
  double Failed() {
    seconds_ = seconds_ == 0 ? kFirstSeconds : std::min(seconds_ * 2, kLongestSeconds);
    return seconds_;
  }
  /// After a success, or when the network has changed.
  void Reset() { seconds_ = 0; }

 private:
  double seconds_ = 0;
};

}  // namespace tesslo
