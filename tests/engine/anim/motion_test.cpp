#include "engine/anim/motion.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

using Motions = RenderTest;

TEST_F(Motions, ABeatThatRestsLeavesTheFramesStillUntilTheNextAndTurnsOnlyWhileItBeats) {
  AddAsset("White", "Texture", Checkered({"w"}).ToPng());
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5}}
    - {name: Beat, SpriteRenderer: {sprite: {texture: White}, size: 3},
       Motion: {pulse: [0.1, 0.1, 0], period: 1, rest: 3}}
    - {name: Gear, Motion: {spin: [0, 0, 20], period: 1, rest: 1}})");
  Object& beat = Named("Beat");
  Object& gear = Named("Gear");

  Step(0.25);
  EXPECT_NEAR(beat.LocalScale().x, 1.1f, 0.01f);
  int changed = 0;
  for (int frame = 0; frame < 30; ++frame) changed += NextFrameChanges();
  EXPECT_EQ(changed, 30);

  // From the end of the beat to the start of the next, three seconds later, nothing moves.
  Step(0.3);
  for (int frame = 0; frame < 150; ++frame) {
    ASSERT_FALSE(NextFrameChanges()) << "frame " << frame;
  }
  EXPECT_EQ(beat.LocalScale(), Vec3(1));
  // The gear, whose beat and rest take a second each, has turned for two seconds of the 3.55.
  EXPECT_NEAR(gear.LocalEuler().z, 40, 0.5f);

  Step(0.7);
  EXPECT_NEAR(beat.LocalScale().x, 1.1f, 0.01f);
  EXPECT_NEAR(gear.LocalEuler().z, 45, 0.5f);
}

}  // namespace
}  // namespace tesslo
