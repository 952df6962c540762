/*
 * Clips convex polygons against planes in clip space and measures how much of the target they
 * fill. Cut works before the division by w, so corners behind the camera are no trouble to it.
 * TargetShare and CoversTarget rest on SignedArea, which divides by w and so gives zero once a
 * corner has a w of zero or less.
 */
#include "engine/render/polygon.h"

namespace tesslo {
namespace {

/// A gap thinner than this holds no pixel's centre.
constexpr float kCoverSlack = 2e-4f;

PassVertex Between(const PassVertex& a, const PassVertex& b, float factor) {
  const auto mix = [factor](uint8_t from, uint8_t to) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround would be a call.
    return uint8_t(Lerp<float>(from, to, factor) + 0.5f);
  };
  return {Lerp(a.position, b.position, factor),
          Lerp(a.uv, b.uv, factor),
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
           mix(a.color.a, b.color.a)}};
}

Vec2 Projected(const PassVertex& vertex) { return Vec2(vertex.position) / vertex.position.w; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Sums cross products along the outline, so the sign tells the winding. Needs at least one corner,
// as back() is read first.
float SignedArea(Corners corners) {
  float twice = 0;
  const PassVertex* before = &corners.back();
  for (const PassVertex& corner : corners) {
    if (corner.position.w <= 0) return 0;
    twice += Cross(Projected(*before), Projected(corner));
    before = &corner;
  }
  return twice / 2;
}

}  // namespace

Polygon Cut(Corners corners, Vec4 plane) {
  Polygon kept;
  for (size_t i = 0; i < corners.size(); ++i) {
    const PassVertex& from = corners[i];
    const PassVertex& to = corners[(i + 1) % corners.size()];
    const float fromDepth = glm::dot(plane, from.position);
    const float toDepth = glm::dot(plane, to.position);
    // A corner right on the plane is kept here, and the strict tests below add no second point for
    // it. Depths of 3 and -1 cut the side at 3 / 4 of its length.
    if (fromDepth >= 0) kept.push_back(from);
    // Always from the inside out, so that two polygons with a common side get the same point.
    if (fromDepth > 0 && toDepth < 0) {
      kept.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    } else if (fromDepth < 0 && toDepth > 0) {
      kept.push_back(Between(to, from, toDepth / (toDepth - fromDepth)));
    }
  }
  return kept;
}

// After the division the target spans -1 to 1 on both axes, an area of 4.
float TargetShare(Corners corners) { return std::abs(SignedArea(corners)) / 4; }

bool CoversTarget(Corners corners) {
  const float area = SignedArea(corners);
  if (area == 0) return false;
  const PassVertex* before = &corners.back();
  for (const PassVertex& corner : corners) {
    if (std::abs(corner.position.z) > corner.position.w) return false;
    const Vec2 from = Projected(*before);
    // Turned round for a clockwise polygon, so that inside is positive for either winding.
    const Vec2 side = (Projected(corner) - from) * std::copysign(1.0f, area);
    for (const Vec2 target : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      if (Cross(side, target * (1 - kCoverSlack) - from) < 0) return false;
    }
    before = &corner;
  }
  return true;
}

}  // namespace tesslo
