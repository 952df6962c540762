/*
 * Walks the scene history from its top end, the back of the vector, to find the way back or to cut
 * steps out.
 */
#include "shell/scene_stack.h"

#include <algorithm>

#include "shell/debug.h"

namespace tesslo {

SceneLevel SceneStack::PopPrevious(SceneLevel current) {
  // From MainScene, LessonsScene, LessonsScene with LessonsScene as current, all three are popped
  // and MainScene is returned.
  while (!levels_.empty()) {
    const SceneLevel level = levels_.back();
    levels_.pop_back();
    Debug::Log("############## beforeScene : {}", EnumName(level));
    if (level != current) return level;
  }
  return SceneLevel::MainScene;
}

std::optional<SceneLevel> SceneStack::Previous() const {
  if (levels_.empty()) return std::nullopt;
  return levels_.size() == 1 ? levels_.back() : levels_[levels_.size() - 2];
}

void SceneStack::RemoveLearningSteps() {
  const auto settings = std::find(levels_.rbegin(), levels_.rend(), SceneLevel::Settings);
  const auto intro = std::find(levels_.rbegin(), levels_.rend(), SceneLevel::IntroScene);
  // Also returns when there are no settings or they lie below the last intro, as the distance is
  // then negative.
  if (intro == levels_.rend() || intro - settings <= 2) return;
  // IntroScene, MainScene, LessonsScene, LearningScene, Settings becomes IntroScene, MainScene,
  // Settings.
  levels_.erase(intro.base() + 1, settings.base() - 1);
}

}  // namespace tesslo
