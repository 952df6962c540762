/*
 * Looks up the current lesson's progress afresh on each call and asks it about the current
 * exercise.
 */
#include "games/common/exercise_helper.h"

#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {

namespace {

const LessonDataInfo* CurrentLesson() {
  if (!AppManager::instance || !AppManager::instance->dataController) return nullptr;
  return AppManager::instance->dataController->DataInfo().GetDataInfo(GlobalStateData::lessonID);
}

}  // namespace

bool ExerciseHelper::IsClearedExercise() {
  const LessonDataInfo* lesson = CurrentLesson();
  return lesson && lesson->IsClearExercise(GlobalStateData::exerciseInfo.contentID);
}

// Not the negation of IsClearedExercise: where CurrentLesson finds nothing, both are false.
bool ExerciseHelper::IsUnclearedInStartedLesson() {
  const LessonDataInfo* lesson = CurrentLesson();
  return lesson && !lesson->IsClearExercise(GlobalStateData::exerciseInfo.contentID);
}

}  // namespace tesslo
