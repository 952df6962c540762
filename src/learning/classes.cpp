#include "engine/core/register_classes.h"
#include "learning/exercise_timer.h"
#include "learning/sequence_manager.h"

namespace tesslo {

void RegisterLearningClasses() { RegisterClasses<ExerciseTimer, SequenceManager>(); }

}  // namespace tesslo
