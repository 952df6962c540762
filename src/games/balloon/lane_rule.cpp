/*
 * Draws a lane at random and moves the draw when it falls on the previous lane or, away from the
 * edges, beside it.
 */
#include "games/balloon/lane_rule.h"

#include "engine/core/random.h"

namespace tesslo::TessloExerciseBalloon {

int ChooseLane(int laneCount, int previousLane) {
  const int n = laneCount;
  const int p = previousLane;
  const int s = Random::Int(0, n);
  if (s == p && s <= 1) return s + 2;
  if (s == p && s > n - 3) return s - 2;
  if (s == p) return Random::Chance() ? s - 2 : s + 2;
  // With six lanes and previous lane 3, a draw of 2 becomes 4 or 5. Near the last lane no room is
  // left beyond, so the neighbour stands.
  if (s == p - 1 && s <= n - 3) return Random::Int(s + 2, n);
  if (s >= 2 && s == p + 1) return Random::Int(0, s - 2);
  return s;
}

}  // namespace tesslo::TessloExerciseBalloon
