/// What a kid has done in one lesson. Exercises go by the key of their content row.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/describe.h"

namespace tesslo {

struct TessloLesson;

struct ExerciseDataInfo {
  int64_t contentId = 0;
  bool clear = false;

  TESSLO_DESCRIBE(ExerciseDataInfo, (), contentId, clear)
};

struct LessonDataInfo {
  LessonDataInfo() = default;
  explicit LessonDataInfo(int lessonId) : id(lessonId) {}
  /// From the web service's lesson list.
  explicit LessonDataInfo(const TessloLesson& lesson);

  void ClearExercise(int64_t contentId);
  bool IsClearExercise(int64_t contentId) const;
  void ResetExercise(int64_t contentId);
  /// Forgets the clears for a replay, but not which one came last.
  void InitExercise() { exerciseClears.clear(); }

  int ClearExerciseCount() const;
  /// Whether there are as many clears as the lesson has released games in the current subject
  /// group. Songs and books are not asked for.
  bool IsClearLesson() const;

  int id = 0;
  /// Only the web service gives stars.
  int starCount = 0;
  std::optional<ExerciseDataInfo> lastClearExerciseInfo;
  /// In clearing order.
  std::vector<ExerciseDataInfo> exerciseClears;

  TESSLO_DESCRIBE(LessonDataInfo, (), id, starCount, lastClearExerciseInfo, exerciseClears)
};

}  // namespace tesslo
