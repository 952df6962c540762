#include "service/accounts/session_files.h"

#include "engine/core/log.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "service/accounts/account_info.h"
#include "service/accounts/account_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

std::string SessionFile() { return LauncherAccountFolder() + "/Session_Serializable.data"; }
std::string AccountFile() { return LauncherAccountFolder() + "/AccountInfo_Serializable.data"; }

/// Other apps write these files too.
template <class Record>
Record LoadOrEmpty(const std::string& path) {
  try {
    return LoadObject<Record>(path).value_or(Record());
  } catch (const std::runtime_error& error) {
    Log::Warning("{} is unreadable: {}", path, error.what());
    return Record();
  }
}

/// Never the token back end: its tokens must not reach a shared file or the preferences.
AccountInfo LegacyRecord() {
  const auto legacy = std::dynamic_pointer_cast<AccountInfo>(AccountManager::Info());
  return legacy ? *legacy : AccountInfo();
}

}  // namespace

std::string LauncherProfileFolder() {
  return fmt::format("{}/../../../{}/Profile", Storage::PersistentFolder(),
                     CommonGlobalStateData::AppDataRootFolder());
}

std::string LauncherAccountFolder() { return LauncherProfileFolder() + "/Account"; }

void SessionSet::SaveSession(std::string session, std::string accId) {
  SetSession(std::move(session), std::move(accId));
  Store();
  if (!isSaveAsEmbedded_) return;

  if (session_.empty() && accId_.empty()) {
    ConfigPlayerPrefs::setString(CONFIGIDX::ACCOUNT_INFO, "");
    Files::Remove(SessionFile());
    Files::Remove(AccountFile());
    return;
  }
  const AccountInfo record = LegacyRecord();
  SaveObject(SessionFile(), Session_Serializable{session_, accId_});
  SaveObject(AccountFile(), record);
  record.Store();
}

void LoadLauncherSessionFiles() {
  const auto pair = LoadOrEmpty<Session_Serializable>(SessionFile());
  CommonGlobalStateData::sessionSet.SetSession(pair.session_data, pair.accId_data);
  CommonGlobalStateData::sessionSet.Store();
  const auto record = LoadOrEmpty<AccountInfo>(AccountFile());
  (record.IsNullOrEmpty() ? AccountInfo() : record).Store();
}

}  // namespace tesslo
