/*
 * Runs the loading scene that stands between two others while bundles are fetched. A caller queues
 * the names and calls StartLoading, which keeps the target level and the action in statics,
 * because the component that uses them is created only with the new scene. Loading then asks,
 * downloads and moves the bar, and HandOver runs the action and changes the scene. OnDestroy
 * records the start of an exercise and switches the size question back on.
 */
#include "shell/boot/loading_manager.h"

#include "content/bundles/assetbundle_manager.h"
#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/ui/image.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "service/service_call.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {
// The order decides when a text fits more than one case: "not found" wins over a full disk, and
// both are tested before the storage kind. What is left counts as a network failure.
std::string_view DownloadFailureKey(const std::string& error) {
  if (error.find("not found") != std::string::npos) return "POPUP_FILE_DOESNOT_EXIST";
  if (error.find(kDiskFull) != std::string::npos) return "STORAGE_CAPACITY";
  // A folder of bundles on the device is read without a network: what fails there is content
  // that is missing or damaged.
  if (AssetbundleManager::Storage() == BundleStorage::LocalStorage)
    return "POPUP_FILE_DOESNOT_EXIST";
  return kDnsFailure;
}

void LoadingManager::ClearBundleList() { AssetbundleManager::ClearDownloadList(); }

void LoadingManager::AddBundleList(const std::vector<std::string>& bundleList) {
  AssetbundleManager::ClearDownloadList();
  for (const std::string& name : bundleList) AssetbundleManager::AddDownloadList(name, false);
}

void LoadingManager::StartLoading(SceneLevel nextLevel, Action onFinished) {
  nextSceneLevel = nextLevel;
  onFinishedAction = std::move(onFinished);
  Scenes::Load(sceneName, LoadMode::Single, EnumName(nextLevel));
}

// The switch holds for this one passage, since OnDestroy sets it to true again.
void LoadingManager::StartLoading(SceneLevel nextLevel, bool useAssetSizeMessage,
                                  Action onFinished) {
  if (AppManager::instance) AppManager::instance->useAssetBundleSizeMessage = useAssetSizeMessage;
  StartLoading(nextLevel, std::move(onFinished));
}

bool LoadingManager::IsExerciseScene(SceneLevel level) {
  const std::string name = EnumName(level);
  // Both spellings of the prefix are accepted; a level named with either one counts as an
  // exercise.
  return name.starts_with("Exercise_") || name.starts_with("Exercies_");
}

void LoadingManager::OnStart() {
  DisplayMessage(true);
  StartTask(Loading());
}

// Exactly one of the two texts shows; textList must hold both, since at() throws otherwise.
void LoadingManager::DisplayMessage(bool loading) {
  textList.at(0)->SetActive(!loading);
  textList.at(1)->SetActive(loading);
}

Task LoadingManager::Loading() {
  loadingBar->fillAmount = 0;
  const std::vector<std::string> bundles = AssetbundleManager::DownloadBundleList();
  // With nothing queued there is no question and no download: the bar is shown full for a frame
  // before the hand-over.
  if (bundles.empty()) {
    loadingBar->fillAmount = 1;
    co_await NextFrame();
    co_return HandOver();
  }
  // No means back to where the button was pressed; the stack is as it was.
  AppManager::instance->CheckAssetBundleSizeMessageBox(
      bundles, Bind(this, [this](bool fetch) { downloads_ = fetch; }), [] {
        if (AppManager::instance) Scenes::Load(EnumName(AppManager::instance->GetCurrentScene()));
      });
  // After a refusal downloads_ stays empty, so the coroutine remains here until the scene change
  // started by the refusal takes it away.
  co_await Until([this] { return downloads_.has_value(); });

  // Both handlers are set before the start, so that a run that ends at once still reaches them.
  // The hand-over happens in OnFinished, not after the loop below, which only moves the bar.
  AssetbundleManager::OnFailedDownload = [] {
    ShowRestartBox(DownloadFailureKey(AssetbundleManager::ErrorMessage()));
  };
  AssetbundleManager::OnFinished = Bind(this, [this] {
    DisplayMessage(true);
    loadingBar->fillAmount = 1;
    HandOver();
  });
  AssetbundleManager::StartDownloadAssetbundle();
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the wait above ends once it is set.
  DisplayMessage(!*downloads_);
  while (!AssetbundleManager::IsDone()) {
    // At least 1, against a division by zero. For the third of 5 bundles at a half, the bar stands
    // at (2 + 0.5) / 5 = 0.5.
    const float count = std::max(1, AssetbundleManager::DownloadMaxCount());
    loadingBar->fillAmount = (static_cast<float>(AssetbundleManager::DownloadIndex() - 1) +
                              AssetbundleManager::Progress()) /
                             count;
    co_await NextFrame();
  }
  DisplayMessage(true);
}

void LoadingManager::HandOver() {
  // The action runs before the change is requested, so whatever it prepares is there for the next
  // scene.
  CallIfSet(onFinishedAction);
  // Only a hand-over to an exercise opens a unit; a refusal or a failure opens nothing.
  handedOver_ = true;
  if (AppManager::instance) AppManager::instance->NextSceneChange(nextSceneLevel);
}

void LoadingManager::OnDestroy() {
  const bool opensExercise = handedOver_ && IsExerciseScene(nextSceneLevel) &&
                             CommonGlobalStateData::exerciseInfo.exerciseType != ExerciseType::none;
  if (opensExercise) {
    CommonGlobalStateData::startExeciseTime = static_cast<float>(Clock::Now());
    CommonDataCollectionManager::UnitOpen();
  }
  if (AppManager::instance) AppManager::instance->useAssetBundleSizeMessage = true;
}

}  // namespace tesslo
