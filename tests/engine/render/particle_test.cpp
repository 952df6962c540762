/*
 * Steps particle systems through time and checks how many particles live and where they are drawn.
 * The first test counts particles of a parent and its child as the parent alone is played, paused
 * and stopped. The others capture the screen to check motion in the world and drawing order on a
 * canvas.
 */
#include "engine/render/particle_system.h"
#include "tests/support/engine_test.h"
#include "tests/support/pixel_probe.h"

namespace tesslo {
namespace {

using ParticleTest = EngineTest;

TEST_F(ParticleTest, EmitsInRoundsAndPlaysPausesAndStopsWithItsChildren) {
  ShowScene(R"(
- name: Puff
  ParticleSystem: {playOnEnable: false, bursts: [{count: 5}, {time: 0.5, count: 2}], lifetime: 2}
  children:
    - name: Trail
      ParticleSystem: {playOnEnable: false, loop: true, duration: 0.3, rate: 10, lifetime: 3})");
  auto& puff = Named("Puff").Require<ParticleSystem>();
  auto& trail = Named("Trail").Require<ParticleSystem>();
  EXPECT_FALSE(puff.IsPlaying());
  puff.Play();
  Step(0.25);
  puff.Pause();
  Step(5);
  // A quarter of a second has counted: the burst of 5, and at ten a second the child's particles
  // of 0.1 and 0.2. The five paused seconds add nothing.
  EXPECT_EQ(std::pair(puff.Count(), trail.Count()), std::pair(5, 2));
  puff.Play();
  Step(1.3);
  // At 1.55 seconds the second burst has come, 5 + 2 = 7, and the child has emitted 15 without a
  // gap between its rounds of 0.3 seconds.
  EXPECT_EQ(std::pair(puff.Count(), trail.Count()), std::pair(7, 15));
  puff.Stop();
  Step(1.1);
  // At 2.65 seconds both bursts have outlived their 2 seconds. The child's 15 live for 3, the last
  // of them until 4.5, so stopping ends emission but leaves them alive.
  EXPECT_EQ(std::pair(puff.Count(), trail.Count()), std::pair(0, 15));
  Step(2);
  EXPECT_FALSE(trail.IsPlaying());
}

TEST_F(ParticleTest, FallsAndFacesTheCameraInTheWorld) {
  ShowScene(R"(
- {name: Camera, position: [0, 0, -10], Camera: {}}
- name: Drop
  rotation: [90, 0, 0]
  ParticleSystem:
    {bursts: [{count: 1}], lifetime: 2, gravity: 4, sizeOverLife: [1, 3], startColor: {colors: ["#ff0000"]}})");
  Step(1);
  const Rect dot = BoundsOf(Renderer::Capture(), IsColor("#ff0000"));
  // After one second the fall is 4 * 1 * 1 / 2 = 2 units, straight down the screen in spite of the
  // object's rotation.
  EXPECT_NEAR(dot.Center().y, 160, 6);
  // Halfway through its life the particle is halfway from 1 to 3 times its size. Lying in the
  // plane of the turned object, it would be seen edge on and have hardly any height.
  EXPECT_NEAR(dot.height, 190, 10);
}

TEST_F(ParticleTest, IsOrderedAndFadedLikeAGraphicOnACanvas) {
  ShowScene(R"(
- {name: Camera, position: [640, 360, -10], Camera: {}}
- name: Canvas
  Canvas: {}
  CanvasGroup: {alpha: 0.5}
  children:
    - {name: Dot, ParticleSystem: {bursts: [{count: 1}], size: 200}}
    - {name: Cover, position: [50, 0], size: [40, 40], Image: {color: "#000000"}})");
  const Bitmap screen = Renderer::Capture();
  // The dot spans 540 to 740 and the cover 670 to 710. White at half strength over black gives 80,
  // the cover at half strength halves that to 40, and 790 lies outside both.
  EXPECT_THAT(screen.At(590, 360), IsColor("#808080"));
  EXPECT_THAT(screen.At(690, 360), IsColor("#404040"));
  EXPECT_THAT(screen.At(790, 360), IsColor("#000000"));
}

}  // namespace
}  // namespace tesslo
