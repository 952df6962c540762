#include "engine/anim/motion.h"

#include "engine/core/clock.h"

namespace tesslo {

void Motion::OnStart() {
  restEuler_ = Owner().LocalEuler();
  restScale_ = Owner().LocalScale();
}

void Motion::OnUpdate() {
  time_ += Clock::Delta();
  // The turn is wrapped in double, so that a long play keeps its precision in the float sine.
  const double turn = period > 0 ? time_ / period + phase : 0;
  const float swing = std::sin(static_cast<float>(turn - std::floor(turn)) * 2 * kPi);
  Object& object = Owner();
  if (sway != Vec3(0)) {
    // By difference, so that layouts and other code can still move the object.
    const Vec3 offset = sway * swing;
    object.Translate(offset - std::exchange(offset_, offset));
  }
  if (rock != Vec3(0) || spin != Vec3(0)) {
    const Vec3 turned = glm::mod(glm::dvec3(spin) * time_, 360.0);
    object.SetLocalEuler(restEuler_ + rock * swing + turned);
  }
  if (pulse != Vec3(0)) object.SetLocalScale(restScale_ * (1.0f + pulse * swing));
}

}  // namespace tesslo
