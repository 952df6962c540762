/*
 * Hooks scene changes onto the button beside each component. The click listeners are added in
 * OnCreate but read their target fields when clicked, so a target set after creation still counts.
 * Two of them go through the app manager and do nothing without one; the others name their scene
 * directly.
 */
#include "shell/scene_buttons.h"

#include "engine/render/screen_fade.h"
#include "engine/ui/button.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/app_manager.h"
#include "shell/kid_lock_popup.h"

namespace tesslo {
namespace {

void AddToClick(const Component& listener, Action action) {
  if (auto* button = listener.Owner().Get<Button>()) {
    button->onClick.Add(&listener, std::move(action));
  }
}

}  // namespace

void GoToNextScene::OnCreate() {
  AddToClick(*this, [this] {
    if (AppManager::instance) AppManager::instance->NextSceneChange(nextScene);
  });
}

void BackToPreviousScene::OnCreate() {
  AddListener([this] { GoBackToPreviousScene(); });
}

void BackToPreviousScene::AddListener(Action action) { AddToClick(*this, std::move(action)); }

void BackToPreviousScene::GoBackToPreviousScene() {
  // Checked before the record is made, so that without a manager no unit is noted as closed by
  // going back.
  if (!AppManager::instance) return;
  CommonDataCollectionManager::UnitClose(CommonDataCollectionManager::ButtonType::back);
  AppManager::instance->BeforeSceneChange();
}

void LoadSceneButton::OnCreate() {
  AddToClick(*this, [this] {
    const Action load = Bind(this, [this] { Scenes::Load(sceneName, loadSceneMode); });
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): the click belongs to this object.
    needsKidslock ? KidLockPopup::WhenUnlocked(load) : load();
  });
}

void FadeInOutScript::GoFade(const std::string& sceneName) {
  scene = sceneName;
  ScreenFade::ToScene(sceneName, loadToColor);
}

}  // namespace tesslo
