/*
 * Carries out scene changes, the single delayed action, the restart and the hand-over to the
 * launcher. Going forward and going back both end in LoadSceneChange, which works from
 * `currentScene` and the scene stack, so the two are updated before the load begins. Restarting
 * passes by the stack and destroys the owner as its last act.
 */
#include "shell/common_app_manager.h"

#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "shell/debug.h"
#include "shell/debug_log_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr float kBlackCameraDepth = 100;

UrlSchemeManager::IdentificationInfo LauncherIdentificationInfo() {
  using namespace CommonGlobalStateData;
  return {IdentificationType::Portalo, launcher_identification, launcher_google_play_uri,
          launcher_app_store_uri};
}

/// Until the next scene has loaded, nothing shows and nothing takes a touch.
void BlackOut() {
  // Disabled canvases neither draw nor take touches; the camera below then covers what the scene's
  // own cameras show.
  for (Scene* scene : Scenes::Loaded()) {
    for (Canvas* canvas : scene->Holder().AllBelow<Canvas>()) canvas->SetEnabled(false);
  }
  Object::Create("BlackCamera").Add<Camera>([](Camera& camera) {
    camera.depth = kBlackCameraDepth;
    // An empty mask draws no object, and the depth places this camera after those with a lower
    // one.
    camera.cullingMask = 0;
    camera.isMain = false;
  });
}

Task DelayAction(float delay, Action onAction) {
  co_await Seconds(delay);
  CallIfSet(onAction);
}

}  // namespace

void CommonAppManager::NextSceneChange(SceneLevel level, Action onLoaded) {
  // LoadSceneChange is given no level and reads this field, so it must be set before the task
  // starts.
  currentScene = level;
  StartTask(LoadSceneChange(std::move(onLoaded)));
}

void CommonAppManager::BeforeSceneChange(Action onLoaded) {
  // The level taken off the stack is pushed again by LoadSceneChange, like any other.
  NextSceneChange(PopPrevScene(), std::move(onLoaded));
}

Task CommonAppManager::LoadSceneChange(Action onLoaded) {
  PushScene(currentScene);
  // What shows now is closing, though it stays on the screen until the load lands.
  const Scenes::Leaving leaving;
  // The load starts next frame; its file is read meanwhile.
  Scenes::ReadAhead(EnumName(currentScene));
  co_await NextFrame();
  // After a failed load `onLoaded` never runs, though `currentScene` and the stack already name
  // the new level.
  if (!co_await Scenes::Load(EnumName(currentScene))) co_return;
  // Comes before the callback, which thus finds at most one listener enabled.
  ActivateOnlyOneAudioListener();
  CallIfSet(onLoaded);
}

void CommonAppManager::ActivateOnlyOneAudioListener() {
  const std::vector<AudioListener*> listeners = Scenes::FindAll<AudioListener>();
  if (listeners.size() < 2) return;
  for (AudioListener* listener : listeners) listener->SetEnabled(listener == listeners.front());
}

void CommonAppManager::ReloadCurrentScene() { Scenes::Load(EnumName(currentScene)); }

SceneLevel CommonAppManager::GetPrevScene() const {
  // Only looks at the stack, unlike PopPrevScene; with no earlier level the answer is the current
  // one.
  const SceneLevel level = sceneList_.Previous().value_or(currentScene);
  Debug::Log("GetPrevScene - {}", EnumName(level));
  return level;
}

void CommonAppManager::StartDelayAction(float delay, Action onAction) {
  // The handle holds one task, so the pending one is stopped before its handle is overwritten.
  StopDelayAction();
  delayAction_ = StartTask(DelayAction(delay, std::move(onAction)));
}

void CommonAppManager::ReStartApplication() {
  BlackOut();
  Scenes::Load(EnumName(SceneLevel::AppManagerScene));
  // Stays last: the owner takes this component with it, so no member may be used afterwards.
  Owner().Destroy();
}

void CommonAppManager::OpenMarket() {
  UrlScheme::OpenStorePage(CommonGlobalStateData::google_play_uri,
                           CommonGlobalStateData::app_store_uri);
}

void CommonAppManager::ShowMessageToOpenUrl(const std::string& message,
                                            UrlSchemeManager::SchemeMsgType type) {
  if (!UrlSchemeManager::HasInstalled(LauncherIdentificationInfo())) {
    MessageBoxPopup::ShowMessageBox(ToLocalizedText("POPUP_UNFORESEEN_LAUNCHER"));
    return;
  }
  MessageBoxPopup::ShowMessageBox(message, Bind(this, [this, type] { GoToOpenUrl(type, ""); }), {});
}

// The type is ignored here; overrides still receive it.
void CommonAppManager::GoToOpenUrl(UrlSchemeManager::SchemeMsgType, const std::string& message) {
  Debug::Log("############ GoToOpenUrl ");
  UrlSchemeManager::OpenLauncher(LauncherIdentificationInfo(), message);
  ReStartApplication();
}

}  // namespace tesslo
