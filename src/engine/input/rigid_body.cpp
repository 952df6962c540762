/*
 * Moves an object by its velocity each frame.
 */
#include "engine/input/rigid_body.h"

#include "engine/core/clock.h"

namespace tesslo {

void RigidBody::OnUpdate() {
  if (isKinematic) return;
  const float seconds = Clock::Delta();
  // Comes before the move: from rest, 0.1 seconds give -0.981 of speed and -0.0981 of height.
  if (useGravity) velocity += kGravity * seconds;
  Owner().SetWorldPosition(Owner().WorldPosition() + velocity * seconds);
}

}  // namespace tesslo
