/// How the journeys open an exercise: as the learning screen does, through the loading scene with
/// the bundles of its launch, and how they see that its outro is up.
#pragma once

#include <functional>
#include <initializer_list>

#include "shell/exercise_info.h"
#include "shell/scene_level.h"
#include "tools/drive/driver.h"

namespace tesslo {

struct ExerciseInLesson {
  int lesson = 0;
  int subject = 8;
  int subjectGroup = 21;
  ExerciseInfo exercise;
  SceneLevel scene = SceneLevel::MainScene;
  std::vector<std::string> bundles;
};

/// Returns once the exercise's scene has loaded, having agreed to any download on the way.
void OpenThroughLoading(Driver& app, const ExerciseInLesson& launch);

/// Opens the exercise with `open` once for each moment and, that many seconds in, leaves it with
/// two presses of back, as an impatient child does: the back key before `keyBefore` seconds, the
/// on-screen button from then on. Each time it waits for the topic screen, which it opened from,
/// and checks two seconds on that the two presses went back one screen, not two.
void LeaveWithBackAt(Driver& app, const std::function<void()>& open,
                     std::initializer_list<double> moments, double keyBefore);

/// Presses back, a screen at a time, until the topic screen is up; false if it never comes.
[[nodiscard]] bool BackToTheTopics(Driver& app);

/// The outro's buttons are up and answer a tap.
bool ExerciseOutroIsUp();

/// The learning screen shows the gold star of a cleared exercise on its button ("Exercise1").
bool ShowsClearedMark(const std::string& button);

}  // namespace tesslo
