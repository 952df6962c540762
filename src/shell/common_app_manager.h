/// The one object that lasts from a boot to the next restart. It changes scenes, remembers the way
/// back, and runs the tasks that must outlive a scene. Reach it through AppManager::instance.
#pragma once

#include "engine/scene/component.h"
#include "shell/scene_stack.h"
#include "shell/url_scheme_manager.h"

namespace tesslo {

class CommonAppManager : public Component {
 public:
  // Scenes.

  /// Pushes the level at once, and starts loading its scene in the next frame.
  void NextSceneChange(SceneLevel level, Action onLoaded = {});
  /// Goes back to the last scene that differs from the current one.
  void BeforeSceneChange(Action onLoaded = {});
  /// Makes the current scene anew and leaves the stack alone.
  void ReloadCurrentScene();

  /// Where there are several listeners, leaves only the first enabled.
  static void ActivateOnlyOneAudioListener();

  SceneLevel GetCurrentScene() const { return currentScene; }
  SceneLevel GetPrevScene() const;
  SceneLevel PopPrevScene() { return sceneList_.PopPrevious(currentScene); }
  void PushScene(SceneLevel level) { sceneList_.Push(level); }
  void RemoveSceneInList(SceneLevel level) { sceneList_.Remove(level); }
  void RemoveLearningStepsInList() { sceneList_.RemoveLearningSteps(); }
  void ClearScene() { sceneList_.Clear(); }
  const std::vector<SceneLevel>& SceneList() const { return sceneList_.Levels(); }

  // The one delayed action.

  /// Cancels the pending action, which then never runs.
  void StartDelayAction(float delay, Action onAction);
  void StopDelayAction() { delayAction_.Stop(); }

  // Profiles.

  /// Ends once the profile manager has started. For an account without profiles it never does: a
  /// box signs out and restarts, unless the Korea edition's caller gave `onFailed`.
  Task InitProfileManager(bool showLoadingUI, Action onComplete = {}, Action onFailed = {});

  // Leaving.

  /// Blacks out the screen, destroys this object at once and boots again from the first scene.
  void ReStartApplication();
  /// Opens this app's store page.
  void OpenMarket();
  /// Asks `message`, and on yes hands over to the launcher; says so when there is no launcher.
  void ShowMessageToOpenUrl(const std::string& message, UrlSchemeManager::SchemeMsgType type);
  /// Opens the launcher, or its store page, and restarts.
  virtual void GoToOpenUrl(UrlSchemeManager::SchemeMsgType type, const std::string& message);

  SceneLevel currentScene = SceneLevel::AppManagerScene;

  TESSLO_DESCRIBE(CommonAppManager, (Component), currentScene)

 protected:
  void OnCreate() override;

 private:
  Task LoadSceneChange(Action onLoaded);

  SceneStack sceneList_;
  TaskHandle delayAction_;
};

}  // namespace tesslo
