#include "games/trace/trace_ink.h"

namespace tesslo {

InkShape ShapeOf(const InkSegment& segment) {
  const Vec2 along = segment.end - segment.start;
  const float length = glm::length(along);
  const float width = static_cast<float>(segment.width);
  // A segment that has not been drawn yet is a round dot about its start.
  if (length == 0) return {Vec2(width), Vec2(0.5f), 0};
  // The whole half of the pen's width: an odd pen sits half a pixel to the side.
  const float halfWidth =
      static_cast<float>(segment.width / 2);  // NOLINT(bugprone-integer-division)
  return {Vec2(length + width, width), Vec2(halfWidth / (length + width), 0.5f),
          Degrees(std::atan2(along.y, along.x))};
}

void TraceInk::SetMode(int m) {
  if (m != 0 && m != 1) return;
  mode = m;
  pointWidth = m == 0 ? kBroadPen : kNarrowPen;
}

void TraceInk::MovePoint(Vec2 p, bool force) {
  if (!points.empty()) {
    DrawLoadPoint(p);
    if (!force && glm::distance(points.back().start, p) <= kSegmentReach) return;
  }
  CreateLoadPoint(p);
}

void TraceInk::CreateLoadPoint(Vec2 p) { points.push_back({nextId_++, p, p, pointWidth}); }

void TraceInk::DrawLoadPoint(Vec2 p) {
  if (points.empty()) return;
  points.back().end = p;
  points.back().width = pointWidth;
}

void TraceInk::DeleteToLastPoint() {
  while (!points.empty() && PointCount() - 1 > lastPoint) points.pop_back();
}

void TraceInk::CleanList() { donePoints.insert(donePoints.end(), points.begin(), points.end()); }

}  // namespace tesslo
