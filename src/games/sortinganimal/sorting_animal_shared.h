/// What the sorting animal's field, animals and manager share: the running game, its row, and
/// the app manager's single delayed action.
#pragma once

#include "content/masterdata/tables/tesslo2_sort.h"
#include "engine/core/event.h"

namespace tesslo {

class SortingAnimalGameManager;

namespace SortingAnimal {

/// Every one-shot sound of the game plays here.
constexpr int kSoundSource = 0;

SortingAnimalGameManager* Manager();
/// The row of the current exercise, for a sorting exercise only.
const MasterInfoTesslo2Sort* SortRow();
/// An app manager's delayed action: a later one stops the one still pending.
void AfterDelay(float seconds, Action action);

}  // namespace SortingAnimal
}  // namespace tesslo
