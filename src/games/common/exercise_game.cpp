/*
 * Turns EntryAt's checked pointer into a string of the caller's own, and passes leaving and
 * recording on to the app manager and the data collection.
 */
#include "games/common/exercise_game.h"

#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/app_manager.h"

namespace tesslo {

void LeaveExercise() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

std::string SoundAt(std::span<const std::string> list, int index, std::string_view listName) {
  return TextAt(list, index, listName);
}

std::string TextAt(std::span<const std::string> list, int index, std::string_view listName) {
  const std::string* text = EntryAt(list, index, listName);
  return text ? *text : std::string();
}

void RecordExerciseEnd(bool isComplete, int version, std::string additionalFields) {
  DataCollectionChimsyExerciseReq record;
  // All or nothing: a finished game counts as 1.0, and one left halfway as 0.0.
  record.exercisePercentage = isComplete ? 1.0 : 0.0;
  record.isCompleted = isComplete;
  record.version = version;
  record.contentAdditionalFields = std::move(additionalFields);
  CommonDataCollectionManager::LogRecord(std::move(record));
}

}  // namespace tesslo
