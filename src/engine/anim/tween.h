/// Values that move by themselves for a while.
///
///     co_await Tweens::Scale(bubble, Vec3(1), 0.5f).WithEase(Ease::OutBack);
///
/// A tween reads its start value when it first moves, and dies with its target.
#pragma once

#include "engine/anim/ease.h"
#include "engine/scene/object.h"

namespace tesslo {

struct TweenState;
class Scene;

enum class LoopStyle { Restart, BackAndForth };

/// A handle; the tween runs whether or not it is kept. An empty handle counts as done.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  /// The default is Ease::OutQuad.
  Tween WithEase(Ease ease) const;
  Tween WithDelay(float seconds) const;
  Tween WithLoops(int count, LoopStyle style = LoopStyle::Restart) const;
  /// Not called when the tween is killed or its target destroyed.
  Tween OnComplete(Action action) const;

  /// Stops where it is.
  void Kill() const;
  bool IsDone() const;
  /// What awaiting gives: true when it reached its end, false when it was killed.
  bool Result() const;

 protected:
  friend class TweenSequence;
  std::shared_ptr<TweenState> state_;
};

/// Tweens one after another or side by side, as one tween. Fill it in the frame it is made.
class TweenSequence : public Tween {
 public:
  explicit TweenSequence(const Referable& target);

  /// After everything so far.
  TweenSequence& Then(const Tween& tween);
  /// Together with the last one added by Then.
  TweenSequence& Alongside(const Tween& tween);
  TweenSequence& ThenCall(Action action);

 private:
  float lastStart_ = 0;
};

namespace Tweens {

/// Calls `apply` each frame with the eased progress.
Tween Run(const Referable& target, float seconds, std::function<void(float)> apply);

/// Any value that can be added and scaled. `get` and `set` are called only while `target` lives.
template <class Get, class Set, class T>
Tween To(const Referable& target, Get get, Set set, T end, float seconds) {
  return Run(target, seconds, [=, start = std::optional<T>()](float progress) mutable {
    if (!start) start = get();
    set(progress == 1 ? end : LerpUnclamped(*start, end, progress));
  });
}

/// A field of `target`: `Tweens::Value(*image, image->color, Color::Clear(), 0.3f)`.
template <class T>
Tween Value(const Referable& target, T& field, std::type_identity_t<T> end, float seconds) {
  return To(target, [&field] { return field; }, [&field](T value) { field = value; }, end, seconds);
}

enum class Axis { X, Y, Z };

Tween Move(Object& object, Vec3 worldPosition, float seconds);
Tween Move(Object& object, Axis axis, float worldCoordinate, float seconds);
Tween MoveLocal(Object& object, Vec3 position, float seconds);
Tween MoveLocal(Object& object, Axis axis, float coordinate, float seconds);
Tween Scale(Object& object, Vec3 scale, float seconds);
/// Each angle takes the shorter way round.
Tween RotateLocal(Object& object, Vec3 degrees, float seconds);
/// By any amount, whole turns included.
Tween RotateBy(Object& object, Vec3 degrees, float seconds);
/// To a world position in `hops` arcs of `height`.
Tween Jump(Object& object, Vec3 worldPosition, float height, int hops, float seconds);

/// A kick by `amount` that swings `vibrato` times a second and dies away. `elasticity`, from 0 to
/// 1, is how far it swings back past the base value. A punch ends any earlier one of its kind on
/// that object, and always returns to the base value, also when it is killed.
struct Punch {
  Vec3 amount{0};
  float seconds = 1;
  int vibrato = 10;
  float elasticity = 1;
};
Tween PunchScale(Object& object, Punch punch);
Tween PunchPosition(Object& object, Punch punch);

/// None of these runs a completion.
void Kill(const Referable& target);
void KillAll();
/// Every tween of an object of that scene, or of a component on one.
void KillInScene(const Scene& scene);
void SetPaused(const Referable& target, bool paused);
bool IsTweening(const Referable& target);

/// The runtime calls this.
void StepAll(float deltaTime);

}  // namespace Tweens
}  // namespace tesslo
