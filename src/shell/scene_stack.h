/// The history of main scenes. Entering the same scene twice leaves two entries.
#pragma once

#include <vector>

#include "shell/scene_level.h"

namespace tesslo {

class SceneStack {
 public:
  void Push(SceneLevel level) { levels_.push_back(level); }
  /// Pops up to and including the first entry that differs from `current`, and gives it. With no
  /// such entry the way back is the topic screen.
  SceneLevel PopPrevious(SceneLevel current);
  /// The entry under the top, or the only one.
  std::optional<SceneLevel> Previous() const;
  void Remove(SceneLevel level) { std::erase(levels_, level); }
  void Clear() { levels_.clear(); }
  /// Forgets what lies between the settings and the first scene after the intro.
  void RemoveLearningSteps();

  /// From bottom to top.
  const std::vector<SceneLevel>& Levels() const { return levels_; }

 private:
  std::vector<SceneLevel> levels_;
};

}  // namespace tesslo
