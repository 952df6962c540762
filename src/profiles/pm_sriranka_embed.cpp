/*
 * Keeps profiles on the device: starting, refreshing, creating, deleting and editing go through
 * the profile files, signed in or not. The sign-in state picks both the preference key and the
 * file of the current id, so each state remembers its own choice. Remember writes that id to the
 * preference, then to the file, and then raises CurrentProfileSaved; LoadCurrentProfileFile goes
 * the other way, from file to preference.
 */
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/store/files.h"
#include "engine/store/unsaved_writes.h"
#include "engine/text/unicode.h"
#include "profiles/editions.h"
#include "service/accounts/session_files.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

bool IsSignedIn() { return !CommonGlobalStateData::sessionSet.IsNullOrEmpty(); }

CONFIGIDX KeyForSignIn() {
  return IsSignedIn() ? CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED_EMAIL
                      : CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED;
}

}  // namespace

Event<>& PM_Sriranka_Embed::CurrentProfileSaved() {
  static Event<> event;
  return event;
}

std::string PM_Sriranka_Embed::GetCurrentProfileSavePath() {
  return IsSignedIn() ? Files::Child(LauncherAccountFolder(), ProfileFolder::kSignedInCurrentFile)
                      : Files::Child(LauncherFolder().Path(), ProfileFolder::kSignedOutCurrentFile);
}

void PM_Sriranka_Embed::LoadCurrentProfileFile() {
  // A damaged file leaves the id remembered here.
  if (const auto id = ProfileFolder::CurrentIdIn(GetCurrentProfileSavePath())) {
    // Set directly and not through Remember, which would write the file again and raise the event.
    // A missing file gives an empty id, which replaces the remembered one, so the next
    // CurrentProfile falls back to the first by name.
    ConfigPlayerPrefs::setString(KeyForSignIn(), *id);
  }
}

CONFIGIDX PM_Sriranka_Embed::CurrentKey() const { return KeyForSignIn(); }

void PM_Sriranka_Embed::Remember(const std::string& currentId) {
  // The preference comes first, so the id is remembered even if the file cannot be written.
  IProfileManager::Remember(currentId);
  Guarded("sharing the current profile", [&] {
    const std::string file = GetCurrentProfileSavePath();
    // A folder in its place would refuse every write.
    if (Files::IsFolder(file)) Files::SetAside(file);
    UnsavedWrites::ReplaceOrKeep(file, currentId + "\n");
  });
  CurrentProfileSaved().Invoke();
}

void PM_Sriranka_Embed::Sort(std::vector<ProfilePtr>& profiles) const {
  const std::string language = Device::Current().Language();
  std::ranges::sort(profiles, [&](const ProfilePtr& a, const ProfilePtr& b) {
    // Equal names must compare false both ways, or the sort would have no valid order to work
    // with.
    return Unicode::Compare(a->name(), b->name(), language) < 0;
  });
}

void PM_Sriranka_Embed::OnInitialize(Action onSuccess, Action) {
  Log::Info("ProfileManager OnInitialize");
  Log::Info("Profile init offline");
  StartFromFiles(onSuccess);
}

void PM_Sriranka_Embed::OnUpdateProfile(Action onSuccess, Action onFailed) {
  // The files are read before the list is rebuilt, so changes made to them since the last load
  // show up.
  if (!LocalStorageLoad()) return CallIfSet(onFailed);
  OnUpdateProfileList();
  CallIfSet(onSuccess);
}

bool PM_Sriranka_Embed::IsNamePreventDuplication(const std::string& name) {
  return LocalStorageLoad() && IProfileManager::IsNamePreventDuplication(name);
}

void PM_Sriranka_Embed::OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  if (info) {
    info->SetCreateTime(Clock::UnixMilliseconds());
    info->SetUpdateTime(0);
  }
  CreateOnDevice(info, onSuccess, onFailed);
}

void PM_Sriranka_Embed::OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  // Only a profile that may be deleted is stamped. With one profile and a minimum of 1, 1 < 1 is
  // false and the record keeps its time.
  if (info && IsDeleted()) info->SetUpdateTime(Clock::UnixMilliseconds());
  DeleteOnDevice(info, onSuccess, onFailed);
}

void PM_Sriranka_Embed::OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  if (info) info->SetUpdateTime(Clock::UnixMilliseconds());
  EditOnDevice(info, onSuccess, onFailed);
}

}  // namespace tesslo
