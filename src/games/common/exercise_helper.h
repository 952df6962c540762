/// Questions about the exercise being played that every game asks.
#pragma once

namespace tesslo::ExerciseHelper {

/// Whether the child has cleared the current exercise in the current lesson before. False without
/// the app manager, its progress or the lesson, so a game opened on its own shows its tutorial.
bool IsClearedExercise();

}  // namespace tesslo::ExerciseHelper
