// Lesson progress: which exercises a kid has cleared, and the stars of each lesson.

#include "service/messages/lesson_messages.h"
#include "tools/service/course.h"
#include "tools/service/operations.h"
#include "tools/service/profiles.h"

namespace tesslo::server {
namespace {

/// The app joins the three lists, so one is enough.
GAWuzzTesslo2StemListAllAck ListLessons(State& state, const GAWuzzTesslo2StemListAllReq& request) {
  const Kid kid = KidOf(state, request);
  // Indexing creates a missing entry, so a lesson shows up if it has either a score or a cleared
  // exercise. One with 2 stars and no exercises gets an empty `exerciseIds`, and the reverse case
  // keeps the default `scoreStar`.
  std::map<int64_t, TessloLesson> lessons;
  Statement score =
      state.database.Query("SELECT lesson, stars FROM lesson_score WHERE kid = ?", kid.key);
  while (score.Next()) lessons[score.Integer(0)].scoreStar = static_cast<int>(score.Integer(1));
  // Ordering by rowid returns the exercises of a lesson in the order they were cleared, not by
  // their number.
  Statement cleared = state.database.Query(
      "SELECT lesson, exercise FROM cleared_exercise WHERE kid = ? ORDER BY rowid", kid.key);
  while (cleared.Next()) lessons[cleared.Integer(0)].exerciseIds.push_back(cleared.Integer(1));

  GAWuzzTesslo2StemListAllAck reply;
  for (auto& [id, lesson] : lessons) {
    lesson.lessonId = static_cast<int>(id);
    reply.lessons1.push_back(lesson);
  }
  return reply;
}

void CompleteExercise(State& state, const GAWuzzTesslo2StemCompleteExerciseReq& request) {
  const Kid kid = KidOf(state, request);
  const Course course =
      Required(Course::Find(state.contentDir), ErrCode::SYS_MASTER_DATA_TABLE_NOT_FOUND);
  const int lesson =
      Required(course.LessonOf(request.exerciseId), ErrCode::SYS_MASTER_DATA_INFO_NOT_FOUND);
  // The key is (kid, exercise), so clearing an exercise again keeps the first row and its place in
  // the list.
  state.database.Execute("INSERT OR IGNORE INTO cleared_exercise VALUES(?, ?, ?)", kid.key,
                         request.exerciseId, lesson);
}

/// Its `exerciseId` is no content key, so it clears nothing.
void CompleteLesson(State& state, const GAWuzzTesslo2StemCompleteLessonReq& request) {
  // The score only goes up: with 3 stars stored, a result of 2 leaves 3, while a stored 1 becomes
  // 2.
  state.database.Execute(
      "INSERT INTO lesson_score VALUES(?, ?, ?) "
      "ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars)",
      KidOf(state, request).key, request.lessonId, request.scoreStar);
}

// Only the cleared exercises go. The row in `lesson_score` stays, so the lesson is still listed
// with its best stars while it is played again.
void ReplayLesson(State& state, const GAWuzzTesslo2StemLessonInitReq& request) {
  state.database.Execute("DELETE FROM cleared_exercise WHERE kid = ? AND lesson = ?",
                         KidOf(state, request).key, request.lessonId);
}

}  // namespace

void AddLessonOperations(Operations& operations) {
  operations.Add(ListLessons);
  operations.Add(CompleteExercise);
  operations.Add(CompleteLesson);
  operations.Add(ReplayLesson);
}

}  // namespace tesslo::server
