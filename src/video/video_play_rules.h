/// The small rules of the song player's controls: the times it shows, where the seek slider
/// stands, the whole second a clip was left at, and how playing, pausing and seeking open and
/// close the stretches of the clip that count as watched.
#pragma once

#include <cstdint>
#include <string>

namespace tesslo {

class PlayTimeCollector;

/// Whole seconds as minutes and two-digit seconds: 5 s is 0:05, 75.6 s 1:15, 3600 s 60:00.
std::string ConvertToTimeText(double seconds);
/// 0 while the clip's length is not known.
float SliderValue(double currentTime, double totalTime);
/// Halves go to the even second.
int64_t CurrentVideoSecond(double time);
/// The whole clip was covered.
bool IsWholeVideoWatched(double percentage);

/// A touch on the seek slider closes the watched stretch where playback was and, once let go,
/// opens one where the slider was set, so that the stretch jumped over never counts. Only while
/// the clip plays; seeking while paused leaves the stretches alone.
class SeekWatch {
 public:
  explicit SeekWatch(PlayTimeCollector& collector) : collector_(collector) {}

  /// Once a frame.
  void Frame(bool isPlaying, bool isTouching, double playerTime, double sliderTime);
  /// The slider let go of: the player is about to jump from `playerTime` to `sliderTime`. A press
  /// and release within one frame are seen here alone.
  void Released(bool isPlaying, double playerTime, double sliderTime);

 private:
  PlayTimeCollector& collector_;
  bool isStartedTouchingSlider_ = false;
};

}  // namespace tesslo
