/// The small timed animations that bring a book page to life. Each one owns a clock with a start
/// delay, a length, a repeat style and an easing curve, and turns the eased value into one effect;
/// a group, a sequence and a random player run others. The narrator starts those marked to play
/// on start when it reads the page, and the page stops and resets them all when it is left.
#pragma once

#include "books/animation_timing.h"
#include "books/asset_loader.h"
#include "books/book_sound_manager.h"
#include "books/page_object.h"
#include "engine/anim/animator.h"
#include "engine/anim/ease.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace tesslo {

TESSLO_DESCRIBE_ENUM(TweenStyle, Once, Loop, PingPong, PingPongRepeat)

class AnimationBase : public Component {
 public:
  void Play();
  /// Keeps the clock where it stands; Play goes on from there.
  void Pause();
  /// Leaves the pose as it is.
  void Stop();
  /// Stops, and in every case shows the pose of time 0. A player of other animations shows
  /// nothing of its own, and starts none while stopped.
  void StopAndReset();
  /// Shows the pose of the present time.
  void UpdateAnimation();

  virtual bool CanSetLength() const { return true; }
  virtual float Length() const { return length; }
  /// Throws std::logic_error where the length is not the animation's own.
  virtual void SetLength(float value) { length = value; }

  bool IsPlaying() const { return isPlaying; }
  bool IsPaused() const { return isPaused; }
  float Time() const { return timer; }
  void SetTime(float value);
  float NormalizedTime() const;
  void SetNormalizedTime(float value);
  int Iteration() const { return iteration; }

  bool playOnStart = false;
  TweenStyle style = TweenStyle::Once;
  Curve animationCurve;
  float length = 1;
  float delay = 0;
  Event<> onFinished;

  TESSLO_DESCRIBE(AnimationBase, (Component), playOnStart, style, animationCurve, length, delay,
                  onFinished, Play, Pause, Stop, StopAndReset)

 protected:
  virtual void OnStartAnimation() {}
  virtual void OnAnimationPaused() {}
  virtual void OnAnimationResumed() {}
  virtual void OnStop() {}
  virtual void OnAnimationFinished() { onFinished.Invoke(); }
  virtual void OnAnimationRepeat() {}
  /// Shows the effect for an eased value.
  virtual void ApplyValue(float value) = 0;

  void OnUpdate() override;

  bool isPlaying = false;
  bool isPaused = false;
  int iteration = 0;
  float timer = 0;
  float delayTimer = 0;
};

class AnimationPosition : public AnimationBase {
 public:
  bool worldPosition = false;
  Vec3 positionFrom{0};
  Vec3 positionTo{0};
  TESSLO_DESCRIBE(AnimationPosition, (AnimationBase), worldPosition, positionFrom, positionTo)

 protected:
  void ApplyValue(float value) override;
};

class AnimationRotation : public AnimationBase {
 public:
  /// Euler angles in degrees.
  Vec3 rotateFrom{0};
  Vec3 rotateTo{0};
  TESSLO_DESCRIBE(AnimationRotation, (AnimationBase), rotateFrom, rotateTo)

 protected:
  void ApplyValue(float value) override;
};

class AnimationScale : public AnimationBase {
 public:
  Vec3 scaleFrom{0};
  Vec3 scaleTo{0};
  TESSLO_DESCRIBE(AnimationScale, (AnimationBase), scaleFrom, scaleTo)

 protected:
  void ApplyValue(float value) override;
};

class AnimationColor : public AnimationBase {
 public:
  Color colorFrom = Color::White();
  Color colorTo = Color::White();
  Ref<Graphic> graphic;
  TESSLO_DESCRIBE(AnimationColor, (AnimationBase), colorFrom, colorTo, graphic)

 protected:
  void OnCreate() override;
  void ApplyValue(float value) override;
};

/// Switches objects and components on at its start and off at its stop, or the other way round.
class AnimationEnabler : public AnimationBase {
 public:
  bool state = true;
  std::vector<Ref<Object>> gameObjects;
  std::vector<Ref<Component>> components;
  TESSLO_DESCRIBE(AnimationEnabler, (AnimationBase), state, gameObjects, components)

 protected:
  void OnStartAnimation() override { Apply(state); }
  void OnStop() override { Apply(!state); }
  void ApplyValue(float) override {}

 private:
  void Apply(bool value);
};

class AnimationGroup : public AnimationBase {
 public:
  std::vector<Ref<AnimationBase>> children;
  TESSLO_DESCRIBE(AnimationGroup, (AnimationBase), children)

 protected:
  void OnStartAnimation() override;
  void OnAnimationPaused() override;
  void OnAnimationResumed() override { OnStartAnimation(); }
  void OnStop() override;
  void ApplyValue(float) override {}
};

/// Plays its animations one after another; its own length is theirs together.
class AnimationSequence : public AnimationBase {
 public:
  bool CanSetLength() const override { return false; }
  float Length() const override;
  void SetLength(float) override;
  void PlayNextAnimation();

  std::vector<Ref<AnimationBase>> animations;
  int currentIndex = 0;
  TESSLO_DESCRIBE(AnimationSequence, (AnimationBase), animations)

 protected:
  void OnStartAnimation() override;
  void OnStop() override;
  void ApplyValue(float value) override;
};

enum class SelectionMethod { Random = 0, Sequence = 1, All = 2 };
TESSLO_DESCRIBE_ENUM(SelectionMethod, Random, Sequence, All)

/// Now and then plays one of its animations, never the same twice in a row, or each in turn, or
/// all together. Its own style should repeat.
class AnimationRandomPlay : public AnimationBase {
 public:
  float GetRandomInterval() const;
  bool IsPlayingAnyAnimation() const;
  void PlayAnimation();

  SelectionMethod selectionMethod = SelectionMethod::Random;
  std::vector<Ref<AnimationBase>> animations;
  float intervalMinimum = 5;
  float intervalMaximum = 15;
  bool waitForAnimationFinish = true;
  float nextPlayTime = 0;
  bool isWaitingForAnimationFinish = false;
  int lastPlayedIndex = -1;
  TESSLO_DESCRIBE(AnimationRandomPlay, (AnimationBase), selectionMethod, animations,
                  intervalMinimum, intervalMaximum, waitForAnimationFinish)

 protected:
  void OnStartAnimation() override;
  void OnStop() override;
  void ApplyValue(float value) override;

 private:
  /// The entry, or none with the error in the log.
  AnimationBase* Entry(int index) const;
};

class AnimationParticles : public AnimationBase {
 public:
  bool CanSetLength() const override { return false; }
  float Length() const override { return particleSystem ? particleSystem->duration : 0; }
  void SetLength(float) override;

  Ref<ParticleSystem> particleSystem;
  TESSLO_DESCRIBE(AnimationParticles, (AnimationBase), particleSystem)

 protected:
  void OnCreate() override;
  void OnStartAnimation() override;
  void OnAnimationPaused() override;
  void OnAnimationResumed() override { OnStartAnimation(); }
  void OnStop() override;
  void OnAnimationRepeat() override;
  void ApplyValue(float) override {}
};

/// A page sound, loaded with its page and played on a book sound channel.
class AnimationSound : public AnimationBase, public IPageObject {
 public:
  bool CanSetLength() const override { return false; }
  void Load() override;
  Task LoadAsync(bool loadConcurrently) override;
  void Unload() override;
  void PlayClip();
  void StopClip();

  AudioAssetLink audioClip;
  /// Kept for the authors; playback does not read it.
  std::string channel = "Master";
  BookSoundManager::Channel soundId;
  std::shared_ptr<AudioClip> loadedAudioClip;
  TESSLO_DESCRIBE(AnimationSound, (AnimationBase), audioClip, channel)

 protected:
  void OnStartAnimation() override { PlayClip(); }
  void OnStop() override { StopClip(); }
  void OnAnimationRepeat() override { Stop(); }
  void ApplyValue(float) override {}
};

enum class TriggerMethodType { Trigger = 0, ChangeState = 1 };
TESSLO_DESCRIBE_ENUM(TriggerMethodType, Trigger, ChangeState)

class AnimationAnimator : public AnimationBase {
 public:
  float Length() const override { return 0; }
  void SetLength(float) override;

  TriggerMethodType triggerMethod = TriggerMethodType::Trigger;
  std::string animationName;
  int stateLayer = 0;
  Ref<Animator> animator;
  TESSLO_DESCRIBE(AnimationAnimator, (AnimationBase), triggerMethod, animationName, stateLayer,
                  animator)

 protected:
  void OnCreate() override;
  void OnStartAnimation() override;
  void OnAnimationRepeat() override { Stop(); }
  void ApplyValue(float) override {}
};

/// Raises its finished event every length while it repeats.
class AnimationTimer : public AnimationBase {
 public:
  TESSLO_DESCRIBE(AnimationTimer, (AnimationBase))

 protected:
  void OnAnimationRepeat() override { onFinished.Invoke(); }
  void ApplyValue(float) override {}
};

enum class RotationAxis { X = 0, Y = 1, Z = 2 };
TESSLO_DESCRIBE_ENUM(RotationAxis, X, Y, Z)

/// A tap sets its object spinning; it slows down and settles back to its angle.
class AnimationRotateOnClick : public Component, public ClickListener {
 public:
  float rotationPerClick = 90;
  float maxRotationPerSecond = 360;
  float falloffSpeed = 90;
  float returnThreshold = 45;
  float returnTargetRotation = 0;
  RotationAxis axis = RotationAxis::Z;
  Spin spin;

  TESSLO_DESCRIBE(AnimationRotateOnClick, (Component), rotationPerClick, maxRotationPerSecond,
                  falloffSpeed, returnThreshold, returnTargetRotation, axis)

 private:
  void OnClick(const PointerEvent&) override { spin.Click(Settings()); }
  void OnUpdate() override;
  SpinSettings Settings() const;
};

/// Keeps a page button from being pressed again while the animations it starts still run.
class ButtonDisabler : public Component {
 public:
  void OnClick();
  void ResetButton();

  Ref<Button> button;
  float disableTime = 0;
  TESSLO_DESCRIBE(ButtonDisabler, (Component), button, ResetButton)

 private:
  void OnStart() override;

  TaskHandle disabling_;
};

}  // namespace tesslo
