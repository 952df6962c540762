/*
 * Opens and closes a popup scene on behalf of static callers and keeps their action at file level,
 * since no component exists before the scene loads. Show stores the action first; OnStart then
 * runs it once the popup has started.
 */
#include "profiles/screens/profile_sync_checking_popup.h"

#include "engine/scene/scenes.h"
#include "shell/debug.h"
#include "shell/loading_popup.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

PopupScene scene(ProfileSyncCheckingPopup::sceneName);
Action onLoadedAction;

}  // namespace

void ProfileSyncCheckingPopup::Show(Action onLoaded) {
  Debug::Log(DLogType::ProfileSync, true, "Start Showing Checking popup");
  onLoadedAction = std::move(onLoaded);
  // OnStart will not run again for a popup that already exists, so the action is called from here.
  if (Scenes::Find<ProfileSyncCheckingPopup>(Search::All)) return CallOnLoadedAction();
  scene.Open();
}

void ProfileSyncCheckingPopup::CallOnLoadedAction() {
  if (!onLoadedAction) return;
  Debug::Log(DLogType::ProfileSync, true, "Finished Showing Checking popup");
  // A copy, since the action may show the popup again.
  const Action action = onLoadedAction;
  action();
}

void ProfileSyncCheckingPopup::Hide() { scene.Close(); }
bool ProfileSyncCheckingPopup::IsShowing() { return scene.IsOpen(); }

void ProfileSyncCheckingPopup::OnCreate() {
  OfferCancelLater(*this, cancelButton, kSecondsBeforeCancel);
}

void ProfileSyncCheckingPopup::OnClickCancelButton() {
  StopAppManagerTasks();
  Hide();
}

}  // namespace tesslo
