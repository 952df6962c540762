/*
 * Works out a robot's way from the map alone, one step per call. A step spans two cells: the road
 * or belt beside the robot, and the tile beyond it where it lands. The caller plays each walk and
 * asks again until a step of another kind comes.
 */
#include "games/coding/drag_route.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace tesslo {
namespace {

struct Exit {
  roboDirection way;
  int road;
  int conveyor;
};

/// Looked at in this order; a later match wins.
constexpr std::array<Exit, 4> kExits = {{
    {roboDirection::up, TileType::LOAD_VERTICAL, TileType::MOVING_VERTICAL_UP},
    {roboDirection::down, TileType::LOAD_VERTICAL, TileType::MOVING_VERTICAL_DOWN},
    {roboDirection::left, TileType::LOAD_HORIZONTAL, TileType::MOVING_HORIZONTAL_LEFT},
    {roboDirection::right, TileType::LOAD_HORIZONTAL, TileType::MOVING_HORIZONTAL_RIGHT},
}};

}  // namespace

DirectionCheck CheckRoboDirection(const MapGrid& grid, GridCell from) {
  DirectionCheck check;
  for (const Exit& exit : kExits) {
    // From (2, 2) the way right needs a level road or a right-going belt at (3, 2), and its target
    // is (4, 2).
    const GridCell beside = from + Offset(exit.way);
    const GridCell beyond = from + Offset(exit.way) * 2;
    if (!grid.Contains(beside) || !grid.Contains(beyond)) continue;
    const int value = grid.At(beside);
    if (value == exit.road || value == exit.conveyor) check = {exit.way, beyond};
  }
  return check;
}

DragRoute::DragRoute(MapGrid grid, GridCell start) : grid_(std::move(grid)), cell_(start) {}

DragStep DragRoute::Next() {
  if (over_) return last_;
  const int value = grid_.Contains(cell_) ? grid_.At(cell_) : TileType::NONE;
  // The first call skips these tests, since the robot then stands on a START and would stop at
  // once.
  if (walked_) {
    if (value < TileType::START) return Stop(DragStep::Kind::Stranded);
    if (value == TileType::END) return Stop(DragStep::Kind::ReachedEnd);
    if (value == TileType::START) return Stop(DragStep::Kind::ReachedStart);
  }
  const DirectionCheck check = CheckRoboDirection(grid_, cell_);
  if (check.direction == roboDirection::none) {
    if (value > TileType::END) {
      Log::Error("The coding robot finds no way on from tile {} at ({}, {}) and stops there", value,
                 cell_.x, cell_.y);
    }
    return Stop(DragStep::Kind::NoWayOut);
  }
  walked_ = true;
  // The cell moves on as soon as the step is handed out, so the next call judges the tile where
  // the robot lands.
  const GridCell from = std::exchange(cell_, check.target);
  return {.kind = DragStep::Kind::Walk, .direction = check.direction, .from = from, .to = cell_};
}

DragStep DragRoute::Stop(DragStep::Kind kind) {
  over_ = true;
  // Both ends are the cell it stands on, so a caller can find the tile through `to`.
  last_ = {.kind = kind, .from = cell_, .to = cell_};
  return last_;
}

// With STARTs at (1, 0) and (0, 3) the result is (0, 3), since column 0 is searched to its end
// first.
std::optional<GridCell> FirstStartByColumns(const MapGrid& grid) {
  for (int x = 0; x < grid.Columns(); ++x) {
    for (int y = 0; y < grid.Rows(); ++y) {
      if (grid.At({x, y}) == TileType::START) return GridCell{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace tesslo
