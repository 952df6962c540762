#include "engine/anim/motion.h"

#include "engine/core/clock.h"

namespace tesslo {

void Motion::OnStart() {
  restEuler_ = Owner().LocalEuler();
  restScale_ = Owner().LocalScale();
}

void Motion::OnUpdate() {
  time_ += Clock::Delta();
  // In double, so that a long play keeps its precision in the float sine.
  const double rested = std::max(0.0, double(rest));
  const double cycle = double(period) + rested;
  double swingTurn = 0;
  double movingSeconds = time_;
  if (period > 0) {
    // Where the phase starts counts as a part of the swing.
    const double since = time_ + double(phase) * double(period);
    const double cycles = std::floor(since / cycle);
    const double inCycle = std::min(since - cycles * cycle, double(period));
    swingTurn = inCycle / double(period);
    movingSeconds = cycles * double(period) + inCycle - double(phase) * double(period);
  }
  // Still between swings, where the sine is back at naught.
  const float swing = swingTurn >= 1 ? 0 : std::sin(static_cast<float>(swingTurn) * 2 * kPi);
  Object& object = Owner();
  if (sway != Vec3(0)) {
    // By difference, so that layouts and other code can still move the object.
    const Vec3 offset = sway * swing;
    object.Translate(offset - std::exchange(offset_, offset));
  }
  if (rock != Vec3(0) || spin != Vec3(0)) {
    const Vec3 turned = glm::mod(glm::dvec3(spin) * movingSeconds, 360.0);
    object.SetLocalEuler(restEuler_ + rock * swing + turned);
  }
  if (pulse != Vec3(0)) object.SetLocalScale(restScale_ * (1.0f + pulse * swing));
}
}  // namespace tesslo
