#include "engine/core/register_classes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/learning_manager.h"
#include "learning/learning_popups.h"

namespace tesslo {

void RegisterLearningClasses() {
  RegisterClasses<>();
  RegisterClasses<LearningExerciseItem, LearningManager, SetupExericeseInfo>();
  RegisterClasses<LearningCommonPopup, LearningQuizResultPopup, LearningStarEffect,
                  LearningStarPopup, LearningStampPopup>();
}

}  // namespace tesslo
