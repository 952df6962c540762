/*
 * Checks two small lookups: a stage id to its habitat, with the mammals as the fallback, and a
 * pair of tick counts to the whole seconds between them.
 */
#include "games/scene/scene_stage_rule.h"

#include <gtest/gtest.h>

namespace tesslo::ScenePicture {
namespace {

TEST(ScenePictureRule, EachOfTheSevenIdsHasItsHabitatAndAnyOtherShowsTheMammals) {
  // The ids just outside the seven, 20000 and 20008, guard both ends of the range.
  const std::pair<int, SCENE_TYPE> cases[] = {
      {20001, SCENE_TYPE::MAMMALS},     {20002, SCENE_TYPE::BIRDS},
      {20003, SCENE_TYPE::BUGS},        {20004, SCENE_TYPE::WATERANIMALS},
      {20005, SCENE_TYPE::PETS},        {20006, SCENE_TYPE::FARMANIMALS},
      {20007, SCENE_TYPE::BABYANIMALS}, {20008, SCENE_TYPE::MAMMALS},
      {20010, SCENE_TYPE::MAMMALS},     {20000, SCENE_TYPE::MAMMALS},
      {0, SCENE_TYPE::MAMMALS},
  };
  for (const auto& [id, stage] : cases) EXPECT_EQ(StageOf(id), stage) << id;
}

TEST(ScenePictureRule, IdleTimeIsWholeSecondsOfWallClockTicks) {
  EXPECT_EQ(WholeSecondsBetween(0, kTicksPerSecond - 1), 0);
  // Starting at 5 instead of 0 shows that only the difference between the two times counts.
  EXPECT_EQ(WholeSecondsBetween(5, 5 + 7 * kTicksPerSecond), 7);
  EXPECT_EQ(WholeSecondsBetween(1, 1 + 7 * kTicksPerSecond - 1), 6) << "the rest is dropped";
}

}  // namespace
}  // namespace tesslo::ScenePicture
