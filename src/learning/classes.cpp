#include "engine/core/register_classes.h"
#include "learning/exercise_bottom_bar.h"
#include "learning/exercise_timer.h"
#include "learning/sequence_manager.h"

namespace tesslo {

void RegisterLearningClasses() {
  RegisterClasses<ExerciseBottomBar, ExerciseTimer, SequenceManager>();
}

}  // namespace tesslo
