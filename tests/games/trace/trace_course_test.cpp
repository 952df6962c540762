/*
 * Steps a course of two strokes past its end and records each answer with the stroke it points at.
 */
#include "games/trace/trace_course.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using Next = TraceCourse::Next;

TEST(TraceCourse, EveryStrokeIsTracedInOrderOnceWithEachPen) {
  // A new course already stands at stroke 0, so the first step answers stroke 1. Finished then
  // repeats without moving the index.
  TraceCourse course(1);
  std::vector<std::pair<Next, int>> played;
  for (int i = 0; i < 5; ++i) {
    const Next next = course.NextStep();
    played.push_back({next, course.index});
  }
  EXPECT_THAT(played,
              testing::ElementsAre(std::pair(Next::Stroke, 1), std::pair(Next::SecondPass, 0),
                                   std::pair(Next::Stroke, 1), std::pair(Next::Finished, 1),
                                   std::pair(Next::Finished, 1)));
  EXPECT_EQ(course.mode, 1);
}

}  // namespace
}  // namespace tesslo
