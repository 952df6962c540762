/// What a user could touch right now, for tools that play the app. Points and rectangles are screen
/// pixels from the lower left.
#pragma once

#include "engine/scene/object.h"

namespace tesslo {

struct InputTarget {
  Object* object;
  Rect screenRect;
  /// Where a tap really reaches it; none while it is covered, clipped away or not interactable.
  std::optional<Vec2> tapPoint;
};

namespace InputTargets {

/// Every object that takes presses, clicks or drags, and every collider that a camera sees.
std::vector<InputTarget> All();
/// Whether a tap there lands on `object`, on a part of it, or on the control that it is part of.
bool Reaches(Vec2 screenPoint, const Object& object);
/// Such a point within `screenRect`, the middle if that will do.
std::optional<Vec2> TapPoint(const Object& object, const Rect& screenRect);

}  // namespace InputTargets
}  // namespace tesslo
