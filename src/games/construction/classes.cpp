/*
 * Registers the construction game's five classes with the engine in one call; a further class
 * joins this list.
 */
#include "engine/core/register_classes.h"
#include "games/construction/construction_manager.h"

namespace tesslo {

void RegisterConstructionClasses() {
  using namespace Construction;
  RegisterClasses<ConstructionManager, ConstructionObject, ConstructionQuest, ConstructionAnswer,
                  ConstructionSample>();
}

}  // namespace tesslo
