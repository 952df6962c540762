/// The count-up clock of a timed game, in whole seconds, shown as "02:05". Its animation runs
/// while it counts. The game reads the time for the outro's sentence.
#pragma once

#include "engine/anim/animator.h"
#include "engine/ui/text.h"

namespace tesslo {

class ExerciseTimer : public Component {
 public:
  /// Whole minutes and seconds; from an hour on it starts again at 00:00.
  static std::string FormatTime(int seconds);

  /// Back to 00:00 with the animation at its start.
  void Initialize(int maxTime);
  /// A second start while counting is ignored.
  void StartTimer();
  /// Keeps the time shown.
  void StopTimer();

  int CurrentTime() const { return currentTime; }
  void SetCurrentTime(int seconds);
  int MaxTime() const { return maxTime; }
  bool IsDone() const { return currentTime >= maxTime; }
  std::string TimeText() const { return timeText ? timeText->text : ""; }

  Ref<Animator> timerAnimator;
  Ref<Text> timeText;

  TESSLO_DESCRIBE(ExerciseTimer, (Component), timerAnimator, timeText, StartTimer, StopTimer)

 private:
  Task Count();

  int currentTime = 0;
  int maxTime = 0;
  TaskHandle timerTask;
};

}  // namespace tesslo
