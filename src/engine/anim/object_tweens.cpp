// The tweens that move, turn and scale objects.

#include "engine/anim/tween_state.h"

namespace tesslo::Tweens {
namespace {

// A getter and setter pair. Punches also compare the addresses of the constants below to tell one
// property from another.
template <class T>
struct Property {
  T (Object::*get)() const;
  void (Object::*set)(T);
};

constexpr Property<Vec3> kWorldPosition{&Object::WorldPosition, &Object::SetWorldPosition};
constexpr Property<Vec3> kLocalPosition{&Object::LocalPosition, &Object::SetLocalPosition};
constexpr Property<Vec3> kEuler{&Object::LocalEuler, &Object::SetLocalEuler};
constexpr Property<Vec3> kScale{&Object::LocalScale, &Object::SetLocalScale};

template <class T>
Tween Change(Object& object, Property<T> property, T end, float seconds) {
  return To(object, std::bind_front(property.get, &object), std::bind_front(property.set, &object),
            end, seconds);
}

Tween ChangeAxis(Object& object, Property<Vec3> property, Axis axis, float end, float seconds) {
  const auto get = [=, &object] { return (object.*property.get)()[static_cast<int>(axis)]; };
  const auto set = [=, &object](float coordinate) {
    // Reads the whole vector afresh, so that tweens on two axes, or other code moving the other
    // axes, do not undo each other.
    Vec3 value = (object.*property.get)();
    value[static_cast<int>(axis)] = coordinate;
    (object.*property.set)(value);
  };
  return To(object, get, set, end, seconds);
}

/// `path` gives the value from the start value and the progress.
template <class Path>
std::function<void(float)> Along(Object& object, Property<Vec3> property, Path path) {
  // The start is read at the first call and then kept, so a delay passes before it is read, and
  // each loop replays from the same place.
  return [=, &object, start = std::optional<Vec3>()](float progress) mutable {
    if (!start) start = (object.*property.get)();
    (object.*property.set)(path(*start, progress));
  };
}

/// The share of its amount by which a punch is displaced: 0 at both ends, 1 at the first peak.
float PunchSwing(const Punch& punch, float progress) {
  // At least two legs, so that there is a peak between the ends and the division below is not by
  // zero.
  const int legs = std::max(2, static_cast<int>(static_cast<float>(punch.vibrato) * punch.seconds));
  const auto peak = [&](int leg) {
    if (leg <= 0 || leg >= legs) return 0.0f;
    // With 10 legs the peaks are 1, -8/9, 7/9 and so on down to 1/9 at leg 9, the negative ones
    // times the elasticity.
    const float strength = 1 - static_cast<float>(leg - 1) / static_cast<float>(legs - 1);
    return leg % 2 == 1 ? strength : -strength * Clamp01(punch.elasticity);
  };
  const float position = progress * static_cast<float>(legs);
  const int leg = static_cast<int>(position);
  return Lerp(peak(leg), peak(leg + 1), Eased(Ease::InOutSine, position - static_cast<float>(leg)));
}

// `property` must be one of the constants, taken by reference: its address marks the punch, and a
// copy would not match an earlier one.
Tween StartPunch(Object& object, const Property<Vec3>& property, Punch punch) {
  for (const auto& other : TweenState::All()) {
    const bool overlaps = other->punched == &property && other->target.Target() == &object;
    if (!overlaps || !other->IsRunning() || other->isInSequence) continue;
    // Back at its base it has nothing left to show, but still completes when its time is up.
    std::exchange(other->apply, nullptr)(1);
    // Kill calls `apply` on a tween that is marked as a punch, and here that has just been
    // emptied.
    other->punched = nullptr;
  }
  // Started only after the loop, since Start adds to the list that the loop walks.
  const auto state = TweenState::Start(object, punch.seconds);
  // PunchSwing eases each leg by itself.
  state->ease = Ease::Linear;
  state->punched = &property;
  state->apply = Along(object, property, [punch](Vec3 base, float progress) {
    return base + punch.amount * PunchSwing(punch, progress);
  });
  return Tween(state);
}

}  // namespace

Tween Move(Object& object, Vec3 worldPosition, float seconds) {
  return Change(object, kWorldPosition, worldPosition, seconds);
}

Tween Move(Object& object, Axis axis, float worldCoordinate, float seconds) {
  return ChangeAxis(object, kWorldPosition, axis, worldCoordinate, seconds);
}

Tween MoveLocal(Object& object, Vec3 position, float seconds) {
  return Change(object, kLocalPosition, position, seconds);
}

Tween MoveLocal(Object& object, Axis axis, float coordinate, float seconds) {
  return ChangeAxis(object, kLocalPosition, axis, coordinate, seconds);
}

Tween Scale(Object& object, Vec3 scale, float seconds) {
  return Change(object, kScale, scale, seconds);
}

Tween RotateLocal(Object& object, Vec3 degrees, float seconds) {
  return Run(object, seconds, Along(object, kEuler, [degrees](Vec3 start, float progress) {
               // From 350 to 10 the difference is -340, which wraps to 20, so the turn ends at
               // 370. An exact half turn goes backwards.
               const Vec3 turn = glm::mod(degrees - start + 180.0f, 360.0f) - 180.0f;
               return start + turn * progress;
             }));
}

Tween RotateBy(Object& object, Vec3 degrees, float seconds) {
  return Run(object, seconds, Along(object, kEuler, [degrees](Vec3 start, float progress) {
               return start + degrees * progress;
             }));
}

Tween Jump(Object& object, Vec3 worldPosition, float height, int hops, float seconds) {
  const auto path = [=](Vec3 start, float progress) {
    // Each hop is a parabola, 0 at both ends and `height` in the middle. With 2 hops, progress
    // 0.25 gives hop 0.5, the top; progress 1 gives hop 0 and lands on the target.
    const float hop = glm::fract(progress * static_cast<float>(hops));
    return LerpUnclamped(start, worldPosition, progress) + Vec3(0, 4 * height * hop * (1 - hop), 0);
  };
  // The default ease would make the first hops quicker than the last.
  return Run(object, seconds, Along(object, kWorldPosition, path)).WithEase(Ease::Linear);
}

Tween PunchScale(Object& object, Punch punch) { return StartPunch(object, kScale, punch); }
Tween PunchPosition(Object& object, Punch punch) {
  return StartPunch(object, kLocalPosition, punch);
}

}  // namespace tesslo::Tweens
