/// Which lane the next balloon rises in: never the one chosen just before, and seldom its
/// neighbour, so that two balloons do not climb side by side.
#pragma once

namespace tesslo::TessloExerciseBalloon {

/// Needs at least four lanes. Draws from the app's one random source.
int ChooseLane(int laneCount, int previousLane);

}  // namespace tesslo::TessloExerciseBalloon
