#include "engine/core/register_classes.h"
#include "learning/exercise_bottom_bar.h"

namespace tesslo {

void RegisterLearningClasses() {
  RegisterClasses<>();
  RegisterClasses<ExerciseBottomBar>();
}

}  // namespace tesslo
