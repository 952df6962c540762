#include "settings/privacy_policy_popup.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "learning/datacollection/log_manager.h"
#include "service/web_server_manager.h"
#include "shell/config_player_prefs.h"

namespace tesslo {

void PrivacyPolicyPopup::OnCreate() {
  startButton->SetInteractable(false);
  ShowPage(popupState_);
}

void PrivacyPolicyPopup::ShowPage(int page) {
  for (size_t index = 0; index < popup_obj.size(); ++index) {
    popup_obj[index]->SetActive(static_cast<int>(index) == page);
  }
  toggleArray.at(page)->SetInteractable(true);
}

void PrivacyPolicyPopup::ToggleTermsOfService(bool isOn) {
  termsOfService = isOn;
  Log::Info("############# termsOfService : {}", isOn);
  StartTask(NextPage());
}

void PrivacyPolicyPopup::TogglePrivacyPolicy(bool isOn) {
  privacyPolicy = isOn;
  Log::Info("############# privacyPolicy : {}", isOn);
  StartTask(NextPage());
}

void PrivacyPolicyPopup::ToggleDataCollection(bool isOn) {
  dataCollection = isOn;
  startButton->SetInteractable(isOn);
  Log::Info("############# ToggleDataCollectionAgree : {}", isOn);
}

/// A page's toggle moves on once and cannot be changed back.
Task PrivacyPolicyPopup::NextPage() {
  toggleArray.at(popupState_)->SetInteractable(false);
  co_await Seconds(kPageDelay);
  ShowPage(++popupState_);
}

void PrivacyPolicyPopup::OnClickPrivacyStart() { StartTask(SendAcceptTermsSave()); }

Task PrivacyPolicyPopup::SendAcceptTermsSave() {
  toggleArray.at(popupState_)->SetInteractable(false);
  startButton->SetInteractable(false);
  co_await Seconds(kPageDelay);
  const Completion<bool> saved;
  WebServerManager::Instance().AcceptTermsSave(privacyPolicy, termsOfService, dataCollection,
                                               saved);
  // A refusal has shown its box; the parent may press start again.
  if (!co_await saved) co_return startButton->SetInteractable(dataCollection);
  ConfigPlayerPrefs::setInt(CONFIGIDX::PRIVACY_POLICY, 1);
  if (LogManager::instance) LogManager::instance->logEnabled = dataCollection;
  Owner().SetActive(false);
  CallIfSet(onComplete);
}

}  // namespace tesslo
