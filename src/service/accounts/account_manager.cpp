#include "service/accounts/account_manager.h"

#include "service/accounts/account_call.h"
#include "service/accounts/account_info.h"
#include "service/accounts/global_account_info.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"

namespace tesslo {

AccountManager& AccountManager::Instance() {
  static AccountManager instance;
  return instance;
}

int AccountManager::AccType() { return static_cast<int>(CommonGlobalStateData::accountType); }

void AccountManager::Reset() { Info() = std::make_shared<GlobalAccountInfo>(); }

std::shared_ptr<IAccountInfo> AccountManager::BackEnd() {
  if (!info_) Reset();
  return info_;
}

void AccountManager::Initialize(IAccountInfo::InitializeCallback complete) {
  Reset();
  BackEnd()->Initialize(std::move(complete));
}

void AccountManager::InitializeForEmbedded() {
  const SessionSet stored = SessionSet::Stored();
  CommonGlobalStateData::sessionSet.SetSession(stored.Session(), stored.AccId());
  if (const AccountInfo record = AccountInfo::Stored(); !record.IsNullOrEmpty()) {
    SetAccountInfo(record);
  }
}

void AccountManager::SetAccountInfo(const AccountInfo& info) {
  info_ = std::make_shared<AccountInfo>(info);
}

void AccountManager::SetAccountInfo(const Account& account) {
  SetAccountInfo(AccountInfo(account));
}

void AccountManager::LogOut() {
  BackEnd()->LogOut([](bool success, ErrCode errCode) {
    if (!success || errCode != ErrCode::NONE) return;
    Reset();
    ExcuteOnChangedAction(ErrCode::NONE, {});
  });
}

void AccountManager::CheckEmail(Text email, ResponseCallback<AccountCheckEmailAck> response) {
  AccountCall(AccountCheckEmailReq{.email = email, .accountType = AccType()}, std::move(response),
              {.popup = AccountCallStyle::Popup::Leave});
}

void AccountManager::ExcuteOnChangedAction(ErrCode errCode, Action onPrevSceneLoaded) {
  const Action goBack = GoBackToPrevSceneAction(errCode, std::move(onPrevSceneLoaded));
  Log::Info("ExcuteOnChangedAction when OnChanged is {}.", OnAccountChanged ? "not null" : "null");
  OnAccountChanged ? CallIfSet(OnAccountChanged, goBack) : goBack();
}

Action AccountManager::GoBackToPrevSceneAction(ErrCode errCode, Action onPrevSceneLoaded) {
  return [errCode, onPrevSceneLoaded = std::move(onPrevSceneLoaded)] {
    // During a restart there is no way back to go.
    if (errCode == ErrCode::NONE && AppManager::instance) {
      AppManager::instance->BeforeSceneChange(onPrevSceneLoaded);
    }
  };
}

bool AccountManager::IsSessionOrAccIdEmpty(Text session, Text accId) {
  if (!session.empty() && !accId.empty()) return false;
  Log::Warning("AccountManager - IsSessionEmpty : session or accId is null or empty.");
  return true;
}

void AccountManager::ShowMessageBox(Text message, Action onComplete, bool shouldRestart) {
  MessageBoxPopup::ShowMessageBox(message, [onComplete = std::move(onComplete), shouldRestart] {
    CallIfSet(onComplete);
    if (shouldRestart) AppManager::Restart();
  });
}

void AccountManager::ShowDNSFailureMessageAndRestart() {
  Log::Info("ShowDNSFailureMessageAndRestart");
  ShowRestartBox(kDnsFailure);
}

}  // namespace tesslo
