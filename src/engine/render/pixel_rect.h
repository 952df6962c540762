/// A rectangle of whole pixels, as the driver counts them: from the lower left corner.
#pragma once

#include "engine/core/math.h"

namespace tesslo {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  static PixelRect Whole(glm::ivec2 size) { return {0, 0, size.x, size.y}; }
  bool Overlaps(const PixelRect& other) const;
  PixelRect JoinedWith(const PixelRect& other) const;
  int64_t Area() const { return int64_t(width) * height; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace tesslo
