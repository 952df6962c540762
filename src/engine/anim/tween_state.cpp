/*
 * Keeps the list of tweens and moves each along its own time. StepAll adds the frame time and
 * calls Seek, which works out the round and the progress; Show passes the eased progress to
 * `apply` and seeks a sequence's steps, and Complete runs the callback. Ended tweens leave the
 * list in a sweep after the stepping.
 */
#include "engine/anim/tween_state.h"

#include "engine/core/log.h"

namespace tesslo {
namespace {

/// Sums of frame times fall a hair short of round durations.
constexpr float kTimeSlack = 1e-5f;

std::vector<std::shared_ptr<TweenState>> tweens;

}  // namespace

std::shared_ptr<TweenState> TweenState::Start(const Referable& target, float seconds) {
  const auto& state = tweens.emplace_back(std::make_shared<TweenState>());
  state->target = RefBase(&target);
  state->seconds = std::max(seconds, 0.0f);
  return state;
}

const std::vector<std::shared_ptr<TweenState>>& TweenState::All() { return tweens; }

float TweenState::Length() const {
  return loops < 0 ? INFINITY : delay + seconds * static_cast<float>(loops);
}

void TweenState::Seek(float time) {
  if (!IsRunning() || time + kTimeSlack < delay) return;
  const bool isOver = time + kTimeSlack >= Length();
  const float rounds = seconds > 0 ? std::max(time - delay, 0.0f) / seconds : 0;
  // The end belongs to the last round: with 2 loops of 1 second, time 2 gives round 1 and not 2,
  // so BackAndForth finishes at its start value.
  const int round = isOver ? std::max(loops - 1, 0) : static_cast<int>(rounds);
  if (std::exchange(loop, round) != round && !steps.empty()) {
    // Finishes the steps whose end fell between two frames before they are rewound; otherwise
    // their last value and completion would be lost.
    Show(1);
    for (const Step& step : steps) step.tween->Rewind();
  }
  const float progress = isOver ? 1 : rounds - static_cast<float>(round);
  const bool isBackwards = loopStyle == LoopStyle::BackAndForth && round % 2 == 1 && steps.empty();
  Show(isBackwards ? 1 - progress : progress);
  if (isOver) Complete();
}

void TweenState::Show(float progress) {
  if (apply) apply(Eased(ease, progress));
  for (size_t i = 0; i < steps.size() && IsRunning(); ++i) {
    // Steps follow plain time, not the sequence's ease. A step that is not yet due gets a negative
    // time.
    steps[i].tween->Seek(progress * seconds - steps[i].start);
  }
}

void TweenState::Rewind() {
  // A killed step stays killed through later rounds.
  if (outcome == Outcome::Completed) outcome = Outcome::Running;
  loop = 0;
  for (const Step& step : steps) step.tween->Rewind();
}

void TweenState::Complete() {
  if (!IsRunning()) return;
  // Set before the callback, which may ask for the result or call Kill.
  outcome = Outcome::Completed;
  Guarded("a tween's completion", [this] { CallIfSet(onComplete); });
}

void TweenState::Kill() {
  if (!IsRunning()) return;
  // Puts the punch back at its base; IsRunning has just shown that the target still lives.
  if (punched) apply(1);
  outcome = Outcome::Killed;
  for (const Step& step : steps) step.tween->Kill();
}

void Tweens::StepAll(float deltaTime) {
  // By index: completions start tweens, which take their first step in the next frame.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    // The reference holds when a completion makes the list grow, as the list stores pointers.
    TweenState& tween = *tweens[i];
    if (tween.isPaused || tween.isInSequence) continue;
    tween.elapsed += deltaTime;
    try {
      tween.Seek(static_cast<float>(tween.elapsed));
    } catch (const std::exception& error) {
      tween.outcome = TweenState::Outcome::Killed;
      Log::Write(LogLevel::Exception, error.what(), "a tween");
    }
  }
  // The steps of a sequence stay listed while it may rewind them.
  std::erase_if(tweens, [](const auto& tween) {
    if (tween->IsRunning() || (tween->isInSequence && tween.use_count() > 1)) return false;
    // A completion may hold the tween's own handle.
    tween->onComplete = nullptr;
    for (const TweenState::Step& step : std::exchange(tween->steps, {})) {
      // Without the flag the sweep drops the step, now or in the next frame, even if a handle to
      // it is still kept.
      step.tween->isInSequence = false;
      step.tween->Kill();
    }
    return true;
  });
}

}  // namespace tesslo
