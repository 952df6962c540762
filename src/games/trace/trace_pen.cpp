/*
 * Moves the arrow through a stroke's markers one touch at a time. SetGame0 loads the markers,
 * PointerDown starts following a finger near the arrow, Drag carries on, and both go through
 * Touch, where `mode` picks the guided or the free rules. A touch may advance `step` and reports
 * the markers passed in its PenOutcome. FinishStroke sets `state` to -1 and nothing here sets it
 * back to 0, so the owner must do that before the next stroke takes touches.
 */
#include "games/trace/trace_pen.h"

#include <stdexcept>

namespace tesslo {

void TracePen::SetGame0(std::vector<Vec2> list) {
  if (list.empty()) throw std::invalid_argument("a stroke to trace needs a marker");
  loadPath = std::move(list);
  loadPathLenght = static_cast<int>(loadPath.size()) - 1;
  step = 0;
  // Each stroke counts its misses from its own start.
  ink.lastPoint = 0;
  GetMaxDistance();
}

void TracePen::GetMaxDistance() {
  forwardDistance = 0;
  // The last marker has no next one, and Marker(step + 1) would throw there.
  minDistance = step < loadPathLenght ? glm::distance(Marker(step), Marker(step + 1)) : 0;
}

void TracePen::ModeChange(int m) {
  mode = m;
  ink.ClearPoint();
  ink.SetMode(m);
}

PenOutcome TracePen::PointerDown(Vec2 p) {
  if (state != 0) return {};
  const InkSegment* newest = ink.PointLast();
  const Vec2 reference = newest ? newest->start : Marker(step);
  if (glm::distance(p, reference) >= kTouchReach) return {};
  isClick = true;
  timeAdd = false;
  return Touch(p);
}

PenOutcome TracePen::Drag(Vec2 p) {
  if (!isClick) return {};
  timeAdd = false;
  return Touch(p);
}

void TracePen::PointerUp() {
  if (!isClick) return;
  isClick = false;
  timeAdd = true;
}

bool TracePen::TickIdle(float seconds) {
  if (!timeAdd) {
    timer = 0;
    return false;
  }
  timer += seconds;
  if (timer <= kIdleHintDelay) return false;
  timer = 0;
  timeAdd = false;
  return true;
}

Vec2 TracePen::GetPositionInLine(Vec2 p1, Vec2 p2, Vec2 p) {
  const Vec2 line = p2 - p1;
  const float length2 = glm::dot(line, line);
  // Two equal points give no direction and would divide by zero. Otherwise the result is not
  // limited to the segment: for (0,0), (10,0) and a finger at (-3,4) it is (-3,0).
  if (length2 == 0) return p1;
  return p1 + line * (glm::dot(p - p1, line) / length2);
}

PenOutcome TracePen::Touch(Vec2 p) { return mode == 0 ? TouchGuided(p) : TouchFree(p); }

PenOutcome TracePen::FinishStroke() {
  state = -1;
  isClick = false;
  ink.CleanList();
  ink.CleanPoint();
  return {{step}, true};
}

PenOutcome TracePen::TouchGuided(Vec2 p) {
  const int k = step;
  if (k == loadPathLenght) {
    position = Marker(k);
    ink.MovePoint(position, true);
    return FinishStroke();
  }
  const Vec2 from = Marker(k);
  const Vec2 to = Marker(k + 1);
  const float share = glm::distance(GetPositionInLine(from, to, p), from) / glm::distance(from, to);
  const bool turnsCorner = IsRoundCorner(p);
  const Vec2 target = turnsCorner ? to : LerpUnclamped(from, to, Clamp01(share));
  const float progress = glm::distance(target, from);
  if (glm::distance(position, p) >= kTouchReach) {
    isClick = false;
    return {};
  }
  // `share` comes from a distance and has no sign, so a finger behind `from` looks like progress.
  // This turns it away: with markers at (0,0) and (100,0), a finger at (-30,0) has share 0.3 but
  // lies 130 from `to`, not under 100.
  const bool isAhead = glm::distance(to, p) < minDistance;
  // At or past the next marker the arrow goes on even without new progress, or a finger resting
  // exactly on it would hold the stroke for good; so it does for a finger that has turned a sharp
  // corner there, which never comes past the marker along the way it came.
  const bool reachesNext = share >= 1 || turnsCorner;
  if (!isAhead || !(progress > forwardDistance || reachesNext)) return {};
  forwardDistance = std::max(forwardDistance, progress);
  position = target;
  ink.MovePoint(target, false);
  const bool isLastSegment = k + 1 == loadPathLenght;
  // On the last segment a share above 0.7 moves `step` to the last marker; the next touch then
  // snaps the arrow onto it and finishes.
  if (isLastSegment ? share <= kLastSegmentShare : !reachesNext) return {};
  step = k + 1;
  GetMaxDistance();
  return {{k}};
}

bool TracePen::IsRoundCorner(Vec2 p) const {
  // Takes a corner at (100,0) between (0,0) and (100,100): a finger at (95,20) is 5 from the next
  // segment's line and 20 from this one's, so it has turned. The first test also keeps Marker(next
  // + 1) in range.
  const int next = step + 1;
  if (next >= loadPathLenght || glm::distance(Marker(next), p) >= kMarkerReach) return false;
  const Vec2 corner = Marker(next);
  const Vec2 onNext = GetPositionInLine(corner, Marker(next + 1), p);
  const Vec2 onThis = GetPositionInLine(Marker(step), corner, p);
  const bool isAlongNext = glm::dot(onNext - corner, Marker(next + 1) - corner) > 0;
  return isAlongNext && glm::distance(p, onNext) < glm::distance(p, onThis);
}

// Here `step` is the marker being sought, the first included, so a marker is reported when the
// finger reaches it; the guided pass reports one on leaving it for the next.
PenOutcome TracePen::TouchFree(Vec2 p) {
  const int k = step;
  position = p;
  const float distance = glm::distance(Marker(k), p);
  // On the first marker the ink begins only near it.
  if (k != 0 || distance < kTouchReach) ink.MovePoint(p, false);
  const bool isOnTrack =
      distance <= kStrayDistance && ink.PointCount() - ink.lastPoint < kScribbleSegments;
  if (!isOnTrack) {
    isClick = false;
    ink.DeleteToLastPoint();
    const InkSegment* newest = ink.PointLast();
    position = newest ? newest->start : Marker(k);
    return {};
  }
  if (distance >= kMarkerReach) return {};
  ink.SaveLastPoint();
  if (k != loadPathLenght) {
    step = k + 1;
    GetMaxDistance();
    return {{k}};
  }
  ink.MovePoint(Marker(k), false);
  return FinishStroke();
}

std::optional<Vec2> TutorialPosition(const std::vector<Vec2>& list, float seconds) {
  const int count = static_cast<int>(list.size());
  if (count == 0 || seconds >= kTutorialSegment * count) return std::nullopt;
  // With three markers, 0.45 seconds gives index 1 and share 0.5, halfway between the second and
  // third; from 0.6 the arrow rests on the third until 0.9.
  const int i = static_cast<int>(std::max(seconds, 0.0f) / kTutorialSegment);
  if (i >= count - 1) return list[count - 1];
  const float share = std::fmod(std::max(seconds, 0.0f), kTutorialSegment) / kTutorialSegment;
  return LerpUnclamped(list[i], list[i + 1], share);
}

}  // namespace tesslo
