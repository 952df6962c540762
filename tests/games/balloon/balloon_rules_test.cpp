/*
 * Tests the rules behind the balloon game: which lane comes next, which rows of content can be
 * played and how a tap's place is recorded. The lane rule draws at random, so its test seeds the
 * generator and compares all the lanes drawn with the exact set allowed. Content is checked in two
 * stages: keywords become zero-based indexes, and such indexes are then held against the counts of
 * prompts, names, close sentences and sounds, and lanes.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "engine/core/random.h"
#include "games/balloon/balloon_pop_manager.h"
#include "games/balloon/balloon_row.h"
#include "games/balloon/lane_rule.h"

namespace tesslo::TessloExerciseBalloon {
namespace {

TEST(LaneRule, GivesExactlyTheLanesOfItsTable) {
  // Every lane that the rule can give after `previous`, read from its table: a draw of the lane
  // before moves two away, a neighbour's draw jumps past it, any other draw stands.
  struct Case {
    int lanes;
    int previous;
    std::set<int> possible;
  };
  const Case cases[] = {
      {6, 0, {1, 2, 3, 4, 5}},  // 0 drawn: two up
      {6, 2, {0, 3, 4, 5}},     // 2: 0 or 4; 1: 3 to 5; 3: down to 0
      {6, 3, {0, 1, 4, 5}},     // 3: 1 or 5; 2: 4 or 5; 4: 0 or 1
      {6, 5, {0, 1, 2, 3, 4}},  // 5: two down; 4, past the edge, stands
      {4, 1, {0, 2, 3}},        // 1: two up; 0: 2 or 3; 2: lane 0
      {9, 4, {0, 1, 2, 5, 6, 7, 8}},
  };
  for (const Case& rule : cases) {
    SCOPED_TRACE(fmt::format("{} lanes after {}", rule.lanes, rule.previous));
    Random::Seed(static_cast<uint64_t>(rule.lanes * 10 + rule.previous));
    std::set<int> given;
    // Equal sets mean that a missing lane fails as well as an extra one. 3000 draws make it
    // practically certain that a seldom given lane turns up, and the seed, 62 for six lanes after
    // 2, repeats the same draws on every run.
    for (int draw = 0; draw < 3000; ++draw) given.insert(ChooseLane(rule.lanes, rule.previous));
    EXPECT_EQ(given, rule.possible);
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
  // These are indexes, so 4 stands for the number 5: it needs five prompts and five names, and
  // with four prompts the message names 5, not 4.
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
  // The halves are exact in float and so are true ties: 2.5 goes down to 2 while 201.5 goes up to
  // 202.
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

}  // namespace
}  // namespace tesslo::TessloExerciseBalloon
