/// Sums on convex polygons in clip space, where the target spans -w to w on both axes.
#pragma once

#include <boost/container/small_vector.hpp>

#include "engine/render/pass.h"

namespace tesslo {

using Polygon = boost::container::small_vector<PassVertex, 8>;
using Corners = std::span<const PassVertex>;

inline Corners CornersOf(const Polygon& polygon) { return {polygon.data(), polygon.size()}; }

/// The part where the dot product with `plane` is not negative.
Polygon Cut(Corners corners, Vec4 plane);
/// Inline, since every quad that is drawn asks it.
inline bool IsOffTarget(Corners corners) {
  unsigned beyond = 0b1111;
  for (const PassVertex& corner : corners) {
    const Vec4& p = corner.position;
    beyond &= unsigned(p.x <= -p.w) | unsigned(p.x >= p.w) << 1 | unsigned(p.y <= -p.w) << 2 |
              unsigned(p.y >= p.w) << 3;
  }
  return beyond != 0;
}
/// Its area as a share of the target's; zero when it reaches behind the camera.
float TargetShare(Corners corners);
/// Whether it fills the target, and lies between the near and the far plane.
bool CoversTarget(Corners corners);

}  // namespace tesslo
