/*
 * Turns times into what the controls show, and turns slider touches into the ends and starts of
 * watched stretches. SeekWatch remembers between frames whether it has already closed a stretch
 * for the current touch, so Frame and Released never both handle one release.
 */
#include "video/video_play_rules.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "learning/datacollection/play_time_collector.h"

namespace tesslo {

std::string ConvertToTimeText(double seconds) {
  constexpr int64_t kSecondsPerMinute = 60;
  // Infinite, NaN and negative times become 0, since casting a non-finite value to an integer is
  // undefined.
  const auto whole = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  return fmt::format("{}:{:02}", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
}

float SliderValue(double currentTime, double totalTime) {
  return totalTime > 0 ? static_cast<float>(currentTime / totalTime) : 0;
}

// Rounds rather than cuts: 12.6 gives 13, 12.5 gives 12 and 13.5 gives 14 in the default rounding
// mode.
int64_t CurrentVideoSecond(double time) { return std::llrint(time); }

bool IsWholeVideoWatched(double percentage) {
  // In effect the share must reach 1: the double just below 1 already leaves a gap far larger than
  // this limit. Shares above 1 pass too.
  return std::max(0.0, 1 - percentage) <= std::numeric_limits<double>::denorm_min();
}

void SeekWatch::Frame(bool isPlaying, bool isTouching, double playerTime, double sliderTime) {
  if (!isPlaying) return;
  // Touched while playing at 20 s and let go at 90 s, the first stretch ends at 20 and the next
  // starts at 90.
  if (isTouching && !isStartedTouchingSlider_) {
    collector_.EndOfCollection(playerTime);
    isStartedTouchingSlider_ = true;
  } else if (!isTouching && isStartedTouchingSlider_) {
    collector_.StartCollection(sliderTime);
    isStartedTouchingSlider_ = false;
  }
}

void SeekWatch::Released(bool isPlaying, double playerTime, double sliderTime) {
  // If Frame saw the press, it also opens the new stretch on a later frame, so acting here would
  // close and open twice.
  if (!isPlaying || isStartedTouchingSlider_) return;
  collector_.EndOfCollection(playerTime);
  collector_.StartCollection(sliderTime);
}

}  // namespace tesslo
