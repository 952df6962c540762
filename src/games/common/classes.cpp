#include "engine/core/register_classes.h"
#include "games/common/tesslo_counter.h"

namespace tesslo {

void RegisterGamesCommonClasses() { RegisterClasses<TessloCounter>(); }

}  // namespace tesslo
