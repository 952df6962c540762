/*
 * Implements the handles that set up and stop tweens, and the calls that act on the tweens of a
 * target or scene. Handles share the tween's state, so a setter changes the tween itself and
 * returns another handle to it. A sequence is a tween without `apply` whose length grows with its
 * steps; once added, a step is moved by the sequence and no longer by StepAll.
 */
#include "engine/anim/tween.h"

#include "engine/anim/tween_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tesslo {

Tween Tween::WithEase(Ease ease) const {
  if (state_) state_->ease = ease;
  return *this;
}

Tween Tween::WithDelay(float seconds) const {
  if (state_) state_->delay = seconds;
  return *this;
}

Tween Tween::WithLoops(int count, LoopStyle style) const {
  if (!state_) return *this;
  state_->loops = count;
  state_->loopStyle = style;
  return *this;
}

Tween Tween::OnComplete(Action action) const {
  if (state_) state_->onComplete = std::move(action);
  return *this;
}

void Tween::Kill() const {
  if (state_) state_->Kill();
}

bool Tween::IsDone() const { return !state_ || !state_->IsRunning(); }
// False while it still runs, and for an empty handle although that counts as done.
bool Tween::Result() const { return state_ && state_->outcome == TweenState::Outcome::Completed; }

TweenSequence::TweenSequence(const Referable& target) : Tween(TweenState::Start(target, 0)) {}

TweenSequence& TweenSequence::Then(const Tween& tween) {
  // The end of the longest step so far: after Then with 1 second and Alongside with 2, the next
  // Then starts at 2.
  lastStart_ = state_->seconds;
  return Alongside(tween);
}

TweenSequence& TweenSequence::Alongside(const Tween& tween) {
  // An endless tween has no place in a sequence and goes on by itself.
  if (!tween.state_ || tween.state_->loops < 0) return *this;
  tween.state_->isInSequence = true;
  state_->steps.push_back({lastStart_, tween.state_});
  // The length is taken here, delay and loops included, so set those before adding the tween.
  state_->seconds = std::max(state_->seconds, lastStart_ + tween.state_->Length());
  return *this;
}

TweenSequence& TweenSequence::ThenCall(Action action) {
  if (!state_->target) return *this;
  // A step of no length, completed when the sequence reaches its start.
  return Then(Tween(TweenState::Start(*state_->target.Target(), 0)).OnComplete(std::move(action)));
}

namespace Tweens {

Tween Run(const Referable& target, float seconds, std::function<void(float)> apply) {
  const auto state = TweenState::Start(target, seconds);
  state->apply = std::move(apply);
  return Tween(state);
}

void Kill(const Referable& target) {
  for (const auto& tween : TweenState::All()) {
    // Kill only marks the tween and StepAll removes it later, so the list keeps its size in this
    // loop.
    if (tween->target.Target() == &target) tween->Kill();
  }
}

void KillAll() {
  for (const auto& tween : TweenState::All()) tween->Kill();
}

void KillInScene(const Scene& scene) {
  for (const auto& tween : TweenState::All()) {
    const Referable* target = tween->target.Target();
    const Object* object = dynamic_cast<const Object*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target)) {
      object = &component->Owner();
    }
    // A tween whose target is neither an object nor a component is passed over.
    if (object && &object->OwnScene() == &scene) tween->Kill();
  }
}

void SetPaused(const Referable& target, bool paused) {
  for (const auto& tween : TweenState::All()) {
    // StepAll reads the flag, Seek does not, so a step pauses with its sequence and not by its own
    // flag.
    if (tween->target.Target() == &target) tween->isPaused = paused;
  }
}

bool IsTweening(const Referable& target) {
  return std::ranges::any_of(TweenState::All(), [&](const auto& tween) {
    return tween->IsRunning() && tween->target.Target() == &target;
  });
}

}  // namespace Tweens
}  // namespace tesslo
