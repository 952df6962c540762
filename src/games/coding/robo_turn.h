/// Which way a coding robot faces and goes, and how it turns from one way to another. The model
/// faces the viewer at rotation 0, which is facing down the board.
#pragma once

#include <optional>
#include <string>

#include "engine/core/describe.h"
#include "games/coding/map_grid.h"

namespace tesslo {

/// A block's meaning, and the way of a step. The names are those of the blocks in map files.
enum class roboDirection { none, up, down, left, right, obtain };
TESSLO_DESCRIBE_ENUM(roboDirection, none, up, down, left, right, obtain)

/// The model's animator switches, each a boolean parameter of that name.
enum class RoboAnimationName { turn180, turn_r_90, turn_l_90, walk, cheer, no, get_item, fail };
TESSLO_DESCRIBE_ENUM(RoboAnimationName, turn180, turn_r_90, turn_l_90, walk, cheer, no, get_item,
                     fail)

constexpr bool IsWay(roboDirection direction) {
  return direction == roboDirection::up || direction == roboDirection::down ||
         direction == roboDirection::left || direction == roboDirection::right;
}

/// One cell that way; none and obtain stay put.
GridCell Offset(roboDirection direction);

struct RoboTurn {
  /// Added to the model's rotation about the vertical axis, in degrees.
  float rotationChange = 0;
  RoboAnimationName animation = RoboAnimationName::turn180;
  float seconds = 0;

  bool operator==(const RoboTurn&) const = default;
};

/// None when the robot already faces that way, or either is not a way.
std::optional<RoboTurn> TurnFor(roboDirection current, roboDirection next);

/// Where the robot faces, kept as the model's rotation so that turns add up as they are played.
struct RoboFacing {
  roboDirection direction = roboDirection::down;
  float rotationY = 0;

  /// The turn to play, with the facing already changed; none when no turn is needed.
  std::optional<RoboTurn> TurnTo(roboDirection next);
  /// Facing the viewer again.
  void Initialize() { *this = {}; }
};

}  // namespace tesslo
