#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "games/balloon/balloon_pop_manager.h"
#include "games/balloon/balloon_row.h"
#include "games/balloon/lane_rule.h"
#include "learning/exercise_timer.h"

namespace tesslo::TessloExerciseBalloon {
namespace {

TEST(LaneRule, NeverTakesTheLastLaneAndStaysWithinTheLanes) {
  for (const int lanes : {4, 6, 9}) {
    Random::Seed(lanes);
    std::vector<int> seen(lanes);
    int previous = 0;
    for (int draw = 0; draw < 2000; ++draw) {
      const int lane = ChooseLane(lanes, previous);
      ASSERT_NE(lane, previous) << lanes;
      ASSERT_GE(lane, 0);
      ASSERT_LT(lane, lanes);
      ++seen[lane];
      previous = lane;
    }
    for (const int count : seen) EXPECT_GT(count, 0) << "every lane is used, of " << lanes;
  }
}

TEST(BalloonRow, NumbersAreWholeAndFromOne) {
  const std::vector<std::string> good{"3", "5", "10"};
  EXPECT_EQ(NumberIndexes(good), (std::vector<int>{2, 4, 9}));
  for (const char* bad : {"0", "-2", "3.5", "", "three", "4 "}) {
    const std::vector<std::string> keywords{bad};
    EXPECT_FALSE(NumberIndexes(keywords).has_value()) << '"' << bad << '"';
  }
}

TEST(BalloonRow, ARowThatCannotBePlayedSaysWhy) {
  const std::vector<int> numbers{2, 4, 0};
  const BalloonRowNeeds fine{.numbers = numbers,
                             .promptCount = 5,
                             .nameCount = 5,
                             .closeTextCount = 2,
                             .closeSoundCount = 2,
                             .laneCount = 6,
                             .minimumLanes = 4};
  EXPECT_EQ(BalloonRowProblem(fine), std::nullopt);
  const struct {
    BalloonRowNeeds needs;
    const char* problem;
  } cases[] = {
      {{numbers, 4, 5, 2, 2, 6, 4}, "the number 5 has no prompt"},
      {{numbers, 5, 3, 2, 2, 6, 4}, "the number 5 has no number name"},
      {{numbers, 5, 5, 2, 1, 6, 4}, "2 close sentences but 1 close sounds"},
      {{numbers, 5, 5, 2, 2, 3, 4}, "3 lanes, and at least 4 are needed"},
      {{{}, 5, 5, 2, 2, 6, 4}, "no balloons"},
  };
  for (const auto& test : cases) EXPECT_EQ(BalloonRowProblem(test.needs), test.problem);
}

TEST(BalloonRecord, ATapsPlaceIsRoundedToWholePixelsWithHalvesToTheEvenNeighbour) {
  const std::pair<Vec2, Vec2> cases[] = {
      {{100.5f, 201.5f}, {100, 202}},
      {{0.5f, 2.5f}, {0, 2}},
      {{3.4f, 3.6f}, {3, 4}},
      {{719.49f, 1279.51f}, {719, 1280}},
  };
  for (const auto& [seen, recorded] : cases) {
    const BalloonPopData::Coordinate rounded = RoundedCoordinate(seen);
    EXPECT_EQ(Vec2(rounded.x, rounded.y), recorded) << seen.x << ", " << seen.y;
  }
}

TEST(ExerciseTimerText, ShowsMinutesAndSecondsWithinTheHour) {
  EXPECT_EQ(ExerciseTimer::FormatTime(0), "00:00");
  EXPECT_EQ(ExerciseTimer::FormatTime(12), "00:12");
  EXPECT_EQ(ExerciseTimer::FormatTime(125), "02:05");
  EXPECT_EQ(ExerciseTimer::FormatTime(3599), "59:59");
  EXPECT_EQ(ExerciseTimer::FormatTime(3600), "00:00");
}

}  // namespace
}  // namespace tesslo::TessloExerciseBalloon
