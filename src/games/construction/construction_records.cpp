/*
 * Passes judged drops and the closing result on to the shared recorders.
 */
#include "games/construction/construction_records.h"

#include "games/common/exercise_game.h"
#include "learning/datacollection/record_answer.h"

namespace tesslo::Construction::ConstructionHelper {

void ConstructionDataCollection(bool isCorrect, std::vector<PosData> lineData) {
  RecordAnswer(ConstructionData{.isCorrect = isCorrect, .line = std::move(lineData)});
}

void ConstructionFinishDataCollection(int version, bool isAchieved) {
  // The recorder takes the result first; bool and int convert silently, so a swap would compile.
  RecordExerciseEnd(isAchieved, version);
}

}  // namespace tesslo::Construction::ConstructionHelper
