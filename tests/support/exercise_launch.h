/// How the journeys open an exercise: as the learning screen does, through the loading scene with
/// the bundles of its launch, and how they see that its outro is up.
#pragma once

#include "shell/exercise_info.h"
#include "shell/scene_level.h"
#include "tools/drive/driver.h"

namespace tesslo {

struct ExerciseInLesson {
  int lesson = 0;
  ExerciseInfo exercise;
  SceneLevel scene = SceneLevel::MainScene;
  std::vector<std::string> bundles;
};

/// Returns once the exercise's scene has loaded, having agreed to any download on the way.
void OpenThroughLoading(Driver& app, const ExerciseInLesson& launch);

/// The outro's buttons are up and answer a tap.
bool ExerciseOutroIsUp();

/// The learning screen shows the gold star of a cleared exercise on its button ("Exercise1").
bool ShowsClearedMark(const std::string& button);

}  // namespace tesslo
