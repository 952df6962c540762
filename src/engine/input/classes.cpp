#include "engine/core/register_classes.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_events.h"
#include "engine/input/rigid_body.h"
#include "engine/input/trigger_box.h"

namespace tesslo {

void RegisterInputClasses() {
  RegisterClasses<BoxCollider, SphereCollider, ColliderRaycaster, TriggerBox, PointerEvents>();
  RegisterClasses<RigidBody>();
}

}  // namespace tesslo
