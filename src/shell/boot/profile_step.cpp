// The app manager's step that starts the profile manager, at boot and after a change of account.
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/accounts/global_account.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"

namespace tesslo {
namespace {

/// Signs out first, or the next boot would meet the same account and restart again.
void LeaveAccountWithoutProfiles(bool isKorea) {
  ShowTextBox(isKorea ? "EMBED_KR_NO_PROFILE" : "ACCOUNT_NO_PROFILE", [isKorea] {
    Log::Info("InitProfileFailed");
    AccountManager::Reset();
    isKorea ? CommonGlobalStateData::sessionSet.SaveSession("", "") : GlobalAccount{}.Save();
    AppManager::Restart();
  });
}

}  // namespace

Task CommonAppManager::InitProfileManager(bool showLoadingUI, Action onComplete, Action onFailed) {
  if (showLoadingUI) co_await LoadingPopup::Show();
  const Completion<> started;
  ProfileManager::Instance()->OnInitialize(started, [onFailed] {
    const bool isKorea = CommonGlobalStateData::accountType == AccountType::KoreaEmbed;
    isKorea&& onFailed ? onFailed() : LeaveAccountWithoutProfiles(isKorea);
  });
  co_await started;
  InitPindoraProfileData();
  if (showLoadingUI) LoadingPopup::Hide();
  CallIfSet(onComplete);
}

void CommonAppManager::InitLogManager() {
  if (LogManager::instance) LogManager::instance->OnInit();
}

void CommonAppManager::InitManagerMasterData() {
  IProfileManager* profiles = ProfileManager::Instance();
  if (profiles) profiles->OnUpdateProfileCreateLimit();
}

}  // namespace tesslo
