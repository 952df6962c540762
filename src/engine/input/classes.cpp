#include "engine/core/register_classes.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_events.h"
#include "engine/input/trigger_box.h"

namespace tesslo {

void RegisterInputClasses() {
  RegisterClasses<BoxCollider, SphereCollider, ColliderRaycaster, TriggerBox, PointerEvents>();
}

}  // namespace tesslo
