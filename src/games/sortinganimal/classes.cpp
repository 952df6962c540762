/*
 * Hands the sorting game's three component classes to the engine's class registration together.
 */
#include "engine/core/register_classes.h"
#include "games/sortinganimal/sorting_animal_game_manager.h"

namespace tesslo {

void RegisterSortingAnimalClasses() {
  RegisterClasses<SortingAnimalField, SortingAnimalMainTarget, SortingAnimalGameManager>();
}

}  // namespace tesslo
