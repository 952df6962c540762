/*
 * Looks up the turn between two ways in a table and adds its rotation to a running facing, while
 * steps on the grid come from a plain offset per way.
 */
#include "games/coding/robo_turn.h"

#include <array>

namespace tesslo {
namespace {

constexpr float kQuarterTurnSeconds = 0.4f;
constexpr float kHalfTurnSeconds = 0.53f;

constexpr RoboTurn kNoTurn{};
constexpr RoboTurn kHalf{180, RoboAnimationName::turn180, kHalfTurnSeconds};
// Used only from left to right. Right to left adds 180, so that pair cancels out, while down to up
// and back adds up to 360.
constexpr RoboTurn kHalfBack{-180, RoboAnimationName::turn180, kHalfTurnSeconds};
constexpr RoboTurn kRight{90, RoboAnimationName::turn_r_90, kQuarterTurnSeconds};
constexpr RoboTurn kLeft{-90, RoboAnimationName::turn_l_90, kQuarterTurnSeconds};

// By new way, then by the way the robot faces now, each in the order up, down, left, right.
constexpr std::array<std::array<RoboTurn, 4>, 4> kTurns{{
    {kNoTurn, kHalf, kRight, kLeft},
    {kHalf, kNoTurn, kLeft, kRight},
    {kLeft, kRight, kNoTurn, kHalf},
    {kRight, kLeft, kHalfBack, kNoTurn},
}};

// Relies on up, down, left and right being 1 to 4 in the enum; none would wrap around, so TurnFor
// checks IsWay first.
size_t WayIndex(roboDirection direction) { return static_cast<size_t>(direction) - 1; }

}  // namespace

GridCell Offset(roboDirection direction) {
  switch (direction) {
    case roboDirection::up: return {0, -1};
    case roboDirection::down: return {0, 1};
    case roboDirection::left: return {-1, 0};
    case roboDirection::right: return {1, 0};
    default: return {0, 0};
  }
}

std::optional<RoboTurn> TurnFor(roboDirection current, roboDirection next) {
  if (!IsWay(current) || !IsWay(next) || current == next) return std::nullopt;
  return kTurns[WayIndex(next)][WayIndex(current)];
}

std::optional<RoboTurn> RoboFacing::TurnTo(roboDirection next) {
  const std::optional<RoboTurn> turn = TurnFor(direction, next);
  // The sum is not wrapped: from down at 0, a turn to right gives -90 and one on to up gives -180.
  if (turn) rotationY += turn->rotationChange;
  if (IsWay(next)) direction = next;
  return turn;
}

}  // namespace tesslo
