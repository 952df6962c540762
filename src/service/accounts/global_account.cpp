#include "service/accounts/global_account.h"

#include "engine/core/json.h"
#include "service/accounts/account_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"

namespace tesslo {

GlobalAccount GlobalAccount::LoadFromPlayerPrefs() {
  const std::string text = ConfigPlayerPrefs::getString(CONFIGIDX::GLOBAL_ACCOUNT);
  return TryFromJson<GlobalAccount>(text).value_or(GlobalAccount());
}

void GlobalAccount::SaveToPlayerPrefs(const GlobalAccount& account) {
  ConfigPlayerPrefs::setString(CONFIGIDX::GLOBAL_ACCOUNT, ToJson(account));
}

void GlobalAccount::Save() const {
  CommonGlobalStateData::accessToken = accessToken;
  SaveToPlayerPrefs(*this);
}

GlobalAccount GlobalAccount::ForThisEdition() const {
  GlobalAccount copy = *this;
  copy.accountType = AccountManager::AccType();
  return copy;
}

}  // namespace tesslo
