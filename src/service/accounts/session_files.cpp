#include "service/accounts/session_files.h"

#include "engine/core/log.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "service/accounts/account_info.h"
#include "service/accounts/account_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/storage_notice.h"

namespace tesslo {
namespace {

std::string SessionFile() { return LauncherAccountFolder() + "/Session_Serializable.data"; }
std::string AccountFile() { return LauncherAccountFolder() + "/AccountInfo_Serializable.data"; }

/// Other apps write these files too, so one that cannot be read stays for them to write again.
/// None when it is there but holds no record.
template <class Record>
std::optional<Record> LoadOrEmpty(const std::string& path) {
  try {
    if (!Files::Exists(path)) return Record();
    return LoadObject<Record>(path);
  } catch (const std::runtime_error& error) {
    Log::Warning("{} is unreadable: {}", path, error.what());
    return std::nullopt;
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
  // Signed out by the damage: the parent learns why, and signs in again in the launcher.
  if (!pair) StorageNotice::Tell(StorageNotice::kSignInDamaged);
  const Session_Serializable session = pair.value_or(Session_Serializable());
  CommonGlobalStateData::sessionSet.SetSession(session.session_data, session.accId_data);
  CommonGlobalStateData::sessionSet.Store();
  const AccountInfo record = LoadOrEmpty<AccountInfo>(AccountFile()).value_or(AccountInfo());
  (record.IsNullOrEmpty() ? AccountInfo() : record).Store();
}

}  // namespace tesslo
