/// Which scene plays each kind of exercise, what it reads of the exercise's own row and which
/// bundles that scene needs. The one place that decides it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/exercise_info.h"
#include "shell/scene_level.h"

namespace tesslo {

/// What a launch takes from the exercise's own row.
struct ExerciseRow {
  int version = 0;
  /// Balloon games and coding: the scene that plays the row.
  std::string sceneName;
  std::string sortType;
  /// Books and songs.
  std::string fileName;
  int booksMid = 0;
  int stickerQuizMid = 0;
};

struct ExerciseLaunch {
  ExerciseRow row;
  /// None when the row names no scene to open: the press ends once the version is kept.
  std::optional<SceneLevel> target;
  /// In download order.
  std::vector<std::string> bundles;
};

/// None when the kind has no launch or its row is missing; a missing row is logged where the kind
/// asks for it. A scene name that is no scene is logged and gives no target.
std::optional<ExerciseLaunch> FindExerciseLaunch(ExerciseType type, int exerciseId);

/// The exercise's own row, for the kinds whose icon depends on it. None for other kinds.
std::optional<ExerciseRow> FindExerciseRow(ExerciseType type, int exerciseId);

/// The icon's resource path; empty when the row it depends on is missing, which is logged.
std::string ExerciseIconPath(ExerciseType type, int exerciseId, int subjectGroupId);

}  // namespace tesslo
