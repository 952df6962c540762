/*
 * Registers the component types of the learning screens, popups and dashboard with the engine in a
 * single call.
 */
#include "engine/anim/animator.h"
#include "engine/core/register_classes.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "learning/exercise_bottom_bar.h"
#include "learning/exercise_timer.h"
#include "learning/learning_manager.h"
#include "learning/learning_popups.h"
#include "learning/lessons_manager.h"
#include "learning/lessons_phonics_panel.h"
#include "learning/pindora_dashboard.h"
#include "learning/sequence_manager.h"
#include "learning/topic_manager.h"

namespace tesslo {

void RegisterLearningClasses() {
  // The types are template arguments, so the list is fixed when the program is built: a new class
  // needs both its header included above and its name added here to be registered by this call.
  RegisterClasses<ExerciseBottomBar, ExerciseTimer, SequenceManager, TopicTouchItem, TopicManager,
                  LessonsItem, LessonsItemGroup, LessonsManager, LessonsPhoincsPanel,
                  LearningExerciseItem, LearningManager, SetupExericeseInfo, LearningCommonPopup,
                  LearningQuizResultPopup, LearningStarEffect, LearningStarPopup,
                  LearningStampPopup, PindoraDashboard>();
}

}  // namespace tesslo
