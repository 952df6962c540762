#include "engine/core/register_classes.h"
#include "games/common/exercise_back_button.h"
#include "games/common/tesslo_counter.h"

namespace tesslo {

void RegisterGamesCommonClasses() { RegisterClasses<ExerciseBackButton, TessloCounter>(); }

}  // namespace tesslo
