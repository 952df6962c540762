/// Components that make the button on their object change the scene.
#pragma once

#include "engine/scene/scenes.h"
#include "shell/scene_level.h"

namespace tesslo {

class GoToNextScene : public Component {
 public:
  SceneLevel nextScene = SceneLevel::MainScene;

  TESSLO_DESCRIBE(GoToNextScene, (Component), nextScene)

 private:
  void OnCreate() override;
};

/// Records that the unit was closed by going back, and goes back.
class BackToPreviousScene : public Component {
 public:
  void GoBackToPreviousScene();
  /// Adds to the button's click, if there is a button.
  void AddListener(Action action);

  TESSLO_DESCRIBE(BackToPreviousScene, (Component), GoBackToPreviousScene)

 private:
  void OnCreate() override;
};

/// Loads a scene by name, outside the scene stack.
class LoadSceneButton : public Component {
 public:
  /// Whether a scene of that name is loaded.
  static bool HasScene(std::string_view name) { return Scenes::IsLoaded(name); }

  std::string sceneName;
  bool needsKidslock = false;
  LoadMode loadSceneMode = LoadMode::Additive;

  TESSLO_DESCRIBE(LoadSceneButton, (Component), sceneName, needsKidslock, loadSceneMode)

 private:
  void OnCreate() override;
};

/// For an event to call: loads a scene behind a fade, outside the scene stack.
class FadeInOutScript : public Component {
 public:
  void GoFade(const std::string& sceneName);

  /// The scene faded to last.
  std::string scene;
  Color loadToColor = Color::White();

  TESSLO_DESCRIBE(FadeInOutScript, (Component), scene, loadToColor, GoFade)
};

}  // namespace tesslo
