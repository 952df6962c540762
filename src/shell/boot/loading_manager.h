/// The scene between a page and the scene whose content lies in bundles: it asks before a
/// download, fetches the queued bundles with a bar, turns a failure into a box that restarts, and
/// then changes to the next scene. It is never on the scene stack.
#pragma once

#include "engine/scene/component.h"
#include "shell/scene_level.h"

namespace tesslo {

class Image;

/// The text key of the box for a failed download, by what the content manager's error says and
/// where it keeps the bundles.
std::string_view DownloadFailureKey(const std::string& error);

class LoadingManager : public Component {
 public:
  static constexpr const char* sceneName = "LoadingScene";

  static void ClearBundleList();
  /// Queues the names in order, each without its dependencies, in place of the list.
  static void AddBundleList(const std::vector<std::string>& bundleList);
  static void AddBundleList(const std::string& bundleName) {
    AddBundleList(std::vector<std::string>{bundleName});
  }
  static void StartLoading(SceneLevel nextLevel, Action onFinished = {});
  static void StartLoading(SceneLevel nextLevel, bool useAssetSizeMessage, Action onFinished);

  /// Whether a level's scene is an exercise, whose start is a learning event.
  static bool IsExerciseScene(SceneLevel level);

  Ref<Image> loadingBar;
  /// The text while downloading, and the one while loading.
  std::vector<Ref<Object>> textList;

  TESSLO_DESCRIBE(LoadingManager, (Component), loadingBar, textList)

 private:
  static inline SceneLevel nextSceneLevel = SceneLevel::AppManagerScene;
  static inline Action onFinishedAction;

  void OnStart() override;
  void OnDestroy() override;
  void DisplayMessage(bool loading);
  Task Loading();
  void HandOver();

  std::optional<bool> downloads_;
  bool handedOver_ = false;
};

}  // namespace tesslo
