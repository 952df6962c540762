/*
 * Checks the timing rules of the book animations with plain numbers: how far a run has come, when
 * it repeats, which animation is picked next and how a tapped spinner slows down. Time, random
 * draws and the current angle are all passed in by the tests, so no scene or clock is needed.
 */
#include "books/animation_timing.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using testing::ElementsAre;

// The arguments are the elapsed time and the length. A loop keeps the remainder: 2.5 of 2 leaves
// 0.5, a quarter of the way. A ping-pong goes there and back within one length, so with a length
// of 2 it peaks at 1 and is back at 0 at 2.
TEST(AnimationTiming, EachStyleRunsThroughItsLength) {
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::Once, 1, 2), 0.5f);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::Once, 5, 2), 1);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::Loop, 2.5f, 2), 0.25f);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::PingPong, 0.5f, 2), 0.5f);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::PingPong, 1, 2), 1);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::PingPongRepeat, 1.5f, 2), 0.5f);
  EXPECT_FLOAT_EQ(NormalizedTime(TweenStyle::PingPong, 2, 2), 0);
  EXPECT_EQ(NormalizedTime(TweenStyle::Loop, 3, 0), 0) << "no length, no division";
  EXPECT_TRUE(RunIsOver(TweenStyle::Once, 2, 2));
  EXPECT_FALSE(RunIsOver(TweenStyle::Loop, 9, 2)) << "a repeating style never ends by itself";
  EXPECT_TRUE(RunIsOver(TweenStyle::PingPong, 0, 0));
}

// The last argument is the number of repeats already reported, and the answer is the new number,
// or nothing while none is due. At 2.1 with a length of 1, one reported repeat becomes 2.
TEST(AnimationTiming, ALoopRepeatsOncePerLengthAndOnceAFrameWithoutOne) {
  EXPECT_EQ(RepeatAt(TweenStyle::Loop, 0.5f, 1, 0), std::nullopt);
  EXPECT_EQ(RepeatAt(TweenStyle::Loop, 1.0f, 1, 0), 1);
  EXPECT_EQ(RepeatAt(TweenStyle::PingPongRepeat, 2.1f, 1, 1), 2);
  EXPECT_EQ(RepeatAt(TweenStyle::Once, 5, 1, 0), std::nullopt);
  EXPECT_EQ(RepeatAt(TweenStyle::Loop, 0.1f, 0, 0), 1);
  EXPECT_EQ(RepeatAt(TweenStyle::Loop, 0.2f, 0, 1), 2);
}

TEST(AnimationTiming, ARandomPlayerNeverPicksTheSameTwiceInARow) {
  int draws = 0;
  // Stands in for the random source with its highest value and counts its calls, which shows that
  // none or one to choose from needs no draw.
  const auto highest = [&](int, int end) {
    ++draws;
    return end - 1;
  };
  EXPECT_EQ(NextRandomIndex(0, -1, highest), -1);
  EXPECT_EQ(NextRandomIndex(1, 0, highest), 0);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(NextRandomIndex(3, -1, highest), 2);
  EXPECT_EQ(NextRandomIndex(3, 2, highest), 1) << "drawn among the other two";
  const auto lowest = [](int begin, int) { return begin; };
  EXPECT_EQ(NextRandomIndex(2, 0, lowest), 1);
  EXPECT_EQ(NextRandomIndex(2, 1, lowest), 0);
}

TEST(AnimationTiming, TapsSpeedTheSpinnerUpToItsLimit) {
  std::vector<float> speeds;
  speeds.reserve(5);
  float speed = 0;
  // The fourth tap reaches the limit of 360 and the fifth stays there. A spinner turning backwards
  // gains speed backwards.
  for (int tap = 0; tap < 5; ++tap) speeds.push_back(speed = SpinAfterClick(speed, 90, 360));
  EXPECT_THAT(speeds, ElementsAre(90, 180, 270, 360, 360));
  EXPECT_EQ(SpinAfterClick(-100, 90, 360), -190);
}

TEST(AnimationTiming, AFastSpinnerSlowsThenSettlesOnItsTarget) {
  const SpinSettings settings;
  Spin spin;
  const auto angleOf = [](const Spin::Frame& frame) {
    EXPECT_TRUE(frame.angle) << "a settling spinner has an angle";
    return frame.angle.value_or(-1.f);
  };
  for (int tap = 0; tap < 5; ++tap) spin.Click(settings);
  // Five clicks gave a speed of 360. The step first takes off the second's loss and then turns by
  // what is left, 270.
  Spin::Frame frame = spin.Step(settings, 0, 1);
  EXPECT_FLOAT_EQ(spin.currentRotation, 270) << "90 a second lost each second";
  EXPECT_FLOAT_EQ(frame.turnBy, 270);
  spin.Step(settings, 270, 1);
  spin.Step(settings, 90, 1);
  EXPECT_FLOAT_EQ(spin.currentRotation, 90);
  frame = spin.Step(settings, 180, 1);
  EXPECT_FLOAT_EQ(frame.turnBy, 0) << "at 45 or less it settles";
  EXPECT_FLOAT_EQ(angleOf(frame), 225);
  EXPECT_FLOAT_EQ(spin.currentRotation, 45);
  // Each angle is fed back as the spinner's current one. At 45 a second a half-second step is
  // 22.5, so the 135 from 225 to the full turn take six steps.
  for (float angle = angleOf(frame); spin.isPlaying; angle = angleOf(frame)) {
    frame = spin.Step(settings, angle, 0.5f);
  }
  EXPECT_FLOAT_EQ(angleOf(frame), 0) << "reached across the full turn";
  EXPECT_EQ(spin.currentRotation, 0);
}

}  // namespace
}  // namespace tesslo
