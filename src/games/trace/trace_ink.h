/// The ink that the pen leaves: a chain of straight segments with round ends, one begun each time
/// the pen has gone more than a short way from where the last one began. What the screen shows is
/// a picture of this list, kept in step by each segment's id.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

struct InkSegment {
  uint32_t id = 0;
  /// Where it began: its place in the tracing area.
  Vec2 start{0};
  /// Where the pen has drawn it to.
  Vec2 end{0};
  int width = 0;
};

/// A segment as an image: its size, its pivot and its turn about z in degrees. The image covers the
/// pen's path from start to end with half a pen width beyond each end.
struct InkShape {
  Vec2 size{0};
  Vec2 pivot{0.5f};
  float rotation = 0;
};
InkShape ShapeOf(const InkSegment& segment);

class TraceInk {
 public:
  static constexpr int kBroadPen = 125;
  static constexpr int kNarrowPen = 62;
  /// How far the pen goes before a new segment begins.
  static constexpr float kSegmentReach = 20;

  void Initialize() { SetMode(0); }
  /// 0 is the broad pen of the first pass, 1 the narrow one of the second; other values change
  /// nothing.
  void SetMode(int m);

  /// Stretches the newest segment to `p`, and begins a new one there when the pen has left the
  /// newest one's start by more than the reach, when `force` is set or when there is none.
  void MovePoint(Vec2 p, bool force);
  void CreateLoadPoint(Vec2 p);
  void DrawLoadPoint(Vec2 p);

  int PointCount() const { return static_cast<int>(points.size()); }
  /// The newest segment of the stroke being traced, or none.
  const InkSegment* PointLast() const { return points.empty() ? nullptr : &points.back(); }

  /// Remembers the newest segment as the last one that reached a marker.
  void SaveLastPoint() { lastPoint = PointCount() - 1; }
  /// Removes the segments drawn after that one.
  void DeleteToLastPoint();
  /// The ink of a finished stroke joins the finished ink.
  void CleanList();
  void CleanPoint() { points.clear(); }
  /// Removes the finished ink.
  void ClearPoint() { donePoints.clear(); }

  /// The stroke being traced, oldest first.
  std::vector<InkSegment> points;
  /// The strokes finished, oldest first.
  std::vector<InkSegment> donePoints;
  int mode = 0;
  int pointWidth = kBroadPen;
  /// The index in `points` of the last segment with which the second pass reached a marker.
  int lastPoint = 0;

 private:
  uint32_t nextId_ = 1;
};

}  // namespace tesslo
