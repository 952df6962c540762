/*
 * Covers the groups of the phonics lessons, first the mapping from lesson to group and then the
 * panel that pages through the groups in the running app.
 */
#include "learning/lessons_phonics_panel.h"

#include "tests/support/app_test.h"

namespace tesslo {
namespace {

TEST(LessonGroups, ALessonOpensItsOwnGroupAndAnyOtherOpensTheFirst) {
  // The pairs sit on both edges of each range: 42 to 48 is group 1, 49 to 54 group 2 and 55 to 61
  // group 3. Anything outside falls back to 0.
  for (const auto [lesson, group] : {std::pair{0, 0},
                                     {41, 0},
                                     {42, 1},
                                     {48, 1},
                                     {49, 2},
                                     {54, 2},
                                     {55, 3},
                                     {61, 3},
                                     {62, 0},
                                     {801, 0}}) {
    EXPECT_EQ(PhonicsGroupOf(lesson), group) << lesson;
  }
}

class LessonGroupsPanel : public AppTest {};

TEST_F(LessonGroupsPanel, TurnsByItsArrowsAndBySwipesAndStopsAtBothEnds) {
  StartIn("ExerciseTest");
  app->Tap("LearningTab");
  app->WaitText("Warm-up");
  EXPECT_FALSE(app->CanTap("GroupPrev")) << "the first group";
  app->Tap("GroupNext");
  app->WaitText("Group 1");
  EXPECT_TRUE(app->CanTap("GroupPrev"));
  for (const char* group : {"Group 2", "Group 3"}) {
    // Waiting for each title lets one turn finish before the next tap.
    app->Tap("GroupNext");
    app->WaitText(group);
  }
  EXPECT_FALSE(app->CanTap("GroupNext")) << "the last group";
  // A swipe to the right goes back one group.
  app->Drag({900, 600}, {1000, 600}, 0.2);
  // Coming back from the last group also makes the next arrow tappable again.
  app->WaitText("Group 2");
  EXPECT_TRUE(app->CanTap("GroupNext"));
}

}  // namespace
}  // namespace tesslo
