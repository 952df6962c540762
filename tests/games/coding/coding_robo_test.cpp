#include "games/coding/coding_robo.h"

#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

class CodingRobo : public EngineTest {};

TEST_F(CodingRobo, ATurnThatEndsWithNoRunOnFacesTheViewerAgain) {
  ShowScene(R"(
- name: Robo
  CodingRoboController: {}
  children:
    - {name: Figure}
)");
  auto& robot = Named("Robo").Require<CodingRoboController>();
  Object& figure = Named("Figure");
  robot.roboModel = &figure;
  bool running = true;
  robot.isPlay = [&] { return running; };

  // A turn that a run sees through ends facing the new way and walks on.
  robot.RoboMovePlay(roboDirection::right, Vec3(200, 0, 0));
  Step(0.45);
  EXPECT_EQ(robot.facing.direction, roboDirection::right);
  EXPECT_NEAR(figure.LocalEuler().y, -90, 0.5);

  // The run stops in the middle of the next turn, with nothing to reset the robot.
  robot.Stop();
  robot.RoboMovePlay(roboDirection::up, Vec3(0, 200, 0));
  Step(0.1);
  running = false;
  Step(0.6);
  EXPECT_EQ(robot.facing.direction, roboDirection::down);
  EXPECT_EQ(figure.LocalRotation(), kNoRotation);
}

}  // namespace
}  // namespace tesslo
