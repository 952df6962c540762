/// The scene picture's rules without the engine: which habitat an exercise shows, and how long the
/// child has been idle.
#pragma once

#include <cstdint>

namespace tesslo::ScenePicture {

/// The seven habitats, in the order of their exercise ids.
enum class SCENE_TYPE {
  NONE = -1,
  MAMMALS = 0,
  BIRDS = 1,
  BUGS = 2,
  WATERANIMALS = 3,
  PETS = 4,
  FARMANIMALS = 5,
  BABYANIMALS = 6,
  MAX_COUNT = 7,
};

constexpr int MAMMALS = 20001;
constexpr int BIRDS = 20002;
constexpr int BUGS = 20003;
constexpr int WATERANIMALS = 20004;
constexpr int PETS = 20005;
constexpr int FARMANIMALS = 20006;
constexpr int BABYANIMALS = 20007;

/// The habitat of an exercise id; the mammals for any id outside the seven.
SCENE_TYPE StageOf(int exerciseId);

/// Wall-clock moments are counted in ticks of 100 ns.
constexpr int64_t kTicksPerSecond = 10'000'000;

/// The whole seconds from one moment to a later one, the rest dropped.
int64_t WholeSecondsBetween(int64_t earlierTicks, int64_t laterTicks);

}  // namespace tesslo::ScenePicture
