/// The way of one robot in the drag game, as plain rules: from the START it was dropped on it
/// follows roads and conveyors on its own, one tile at a time, until it arrives.
///
/// A road (2 up and down, 3 left and right) leads both ways and a conveyor (4 to 7) only its own.
/// The robot remembers nothing of where it came from: of the ways out of a tile right wins over
/// left, left over down and down over up, so a road can send it back the way it came.
#pragma once

#include <optional>

#include "games/coding/map_grid.h"
#include "games/coding/robo_turn.h"

namespace tesslo {

/// The way out of a tile; none when there is no way out. A way whose far tile lies outside the
/// grid does not count.
struct DirectionCheck {
  roboDirection direction = roboDirection::none;
  GridCell target;

  bool operator==(const DirectionCheck&) const = default;
};
DirectionCheck CheckRoboDirection(const MapGrid& grid, GridCell from);

struct DragStep {
  enum class Kind {
    /// From `from` to `to`, going `direction`.
    Walk,
    /// On END: the robot faces the viewer and cheers.
    ReachedEnd,
    /// No way out of the tile it stands on: it cheers there.
    NoWayOut,
    /// On another START, where it stays without a cheer.
    ReachedStart,
    /// Off the pieces: it stays where it is and never arrives.
    Stranded,
  };

  Kind kind = Kind::Walk;
  roboDirection direction = roboDirection::none;
  GridCell from;
  GridCell to;

  /// Whether the robot counts as arrived, so that its tile flashes.
  bool Arrives() const { return kind != Kind::Walk && kind != Kind::Stranded; }
  bool operator==(const DragStep&) const = default;
};

class DragRoute {
 public:
  DragRoute(MapGrid grid, GridCell start);

  /// Once the robot has stopped, the last step again. A tile other than START or END without a
  /// way out is a fault of the map: it is logged, and the robot counts as arrived.
  DragStep Next();
  bool IsOver() const { return over_; }

 private:
  DragStep Stop(DragStep::Kind kind);

  MapGrid grid_;
  GridCell cell_;
  bool walked_ = false;
  bool over_ = false;
  DragStep last_;
};

/// Where the tutorial hand shows a robot the way: the first START by columns from the left, each
/// from the top.
std::optional<GridCell> FirstStartByColumns(const MapGrid& grid);

}  // namespace tesslo
