/*
 * Moves each playing animation's timer on with the frames and passes the eased value to
 * ApplyValue, which sets a pose in the plain effects and serves the sequence and the random player
 * as a tick. Play, Pause and Stop change the state flags before they call a subclass's hook, so a
 * hook and ApplyValue can rely on them. A run that reaches its end goes through Stop as well,
 * which rewinds the clock and lets the subclass clean up. Players reach their entries through the
 * same public calls, and each entry keeps a clock of its own. The spinner and the button lock at
 * the end do not use this clock.
 */
#include "books/page_animations.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tesslo {

// The clock.

void AnimationBase::Play() {
  // The start hook and the first pose come at once even with a delay, which holds back only the
  // timer.
  if (isPlaying) return;
  isPlaying = true;
  if (isPaused) {
    isPaused = false;
    OnAnimationResumed();
  } else {
    OnStartAnimation();
  }
  UpdateAnimation();
}

void AnimationBase::Pause() {
  if (!isPlaying || isPaused) return;
  isPlaying = false;
  isPaused = true;
  OnAnimationPaused();
}

void AnimationBase::Stop() {
  // An animation that is neither playing nor paused returns here, so OnStop runs once for each
  // run.
  if (!isPlaying && !isPaused) return;
  timer = 0;
  delayTimer = 0;
  iteration = 0;
  isPlaying = false;
  isPaused = false;
  OnStop();
}

void AnimationBase::StopAndReset() {
  Stop();
  UpdateAnimation();
}

void AnimationBase::UpdateAnimation() { ApplyValue(animationCurve.Evaluate(NormalizedTime())); }

void AnimationBase::SetTime(float value) {
  timer = value;
  UpdateAnimation();
}

float AnimationBase::NormalizedTime() const {
  // The namespace must be written out, because the member of the same name hides the free
  // function.
  return tesslo::NormalizedTime(style, timer, Length());
}

void AnimationBase::SetNormalizedTime(float value) {
  // The share is of the whole length: 0.25 of a length of 4 puts the timer at 1.
  timer = Clamp01(value) * Length();
  UpdateAnimation();
}

void AnimationBase::OnUpdate() {
  if (!isPlaying) return;
  const float seconds = Clock::Delta();
  // The frame that ends the delay also moves the timer, by its full step. With a delay of 0.5 and
  // frames of 0.2, the third brings delayTimer to 0.6 and the timer to 0.2.
  if (delayTimer < delay) {
    delayTimer += seconds;
    if (delayTimer < delay) return;
  }
  timer += seconds;
  if (const std::optional<int> repeat = RepeatAt(style, timer, Length(), iteration)) {
    iteration = *repeat;
    OnAnimationRepeat();
  }
  // The repeat hook may have called Stop, as sounds and particles do, so isPlaying is tested
  // again.
  if (isPlaying && RunIsOver(style, timer, Length())) {
    OnAnimationFinished();
    // The last pose has to be shown before Stop sets the timer back to 0. Stop itself shows no
    // pose.
    UpdateAnimation();
    Stop();
  }
  if (isPlaying) UpdateAnimation();
}

// Effects.

void AnimationPosition::ApplyValue(float value) {
  // Unclamped, so a curve that rises above 1 overshoots: from 0 to 10, a value of 1.1 gives 11.
  const Vec3 position = LerpUnclamped(positionFrom, positionTo, value);
  if (worldPosition) {
    Owner().SetWorldPosition(position);
  } else {
    Owner().SetLocalPosition(position);
  }
}

void AnimationRotation::ApplyValue(float value) {
  // Each angle is blended as a plain number, so 0 to 360 makes a full turn instead of standing
  // still.
  Owner().SetLocalEuler(LerpUnclamped(rotateFrom, rotateTo, value));
}

void AnimationScale::ApplyValue(float value) {
  Owner().SetLocalScale(LerpUnclamped(scaleFrom, scaleTo, value));
}

void AnimationColor::OnCreate() {
  if (!graphic) graphic = Owner().Get<Graphic>();
}

void AnimationColor::ApplyValue(float value) {
  if (graphic) graphic->color = Lerp(colorFrom, colorTo, value);
}

void AnimationEnabler::Apply(bool value) {
  for (const Ref<Object>& object : gameObjects) {
    if (object) object->SetActive(value);
  }
  for (const Ref<Component>& component : components) {
    if (component) component->SetEnabled(value);
  }
}

// Players of other animations.

void AnimationGroup::OnStartAnimation() {
  for (const Ref<AnimationBase>& child : children) {
    // A paused child goes on from where it stood, and one already playing ignores the call.
    if (child) child->Play();
  }
}

void AnimationGroup::OnAnimationPaused() {
  for (const Ref<AnimationBase>& child : children) {
    if (child && child->IsPlaying()) child->Pause();
  }
}

void AnimationGroup::OnStop() {
  for (const Ref<AnimationBase>& child : children) {
    // This also runs when the group's own length is over, so a child still playing then is cut
    // off.
    if (child && (child->IsPlaying() || child->IsPaused())) child->Stop();
  }
}

float AnimationSequence::Length() const {
  float sum = 0;
  for (const Ref<AnimationBase>& animation : animations) {
    if (animation) sum += animation->Length();
  }
  return sum;
}

void AnimationSequence::SetLength(float) {
  // CanSetLength returns false for a sequence, so callers can ask before they set.
  throw std::logic_error("a sequence is as long as its animations");
}

void AnimationSequence::OnStartAnimation() {
  currentIndex = 0;
  PlayNextAnimation();
}

void AnimationSequence::PlayNextAnimation() {
  if (currentIndex >= std::ssize(animations)) return;
  if (const Ref<AnimationBase>& next = animations[currentIndex]) next->Play();
  // currentIndex is the entry to play next, and the one started last is currentIndex - 1. It moves
  // on past a null entry too, so a gap does not hold up the sequence.
  ++currentIndex;
}

void AnimationSequence::ApplyValue(float) {
  // StopAndReset updates after stopping; without this test that update would start an entry.
  if (!isPlaying) return;
  const int last = currentIndex - 1;
  // With two entries, the start plays 0 and sets currentIndex to 1. When 0 is no longer playing, 1
  // starts and the index becomes 2; when 1 ends, the sequence stops. An empty one stops within
  // Play.
  const bool lastIsPlaying = last >= 0 && animations[last] && animations[last]->IsPlaying();
  if (lastIsPlaying) return;
  if (currentIndex < std::ssize(animations)) {
    PlayNextAnimation();
  } else {
    Stop();
  }
}

void AnimationSequence::OnStop() {
  for (const Ref<AnimationBase>& animation : animations) {
    if (animation && (animation->IsPlaying() || animation->IsPaused())) animation->Stop();
  }
}

float AnimationRandomPlay::GetRandomInterval() const {
  return Random::Float(intervalMinimum, intervalMaximum);
}

AnimationBase* AnimationRandomPlay::Entry(int index) const {
  if (const Ref<AnimationBase>& entry = animations[index]) return &*entry;
  Log::Error("animations {} is null.", index);
  return nullptr;
}

bool AnimationRandomPlay::IsPlayingAnyAnimation() const {
  bool any = false;
  for (int i = 0; i < std::ssize(animations); ++i) {
    const AnimationBase* entry = Entry(i);
    // Entry is called for every index even after a match, so each null entry is logged on every
    // call.
    any = any || (entry && entry->IsPlaying());
  }
  return any;
}

void AnimationRandomPlay::PlayAnimation() {
  const int count = static_cast<int>(animations.size());
  if (count == 0) return;
  std::vector<int> chosen;
  // A lone entry is played whatever the method, since it has no other to alternate with.
  if (count == 1) {
    chosen = {0};
  } else if (selectionMethod == SelectionMethod::Random) {
    lastPlayedIndex = NextRandomIndex(count, lastPlayedIndex, Random::Int);
    chosen = {lastPlayedIndex};
  } else if (selectionMethod == SelectionMethod::Sequence) {
    // From the initial -1 the first pick is 0, and with three entries 2 is followed by 0. A new
    // start does not reset the index, so the turn carries on.
    lastPlayedIndex = (lastPlayedIndex + 1) % count;
    chosen = {lastPlayedIndex};
  } else {
    for (int i = 0; i < count; ++i) chosen.push_back(i);
  }
  for (const int index : chosen) {
    if (AnimationBase* entry = Entry(index)) entry->Play();
  }
}

void AnimationRandomPlay::OnStartAnimation() {
  nextPlayTime = GetRandomInterval();
  isWaitingForAnimationFinish = false;
}

void AnimationRandomPlay::ApplyValue(float) {
  if (!isPlaying) return;
  if (isWaitingForAnimationFinish) {
    if (IsPlayingAnyAnimation()) return;
    isWaitingForAnimationFinish = false;
    // After a wait the interval counts from the moment the end is noticed: noticed at 11, an
    // interval of 6 gives 17.
    nextPlayTime = timer + GetRandomInterval();
  }
  if (timer < nextPlayTime) return;
  PlayAnimation();
  if (waitForAnimationFinish) {
    isWaitingForAnimationFinish = true;
  } else {
    // Counted from the planned time and not from the timer, so late frames do not add up.
    nextPlayTime += GetRandomInterval();
  }
}

void AnimationRandomPlay::OnStop() {
  isWaitingForAnimationFinish = false;
  for (int i = 0; i < std::ssize(animations); ++i) {
    AnimationBase* entry = Entry(i);
    if (entry && (entry->IsPlaying() || entry->IsPaused())) entry->Stop();
  }
}

// Particles, sound and animators.

void AnimationParticles::SetLength(float) {
  throw std::logic_error("particles last as long as their system");
}

void AnimationParticles::OnCreate() {
  if (!particleSystem) particleSystem = Owner().Get<ParticleSystem>();
  if (particleSystem && particleSystem->playOnEnable) {
    // The system must not start by itself when enabled, because its start belongs to Play.
    particleSystem->playOnEnable = false;
    if (particleSystem->IsPlaying()) particleSystem->Stop();
  }
}

void AnimationParticles::OnStartAnimation() {
  if (particleSystem) particleSystem->Play();
}

void AnimationParticles::OnAnimationPaused() {
  if (particleSystem) particleSystem->Pause();
}

void AnimationParticles::OnStop() {
  if (particleSystem) particleSystem->Stop();
}

void AnimationParticles::OnAnimationRepeat() {
  // A system that does not loop ends at the first repeat, even if the animation's style goes on.
  if (particleSystem && !particleSystem->loop) Stop();
}

void AnimationSound::Load() {
  loadedAudioClip = audioClip.Load();
  if (!loadedAudioClip) {
    Log::Error("Failed to load animation sound audio clip: {}", audioClip.path);
  }
}

Task AnimationSound::LoadAsync(bool /*loadConcurrently*/) {
  const AssetRequestPtr request = audioClip.LoadAsync();
  if (!request) {
    Log::Error("Failed to load animation sound audio clip: {}", audioClip.path);
    co_return;
  }
  co_await UntilDone(request);
  if (request->IsAborted()) co_return;
  // The cast gives null for an asset of another type, which is then logged like a failed load.
  loadedAudioClip = std::dynamic_pointer_cast<AudioClip>(audioClip.Held());
  if (!loadedAudioClip) {
    Log::Error("Failed to load animation sound audio clip: {}", audioClip.path);
  }
}

void AnimationSound::Unload() {
  // Gives up this object's share of the clip before the link unloads it.
  loadedAudioClip = nullptr;
  audioClip.Unload();
}

void AnimationSound::PlayClip() {
  if (loadedAudioClip) soundId = BookSoundManager::PlayClip(loadedAudioClip);
}

// The stored channel is cleared as it is handed over, so a second stop does not name the old one
// again.
void AnimationSound::StopClip() { BookSoundManager::StopSound(std::exchange(soundId, {})); }

void AnimationAnimator::SetLength(float) {
  throw std::logic_error("an animator's states keep their own time");
}

void AnimationAnimator::OnCreate() {
  if (!animator) animator = Owner().Get<Animator>();
}

void AnimationAnimator::OnStartAnimation() {
  if (!animator || animationName.empty()) return;
  if (triggerMethod == TriggerMethodType::Trigger) {
    animator->SetTrigger(animationName);
  } else {
    // Only this way of starting uses stateLayer; a trigger is set by name alone.
    animator->PlayFrom(animationName, stateLayer, 0);
  }
}

// Beside the animations.

SpinSettings AnimationRotateOnClick::Settings() const {
  // The values are matched by position, so their order must follow the fields of SpinSettings.
  return {rotationPerClick, maxRotationPerSecond, falloffSpeed, returnThreshold,
          returnTargetRotation};
}

void AnimationRotateOnClick::OnUpdate() {
  if (!spin.isPlaying) return;
  const int index = static_cast<int>(axis);
  // The axis is used as an index into a vector, so a value outside the enum is turned away.
  if (index < 0 || index > 2) return;
  const Spin::Frame frame = spin.Step(Settings(), Owner().LocalEuler()[index], Clock::Delta());
  Vec3 euler(0);
  // A given angle is set outright, with the other two axes at 0. Otherwise the frame's turn is
  // added to the present rotation, about the object's own axis.
  if (frame.angle) {
    euler[index] = *frame.angle;
    Owner().SetLocalEuler(euler);
  } else {
    euler[index] = frame.turnBy;
    Owner().SetLocalRotation(Owner().LocalRotation() * FromEuler(euler));
  }
}

void ButtonDisabler::OnStart() {
  if (!button) button = Owner().Get<Button>();
  if (!button) return;
  disableTime = 0;
  for (const Binding& binding : button->onClick.bindings) {
    if (auto* animation = dynamic_cast<AnimationBase*>(binding.target.Target())) {
      // The longest animation decides: lengths of 0.5 and 2 lock the button for 2 seconds. Lengths
      // are read once, at the start.
      disableTime = std::max(disableTime, animation->Length());
    }
  }
  button->onClick.Add(this, &ButtonDisabler::OnClick);
}

void ButtonDisabler::OnClick() {
  if (!button) return;
  button->SetInteractable(false);
  // An earlier wait must end first, or it would enable the button before the new time is up.
  disabling_.Stop();
  disabling_ = StartTask([this]() -> Task {
    co_await Seconds(disableTime);
    if (button) button->SetInteractable(true);
  });
}

void ButtonDisabler::ResetButton() {
  // Ends the wait, so that it cannot enable the button later, after something else has disabled
  // it.
  disabling_.Stop();
  if (button) button->SetInteractable(true);
}

}  // namespace tesslo
