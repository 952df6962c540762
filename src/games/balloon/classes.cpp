/*
 * Registers the balloon games' concrete components with the engine; the abstract managers stay
 * out, since their pure virtual methods keep them from being instantiated.
 */
#include "engine/core/register_classes.h"
#include "games/balloon/balloon_pop_manager.h"
#include "games/balloon/character_activator.h"
#include "games/balloon/numbers_review_manager.h"

namespace tesslo {

void RegisterBalloonClasses() {
  using namespace TessloExercise;
  using namespace TessloExerciseBalloon;
  RegisterClasses<Balloon, CountIndicator, NumbersBalloonPopManager, NumbersReviewManager,
                  TessloExerciseNumbersDino::CharacterActivator>();
}

}  // namespace tesslo
