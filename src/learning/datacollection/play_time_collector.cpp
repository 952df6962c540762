#include "learning/datacollection/play_time_collector.h"

#include <cmath>

#include "engine/core/clock.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr int64_t kFourDecimals = 10'000;

/// Halves go to the even neighbour.
int64_t WholeSeconds(double seconds) { return std::llrint(seconds); }

}  // namespace

void PlayTimeCollector::StartCollection(double startTime) {
  openSince_ = startTime;
  Debug::Log("StartCollection   {}", startTime);
}

void PlayTimeCollector::EndOfCollection(double endTime) {
  const std::optional<double> start = std::exchange(openSince_, std::nullopt);
  if (!start || !std::isfinite(endTime - *start) || endTime < *start) return;
  Debug::Log("EndOfCollection    {},   {}", *start, endTime);
  for (int64_t second = WholeSeconds(*start); second < WholeSeconds(endTime); ++second) {
    coveredSeconds_.insert(second);
  }
}

double PlayTimeCollector::GetPlayingPercentage(double totalPlayTime) const {
  const int64_t length = WholeSeconds(totalPlayTime);
  const int64_t covered = std::ssize(coveredSeconds_);
  if (length <= 0 || covered == 0) return 0;
  Debug::Log("playTime / totalTime = {}", static_cast<double>(covered) / length);
  // In whole numbers, or 7 of 10 would be cut to 0.6999.
  // NOLINTNEXTLINE(bugprone-integer-division): cutting to four decimals is the point.
  const double share = static_cast<double>(covered * kFourDecimals / length) / kFourDecimals;
  Debug::Log("Percent = {}", share);
  return share;
}

void PlayTimeCollector::StartTotalTimer() {
  // Not the time of day, which can jump while a clip plays.
  totalTimer_ = Clock::RealTime();
  Debug::Log("Start total timer {}",
             FormatTime(Clock::UnixMilliseconds(), "%F %T", TimeZone::Local));
}

double PlayTimeCollector::GetTotalTime() const {
  const double milliseconds = totalTimer_ ? (Clock::RealTime() - *totalTimer_) * 1000 : 0;
  Debug::Log("Play total time = {}", milliseconds);
  return milliseconds;
}

}  // namespace tesslo
