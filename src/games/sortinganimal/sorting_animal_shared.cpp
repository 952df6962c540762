/*
 * Gives the sorting animal's classes one way to reach the running game, its row and delayed
 * actions.
 */
#include "games/sortinganimal/sorting_animal_shared.h"

#include "games/sortinganimal/sorting_animal_game_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"

namespace tesslo::SortingAnimal {

SortingAnimalGameManager* Manager() { return SortingAnimalGameManager::instance.Get(); }

const MasterInfoTesslo2Sort* SortRow() {
  // Checked before the lookup, because the ID is meant for this table in a sorting exercise only.
  if (GlobalStateData::exerciseInfo.exerciseType != ExerciseType::tesslo2_sort) return nullptr;
  return MasterTable<MasterInfoTesslo2Sort>::GetInfo(GlobalStateData::exerciseInfo.exerciseID);
}

void AfterDelay(float seconds, Action action) {
  // Without an app manager the action is dropped.
  if (AppManager::instance) AppManager::instance->StartDelayAction(seconds, std::move(action));
}

}  // namespace tesslo::SortingAnimal
