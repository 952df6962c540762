/// Where something smaller goes within a box.
#pragma once

#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace tesslo {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
TESSLO_DESCRIBE_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                     MiddleRight, LowerLeft, LowerCenter, LowerRight)

/// 0, 0.5 or 1 of the box, from the left and from the bottom.
inline Vec2 AlignmentFraction(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vec2(index % 3, 2 - index / 3) / 2.0f;
}

}  // namespace tesslo
