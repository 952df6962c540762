/*
 * Connects the back key and the buttons to the exit popup, the launcher and quitting. ExitButton
 * and ExitPopup both poll the back key in their updates and share one record of the frame in which
 * a press was used. The button looks for the popup at each use and opens it through Show.
 */
#include "shell/exit_popup.h"

#include "engine/core/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "shell/app_manager.h"
#include "shell/key_bindings.h"
#include "shell/kid_lock_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

/// One press either opens the popup or closes it, whichever of the two components looks first.
bool TakeBackPress(const Object& object) {
  // If the popup closes in frame 100, a button asking later in that frame gets 100 back from the
  // exchange and is refused. The exchange stands last, so a press that fails the earlier tests is
  // not marked as taken.
  static int64_t takenInFrame = -1;
  return Input::WasBackPressed() && BackButtonKeyBinding::HasKeyboard(object) &&
         std::exchange(takenInFrame, Clock::Frame()) != Clock::Frame();
}

ExitPopup* FindExitPopup() { return Scenes::Find<ExitPopup>(Search::All); }

void AskToOpenLauncher(std::string_view textKey, UrlSchemeManager::SchemeMsgType type) {
  if (!AppManager::instance) return;
  AppManager::instance->ShowMessageToOpenUrl(ToLocalizedText(textKey), type);
}

}  // namespace

void ExitPopup::OnCreate() {
  // One that was left inactive in its scene is created only by Show.
  if (!isAskedFor_) Owner().SetActive(false);
}

void ExitPopup::Show() {
  // Set before the activation, which can lead to OnCreate; while unset, OnCreate would hide the
  // popup again.
  isAskedFor_ = true;
  Owner().SetActive(true);
}

void ExitPopup::OnUpdate() {
  if (TakeBackPress(Owner())) Owner().SetActive(false);
}

void ExitPopup::OnClickExit() { Runtime::RequestQuit(); }

void ExitButton::OnCreate() {
  if (auto* button = Owner().Get<Button>()) button->onClick.Add(this, &ExitButton::OnClick);
}

void ExitButton::OnClick() {
  if (ExitPopup* popup = FindExitPopup()) popup->Show();
}

void ExitButton::OnUpdate() {
  if (!Input::WasBackPressed()) return;
  const ExitPopup* popup = FindExitPopup();
  // The popup's state is tested first: taking the press while it is open would keep the popup from
  // closing on it.
  if (popup && !popup->IsActive() && TakeBackPress(Owner())) OnClick();
}

void MenuPopup::OnClickProfileButton() {
  KidLockPopup::WhenUnlocked(
      [] { AskToOpenLauncher("LAUNCHER_PROFILE", UrlSchemeManager::SchemeMsgType::Profile); });
}

void MenuPopup::OnClickExitButton() {
  AskToOpenLauncher("Quit", UrlSchemeManager::SchemeMsgType::None);
}

}  // namespace tesslo
