/*
 * Tests how a robot finds its way on a drag map and how it turns while walking. CheckRoboDirection
 * picks the way out of one tile, and DragRoute repeats that choice from a START until the robot
 * arrives or is stranded, giving one step per call of Next. The maps are small texts, with tiles
 * at even coordinates and roads or conveyors between them. The turning tests are separate: TurnFor
 * looks up a single turn, and RoboFacing applies such turns and keeps the direction and the summed
 * angle.
 */
#include "games/coding/drag_route.h"

#include <gmock/gmock.h>

#include "games/coding/map_file.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = DragStep::Kind;
using enum roboDirection;

// Supplies the header lines the parser asks for and keeps only the grid, since routes depend on
// nothing else in the map.
MapGrid Grid(const std::string& rows) {
  return ParseDragMap("0|0|1\n0|0|100\nBlue\n" + rows).mapData;
}

// Returns the whole route with its closing step last. It has no limit, so it suits only grids on
// which the route ends.
std::vector<DragStep> Follow(const MapGrid& grid, GridCell start) {
  DragRoute route(grid, start);
  std::vector<DragStep> steps;
  while (!route.IsOver()) steps.push_back(route.Next());
  return steps;
}

DragStep Walk(roboDirection way, GridCell from, GridCell to) {
  return {.kind = Kind::Walk, .direction = way, .from = from, .to = to};
}

DragStep Stop(Kind kind, GridCell at) { return {.kind = kind, .from = at, .to = at}; }

TEST(DragRoute, OfTheWaysOutRightWinsOverLeftOverDownOverUp) {
  const MapGrid grid = Grid(
      "8|-1|-1\n"
      "2|-1|-1\n"
      "0|3|8\n"
      "2|-1|-1\n"
      "8|-1|-1");
  // Right, down and up are all open here. The next two grids take the order apart: down beats up,
  // and right beats left.
  EXPECT_EQ(CheckRoboDirection(grid, {0, 2}), (DirectionCheck{right, {2, 2}}));
  EXPECT_EQ(CheckRoboDirection(Grid("8\n2\n0\n2\n8"), {0, 2}), (DirectionCheck{down, {0, 4}}));
  EXPECT_EQ(CheckRoboDirection(Grid("8|3|0|3|8"), {2, 0}), (DirectionCheck{right, {4, 0}}));
  // Conveyors lead only their own way.
  EXPECT_EQ(CheckRoboDirection(Grid("8|7|0|7|8"), {2, 0}), (DirectionCheck{right, {4, 0}}));
  // The right-hand conveyor also points left, into the robot's tile, so it is no way out and the
  // usual preference for right does not apply.
  EXPECT_EQ(CheckRoboDirection(Grid("8|6|0|6|8"), {2, 0}), (DirectionCheck{left, {0, 0}}));
  // Both conveyors lead towards the START, one down and one up, so no way is left and the default
  // result comes back.
  EXPECT_EQ(CheckRoboDirection(Grid("8\n5\n0\n4\n8"), {0, 2}), DirectionCheck{});
  // A road on the border leads nowhere.
  EXPECT_EQ(CheckRoboDirection(Grid("0|3\n2|-1"), {0, 0}), DirectionCheck{});
}

TEST(DragRoute, ARobotFollowsRoadsAndConveyorsToEnd) {
  const MapGrid grid = Grid(
      "0|7|8|-1|-1\n"
      "-1|-1|5|-1|-1\n"
      "-1|-1|8|3|1");
  EXPECT_THAT(Follow(grid, {0, 0}),
              ElementsAre(Walk(right, {0, 0}, {2, 0}), Walk(down, {2, 0}, {2, 2}),
                          Walk(right, {2, 2}, {4, 2}), Stop(Kind::ReachedEnd, {4, 2})));
  EXPECT_TRUE(Follow(grid, {0, 0}).back().Arrives());
}

TEST(DragRoute, ARoadCornerSendsTheRobotBackAndAnyStartIsArrival) {
  // Right along a road, then the road turns down: left wins over down.
  const MapGrid road = Grid(
      "0|3|8\n"
      "-1|-1|2\n"
      "-1|-1|1");
  // From (2, 0) the road back to the left and the road down are both open. The choice does not
  // remember where the robot came from, so left wins and it returns to its START.
  EXPECT_THAT(Follow(road, {0, 0}),
              ElementsAre(Walk(right, {0, 0}, {2, 0}), Walk(left, {2, 0}, {0, 0}),
                          Stop(Kind::ReachedStart, {0, 0})));
  // Entered by conveyor, the corner goes down.
  const MapGrid conveyor = Grid(
      "0|7|8\n"
      "-1|-1|2\n"
      "-1|-1|1");
  // A conveyor cannot be walked against, so left is closed at the corner and only down remains.
  EXPECT_EQ(Follow(conveyor, {0, 0}).back(), Stop(Kind::ReachedEnd, {2, 2}));
}

TEST(DragRoute, ATileWithoutAWayOnEndsTheRouteAsAnArrival) {
  LogCapture log;
  // A START without a way out ends quietly, while the tile 8 in the next case ends the same way
  // but logs an error.
  EXPECT_THAT(Follow(Grid("0\n-1\n8"), {0, 0}), ElementsAre(Stop(Kind::NoWayOut, {0, 0})));
  EXPECT_THAT(log.errors, IsEmpty());

  const std::vector<DragStep> steps = Follow(Grid("0|7|8|-1|-1"), {0, 0});
  EXPECT_THAT(steps, ElementsAre(Walk(right, {0, 0}, {2, 0}), Stop(Kind::NoWayOut, {2, 0})));
  EXPECT_TRUE(steps.back().Arrives());
  EXPECT_THAT(
      log.errors,
      ElementsAre("The coding robot finds no way on from tile 8 at (2, 0) and stops there"));

  // Off the pieces the robot stays and never arrives.
  const DragStep stranded = Follow(Grid("0|3|-1"), {0, 0}).back();
  // The road leads on to a cell holding -1. The step there is still made, and only the next call
  // finds the robot off the pieces, so the route ends at (2, 0) and not at the START.
  EXPECT_EQ(stranded, Stop(Kind::Stranded, {2, 0}));
  EXPECT_FALSE(stranded.Arrives());
}

TEST(DragRoute, TheTutorialShowsTheLeftmostStart) {
  // The columns are searched from the left and each from the top: (0, 1) wins although (1, 0)
  // comes first when reading by rows. The second grid has both STARTs in column 2, and the upper
  // one is taken.
  EXPECT_EQ(FirstStartByColumns(Grid("8|0|8\n0|3|0\n8|0|8")), (GridCell{0, 1}));
  EXPECT_EQ(FirstStartByColumns(Grid("8|3|0\n8|-1|0")), (GridCell{2, 0}));
}

TEST(RoboTurn, EachTurnComesFromTheTableAndTheFacingAddsUp) {
  // The half turns are not symmetrical: right to left adds 180 and left to right takes 180 away,
  // though both play the same animation.
  struct Case {
    roboDirection current;
    roboDirection next;
    float change;
    RoboAnimationName animation;
  } cases[] = {
      {down, up, 180, RoboAnimationName::turn180},
      {left, up, 90, RoboAnimationName::turn_r_90},
      {right, up, -90, RoboAnimationName::turn_l_90},
      {up, down, 180, RoboAnimationName::turn180},
      {left, down, -90, RoboAnimationName::turn_l_90},
      {right, down, 90, RoboAnimationName::turn_r_90},
      {up, left, -90, RoboAnimationName::turn_l_90},
      {down, left, 90, RoboAnimationName::turn_r_90},
      {right, left, 180, RoboAnimationName::turn180},
      {up, right, 90, RoboAnimationName::turn_r_90},
      {down, right, -90, RoboAnimationName::turn_l_90},
      {left, right, -180, RoboAnimationName::turn180},
  };
  for (const Case& c : cases) {
    const std::optional<RoboTurn> turn = TurnFor(c.current, c.next);
    if (!turn) FAIL() << EnumName(c.current) << " to " << EnumName(c.next);
    EXPECT_EQ(turn->rotationChange, c.change) << EnumName(c.current) << " to " << EnumName(c.next);
    EXPECT_EQ(turn->animation, c.animation) << EnumName(c.current) << " to " << EnumName(c.next);
    EXPECT_EQ(turn->seconds, turn->animation == RoboAnimationName::turn180 ? 0.53f : 0.4f);
  }
  for (roboDirection way : {up, down, left, right}) EXPECT_FALSE(TurnFor(way, way));
  EXPECT_FALSE(TurnFor(down, obtain));
  EXPECT_FALSE(TurnFor(none, up));

  RoboFacing facing;
  // A new facing looks down, so turning down asks for no turn at all.
  EXPECT_FALSE(facing.TurnTo(down));
  EXPECT_THAT(facing.TurnTo(right), testing::Optional(testing::Field(
                                        &RoboTurn::animation, RoboAnimationName::turn_l_90)));
  facing.TurnTo(up);
  facing.TurnTo(left);
  EXPECT_EQ(facing.direction, left);
  // The angle is a running sum and is not brought back into one circle: down to right, right to up
  // and up to left each add -90, which gives -270 rather than 90.
  EXPECT_EQ(facing.rotationY, -270);
  facing.Initialize();
  EXPECT_EQ(facing.direction, down);
  EXPECT_EQ(facing.rotationY, 0);
}

}  // namespace
}  // namespace tesslo
