/*
 * Counts whole seconds up to a maximum in a task, and writes each new value to the text.
 * Initialize sets the maximum and zero, StartTimer runs Count, and StopTimer ends it and freezes
 * the animation.
 */
#include "learning/exercise_timer.h"

#include <fmt/format.h>

namespace tesslo {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr char kPlayTrigger[] = "PlayTimer";

}  // namespace

std::string ExerciseTimer::FormatTime(int seconds) {
  // The second remainder keeps negative input in range: 3725 gives 125, shown as 02:05, and -5
  // gives 3595, shown as 59:55.
  const int withinHour = ((seconds % kSecondsPerHour) + kSecondsPerHour) % kSecondsPerHour;
  return fmt::format("{:02}:{:02}", withinHour / kSecondsPerMinute, withinHour % kSecondsPerMinute);
}

void ExerciseTimer::SetCurrentTime(int seconds) {
  currentTime = seconds;
  if (timeText) timeText->text = FormatTime(seconds);
}

void ExerciseTimer::Initialize(int max) {
  maxTime = max;
  SetCurrentTime(0);
  if (timerAnimator) timerAnimator->Rebind();
}

void ExerciseTimer::StartTimer() {
  if (timerTask.IsRunning()) return;
  timerTask = StartTask(Count());
  if (!timerAnimator) return;
  timerAnimator->speed = 1;
  timerAnimator->SetTrigger(kPlayTrigger);
}

void ExerciseTimer::StopTimer() {
  if (!timerTask.IsRunning()) return;
  timerTask.Stop();
  timerTask = {};
  if (timerAnimator) timerAnimator->speed = 0;
}

Task ExerciseTimer::Count() {
  while (currentTime < maxTime) {
    co_await Seconds(1);
    SetCurrentTime(currentTime + 1);
  }
  // Brings back a time that was set beyond the maximum.
  SetCurrentTime(maxTime);
}

}  // namespace tesslo
