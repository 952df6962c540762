/// What the tracing arrow does with the child's finger, without the screen. The arrow stands at a
/// marker of the stroke and goes on to the next. In the first pass it is guided: it slides only
/// forward along the straight line to the next marker, following the finger's projection. In the
/// second pass it follows the finger, which must reach each marker in turn without straying or
/// scribbling; a miss erases the ink back to the last marker reached.
#pragma once

#include <optional>

#include "games/trace/trace_ink.h"

namespace tesslo {

/// What a touch asks of the scene beyond the pen's own state.
struct PenOutcome {
  /// Markers of the stroke that the pen has just passed, to shrink away.
  std::vector<int> passed;
  /// The stroke is traced: the arrow hides and the game goes on.
  bool strokeDone = false;
};

class TracePen {
 public:
  /// A touch counts this near the arrow; a first-pass finger this far from it lets go.
  static constexpr float kTouchReach = 80;
  /// The share of the last segment after which the next touch finishes the stroke.
  static constexpr float kLastSegmentShare = 0.7f;
  /// A marker is reached this near it: in the second pass, and in the first past a sharp corner.
  static constexpr float kMarkerReach = 40;
  /// Second pass: a marker is missed this far from it, or after this many segments without it.
  static constexpr float kStrayDistance = 220;
  static constexpr int kScribbleSegments = 14;
  static constexpr float kIdleHintDelay = 5;

  /// The stroke to trace next, by its markers' places; it has at least one.
  void SetGame0(std::vector<Vec2> list);
  void GetMaxDistance();
  /// 0 guided with the broad pen, 1 free with the narrow one; the first pass's ink goes.
  void ModeChange(int m);

  PenOutcome PointerDown(Vec2 p);
  PenOutcome Drag(Vec2 p);
  void PointerUp();
  /// Counts idle time while `timeAdd` holds; true once it is long enough for a hint, which then
  /// stops the count until something sets `timeAdd` again.
  bool TickIdle(float seconds);

  /// The point of the line through `p1` and `p2` nearest to `p`.
  static Vec2 GetPositionInLine(Vec2 p1, Vec2 p2, Vec2 p);

  TraceInk ink;
  /// Where the arrow stands.
  Vec2 position{0};
  /// 0 while the arrow takes touches, -1 otherwise.
  int state = -1;
  /// A touch is being followed.
  bool isClick = false;
  std::vector<Vec2> loadPath;
  /// The index of the stroke's last marker.
  int loadPathLenght = -1;
  /// The marker the arrow stands at.
  int step = 0;
  int mode = 0;
  /// The length of the segment from marker `step` to the next; 0 at the last marker.
  float minDistance = 0;
  /// How far along that segment the arrow has come.
  float forwardDistance = 0;
  bool timeAdd = false;
  float timer = 0;

 private:
  PenOutcome Touch(Vec2 p);
  PenOutcome TouchGuided(Vec2 p);
  PenOutcome TouchFree(Vec2 p);
  PenOutcome FinishStroke();
  /// The finger is near the next marker and has turned there: it lies along the segment after
  /// the marker, and nearer that segment's line than this one's.
  bool IsRoundCorner(Vec2 p) const;
  Vec2 Marker(int i) const { return loadPath.at(i); }
};

/// The arrow's place while it shows how to trace `list`: it glides from marker to marker in
/// `kTutorialSegment` seconds each and rests as long on the last. None once the showing is over.
inline constexpr float kTutorialSegment = 0.3f;
std::optional<Vec2> TutorialPosition(const std::vector<Vec2>& list, float seconds);

}  // namespace tesslo
