/*
 * Keeps the cleared exercises of a lesson and judges from the master content table whether the
 * lesson is done. Clears from the web service go through ClearExercise as well, so repeated ids
 * collapse into one entry.
 */
#include "learning/lesson_data_info.h"

#include <algorithm>

#include "content/masterdata/tables/course_tables.h"
#include "service/messages/lesson_messages.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

bool IsReleasedGame(const MasterInfoContent& row) {
  using enum ExerciseType;
  const auto type = static_cast<ExerciseType>(row.ContentTypeMid);
  return row.ContentOpen == 1 && type != none && type != song && type != book;
}

}  // namespace

LessonDataInfo::LessonDataInfo(const TessloLesson& lesson)
    : id(lesson.lessonId), starCount(lesson.scoreStar) {
  for (const int64_t contentId : lesson.exerciseIds) ClearExercise(contentId);
}

void LessonDataInfo::ClearExercise(int64_t contentId) {
  auto entry = std::ranges::find(exerciseClears, contentId, &ExerciseDataInfo::contentId);
  if (entry == exerciseClears.end()) entry = exerciseClears.insert(entry, {contentId, false});
  // A repeated clear returns here, so the last clear stays the one that was new most recently.
  if (entry->clear) return;
  entry->clear = true;
  lastClearExerciseInfo = *entry;
}

bool LessonDataInfo::IsClearExercise(int64_t contentId) const {
  return std::ranges::count(exerciseClears, contentId, &ExerciseDataInfo::contentId) > 0;
}

void LessonDataInfo::ResetExercise(int64_t contentId) {
  const auto entry = std::ranges::find(exerciseClears, contentId, &ExerciseDataInfo::contentId);
  if (entry == exerciseClears.end()) return;
  exerciseClears.erase(entry);
  // The last clear is emptied, not moved back to the clear before it.
  if (lastClearExerciseInfo && lastClearExerciseInfo->contentId == contentId) {
    lastClearExerciseInfo.reset();
  }
}

int LessonDataInfo::ClearExerciseCount() const {
  return static_cast<int>(std::ranges::count_if(exerciseClears, &ExerciseDataInfo::clear));
}

bool LessonDataInfo::IsClearLesson() const {
  const auto counts = [this](const MasterInfoContent& row) {
    return row.SubjectMid == GlobalStateData::subjectGroupID && row.LessonIdex == id &&
           IsReleasedGame(row);
  };
  // The table is counted afresh on each call. With two released games, one song and one unreleased
  // game, two clears are enough; with no released game, none are needed.
  return ClearExerciseCount() >= std::ranges::count_if(MasterTableContent::GetDic(), counts);
}

}  // namespace tesslo
