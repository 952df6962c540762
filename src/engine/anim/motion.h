/// Endless gentle motion for scenery: clouds that drift, flowers that sway, a button that pulses.
/// Each amount is the furthest swing from where the object starts.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Motion : public Component {
 public:
  Vec3 sway{0};
  /// Degrees.
  Vec3 rock{0};
  /// A share of the scale.
  Vec3 pulse{0};
  /// Seconds for one swing there and back.
  float period = 2;
  /// Seconds of stillness, at the place where it started, after each swing: a pulse that beats
  /// now and then leaves the screen still between its beats. A spin turns only while it swings.
  float rest = 0;
  /// Where in the period it starts, from 0 to 1.
  float phase = 0;
  /// Steady turning, in degrees a second.
  Vec3 spin{0};

  TESSLO_DESCRIBE(Motion, (Component), sway, rock, pulse, period, rest, phase, spin)

 private:
  void OnStart() override;
  void OnUpdate() override;

  Vec3 restEuler_{0};
  Vec3 restScale_{1};
  Vec3 offset_{0};
  double time_ = 0;
};

}  // namespace tesslo
