/// Questions about the exercise being played that every game asks.
#pragma once

namespace tesslo::ExerciseHelper {

/// Whether the child has cleared the current exercise in the current lesson before. False without
/// the app manager, its progress or the lesson, so a game opened on its own shows its tutorial.
bool IsClearedExercise();

/// Whether the current lesson has progress and it does not hold the current exercise as cleared.
/// False without the app manager or any progress in the lesson, for games that teach only a child
/// who is known to be new to the exercise.
bool IsUnclearedInStartedLesson();

}  // namespace tesslo::ExerciseHelper
