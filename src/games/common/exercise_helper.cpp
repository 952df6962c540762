#include "games/common/exercise_helper.h"

#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {

bool ExerciseHelper::IsClearedExercise() {
  if (!AppManager::instance || !AppManager::instance->dataController) return false;
  const LessonDataInfo* lesson =
      AppManager::instance->dataController->DataInfo().GetDataInfo(GlobalStateData::lessonID);
  return lesson && lesson->IsClearExercise(GlobalStateData::exerciseInfo.contentID);
}

}  // namespace tesslo
