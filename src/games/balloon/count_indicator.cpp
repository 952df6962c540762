/*
 * Counts down one digit a second over a start signal. StartCount starts the signal, then shows,
 * swells and records each digit, and returns only when both digits and signal are over. Without a
 * text object the count still runs and is recorded, unseen.
 */
#include "games/balloon/count_indicator.h"

#include <fmt/format.h>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExercise {
namespace {

constexpr int kSignalSource = 0;
constexpr int kSteps = 2;

}  // namespace

void CountIndicator::OnCreate() {
  if (startCount) startCount->Owner().SetActive(false);
}

void CountIndicator::Swell(Object& digit) const {
  // The lists can be set from outside, so a short one skips the swell and leaves the digit at its
  // plain size.
  if (startCountScaleValues.size() < kSteps || startCountScaleDelayTimes.size() < kSteps ||
      startCountScaleEases.size() < kSteps) {
    return;
  }
  TweenSequence steps(digit);
  for (int step = 0; step < kSteps; ++step) {
    steps.Then(
        Tweens::Scale(digit, Vec3(startCountScaleValues[step]), startCountScaleDelayTimes[step])
            .WithEase(startCountScaleEases[step]));
  }
}

Task CountIndicator::StartCount(std::string audioPath) {
  co_await Seconds(startCountDelayTime);
  const Completion<> signal = PlayOneShotSoundToEnd(audioPath, kSignalSource);
  for (int count = startSignalCount; count >= 1; --count) {
    const std::string digit = fmt::format("{}", count);
    if (startCount) {
      startCount->Owner().SetActive(true);
      startCount->text = digit;
      Swell(startCount->Owner());
    }
    CommonDataCollectionManager::TextDisplayed(digit);
    Log::Info("Count : {}", count);
    co_await Seconds(1);
  }
  if (startCount) startCount->Owner().SetActive(false);
  // The signal may outlast the digits; awaiting it here keeps the game from starting over it.
  co_await signal;
}

}  // namespace tesslo::TessloExercise
