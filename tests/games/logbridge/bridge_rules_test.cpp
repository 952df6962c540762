/*
 * Pins down the rules for the number rounds with seeded draws and fixed tables. A flat list of
 * numbers is read as low and high pairs, one pair a round; a round gives an answer, and the answer
 * is split into groups. The drop and landing checks then judge those groups by the running total
 * against the gap. The camera size is checked on its own.
 */
#include "games/logbridge/bridge_rules.h"

#include <gmock/gmock.h>

#include <array>

#include "engine/core/random.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

TEST(BridgeRules, TheTypeIsAOnlyForAInEitherCase) {
  EXPECT_EQ(GameTypeOf("A"), GameType::Addition);
  EXPECT_EQ(GameTypeOf("a"), GameType::Addition);
  for (const char* other : {"B", "b", "", "AB", "C"}) {
    EXPECT_EQ(GameTypeOf(other), GameType::Bridge) << other;
  }
}

TEST(BridgeRules, RangesGiveOneRoundAPairAndUnusableOnesAreNamed) {
  // The fifth number has no partner, so five numbers still make two rounds.
  EXPECT_EQ(RoundCount(std::array{4, 6, 6, 9, 3}), 2);
  struct Case {
    GameType type;
    std::vector<int> range;
    const char* problem;
  };
  // A null problem means the range is usable. The message counts rounds from 1: in 4, 6, 8, 7 the
  // second pair is the one reversed.
  const Case cases[] = {
      {GameType::Addition, {4, 6, 6, 9}, nullptr},
      {GameType::Bridge, {2, 3}, nullptr},
      {GameType::Addition, {}, "no round"},
      {GameType::Bridge, {5}, "no round"},
      {GameType::Bridge, {4, 6, 8, 7}, "round 2 runs backwards"},
      // A first group of three would leave the second empty.
      {GameType::Addition, {3, 6}, "needs 4 or more"},
      {GameType::Bridge, {1, 4}, "needs 2 or more"},
  };
  for (const Case& c : cases) {
    const auto problem = RangeProblem(c.type, c.range);
    if (!c.problem) {
      EXPECT_EQ(problem, std::nullopt);
    } else {
      // A missing problem becomes the empty text, which holds none of the expected words, so it
      // fails here too.
      EXPECT_THAT(problem.value_or(""), testing::HasSubstr(c.problem));
    }
  }
}

TEST(BridgeRules, AnswersAndGroupsStayWithinTheirRules) {
  Random::Seed(7);
  // Round 0 is 4 to 4 and can only give 4; round 1 is 6 to 9 with both ends included.
  const std::array range{4, 4, 6, 9};
  for (int draw = 0; draw < 200; ++draw) {
    EXPECT_EQ(DrawAnswer(range, 0), 4);
    const int answer = DrawAnswer(range, 1);
    ASSERT_TRUE(answer >= 6 && answer <= 9);

    const std::vector<LogGroup> guided = DrawGroups(GameType::Addition, answer);
    ASSERT_EQ(guided.size(), 2u);
    EXPECT_TRUE(guided[0].answerCount == 2 || guided[0].answerCount == 3);
    EXPECT_EQ(guided[0].answerCount + guided[1].answerCount, answer);

    // Even the narrowest gaps, where the stray group could be as wide as the gap.
    for (const int gap : {2, 3, answer}) {
      const std::vector<LogGroup> groups = DrawGroups(GameType::Bridge, gap);
      ASSERT_EQ(groups.size(), 3u);
      // The extra parentheses keep the macro from splitting its arguments at the comma inside the
      // braces.
      EXPECT_EQ(RealSizes(groups), (std::vector{groups[0].answerCount, groups[1].answerCount}));
      EXPECT_EQ(groups[0].answerCount + groups[1].answerCount, gap);
      EXPECT_GE(groups[1].answerCount, 1);
      const LogGroup& stray = groups[2];
      EXPECT_TRUE(stray.isWrong);
      EXPECT_TRUE(stray.answerCount >= 1 && stray.answerCount <= 3);
      // A gap of 3 splits into 1 and 2, so the only stray size left is 3, as wide as the gap
      // itself.
      EXPECT_NE(stray.answerCount, groups[0].answerCount);
      EXPECT_NE(stray.answerCount, groups[1].answerCount);
    }
  }
}

TEST(BridgeRules, ADropIsWrongWhenItOverfillsOrTheStrayGroupWouldFillTheGap) {
  const LogGroup two{2, false};
  const LogGroup strayThree{3, true};
  EXPECT_EQ(DropOf(0, two, 5), Drop::Lands);
  EXPECT_EQ(DropOf(3, two, 5), Drop::Lands);
  // 4 + 2 is 6, one more than the gap holds, while 3 + 2 above fills it exactly and lands.
  EXPECT_EQ(DropOf(4, two, 5), Drop::Wrong);
  // The stray group may land while it leaves room, and is then caught at the check.
  EXPECT_EQ(DropOf(0, strayThree, 5), Drop::Lands);
  EXPECT_EQ(LandingOf(3, 5, false), Landing::FirstGroup);
  EXPECT_EQ(LandingOf(4, 5, true), Landing::WrongPair);
  // A full total wins over the flag, which only tells the two short results apart.
  EXPECT_EQ(LandingOf(5, 5, true), Landing::Filled);
  // A gap of three and a stray group of three: not a bridge of one group.
  EXPECT_EQ(DropOf(0, strayThree, 3), Drop::Wrong);
  EXPECT_EQ(DropOf(2, strayThree, 3), Drop::Wrong);
}

TEST(BridgeRules, TheCameraSeesMoreOnNarrowScreens) {
  // The float literal matters: 16 / 9 in whole numbers would be 1.
  EXPECT_FLOAT_EQ(CameraSizeFor(16.0f / 9, 0), 4.5f);
  EXPECT_FLOAT_EQ(CameraSizeFor(20.0f / 9, 0), 4.5f);
  // The expected size is rounded to four decimals, so it needs a wider tolerance than a float
  // comparison gives.
  EXPECT_NEAR(CameraSizeFor(4.0f / 3, 0), 4.6667f, 1e-3);
  EXPECT_NEAR(CameraSizeFor(1, 9), 5.9f, 1e-4);
  EXPECT_FLOAT_EQ(CameraSizeFor(0.75f, 9), 6);
}

}  // namespace
}  // namespace tesslo::TessloExerciseLogBridge
