/*
 * Registers the sorting jar's four scene classes with the engine through a single call.
 */
#include "engine/core/register_classes.h"
#include "games/sortingjar/sorting_jar_game_manager.h"

namespace tesslo {

void RegisterSortingJarClasses() {
  RegisterClasses<SortingJarField, SortingJarDragableObject, SortingJarSignPanel,
                  SortingJarGameManager>();
}

}  // namespace tesslo
