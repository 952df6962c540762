/*
 * Turns exercise ids into habitats by their offset from the first id, and tick differences into
 * whole seconds, without any engine state.
 */
#include "games/scene/scene_stage_rule.h"

namespace tesslo::ScenePicture {

SCENE_TYPE StageOf(int exerciseId) {
  const int stage = exerciseId - MAMMALS;
  if (stage < 0 || stage >= static_cast<int>(SCENE_TYPE::MAX_COUNT)) return SCENE_TYPE::MAMMALS;
  return static_cast<SCENE_TYPE>(stage);
}

int64_t WholeSecondsBetween(int64_t earlierTicks, int64_t laterTicks) {
  return (laterTicks - earlierTicks) / kTicksPerSecond;
}

}  // namespace tesslo::ScenePicture
