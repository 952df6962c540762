/// Lets its object move by itself: it keeps a velocity and falls under gravity, unless it is
/// kinematic, when only code moves it. Colliders never push each other, so a body has no mass.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class RigidBody : public Component {
 public:
  /// World units a second, each second.
  static constexpr Vec3 kGravity{0, -9.81f, 0};

  bool useGravity = true;
  bool isKinematic = false;
  /// World units a second.
  Vec3 velocity{0};

  TESSLO_DESCRIBE(RigidBody, (Component), useGravity, isKinematic, velocity)

 private:
  void OnUpdate() override;
};

}  // namespace tesslo
