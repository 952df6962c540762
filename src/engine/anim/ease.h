/// The shapes that a change can take over its time.
#pragma once

#include <vector>

#include "engine/core/describe.h"

namespace tesslo {

// clang-format off
#define TESSLO_EASES                                                            \
  Linear,                                                                       \
  InSine, OutSine, InOutSine,          InQuad, OutQuad, InOutQuad,              \
  InCubic, OutCubic, InOutCubic,       InQuart, OutQuart, InOutQuart,           \
  InQuint, OutQuint, InOutQuint,       InExpo, OutExpo, InOutExpo,              \
  InCirc, OutCirc, InOutCirc,          InElastic, OutElastic, InOutElastic,     \
  InBack, OutBack, InOutBack,          InBounce, OutBounce, InOutBounce,        \
  Step
// clang-format on

/// Step holds the start value until the very end.
enum class Ease { TESSLO_EASES };
TESSLO_DESCRIBE_ENUM(Ease, TESSLO_EASES)
#undef TESSLO_EASES

/// Exactly 0 at the start and 1 at the end; `progress` is clamped to that range.
float Eased(Ease ease, float progress);

/// A smooth line through hand-placed points, level beyond its ends.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
    TESSLO_DESCRIBE(Key, (), time, value, inSlope, outSlope)
  };

  static Curve Linear() { return {{{0, 0, 1, 1}, {1, 1, 1, 1}}}; }
  float Evaluate(float time) const;

  /// In time order. At first the curve eases in and out from (0, 0) to (1, 1).
  std::vector<Key> keys{{0, 0}, {1, 1}};
  TESSLO_DESCRIBE(Curve, (), keys)
};

}  // namespace tesslo
