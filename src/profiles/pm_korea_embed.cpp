/*
 * Takes profiles from the service when an account is signed in and a network is there, and starts
 * from the profile files otherwise. A start on the service copies its result into the files, so
 * that a later start without a network finds the same profiles. Creating, deleting and editing go
 * to the service whatever the sign-in state.
 */
#include "profiles/editions.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

bool IsSignedIn() { return !CommonGlobalStateData::sessionSet.IsNullOrEmpty(); }

}  // namespace

CONFIGIDX PM_Korea_Embed::CurrentKey() const {
  return IsSignedIn() ? CONFIGIDX::CURRENT_PROFILE_ID_ONLINE : CONFIGIDX::CURRENT_PROFILE_ID_LOCAL;
}

void PM_Korea_Embed::OnInitialize(Action onSuccess, Action onFailed) {
  Log::Info("ProfileManager OnInitialize");
  Log::Info("Profile init {}", IsSignedIn() ? "online" : "offline");
  if (!IsSignedIn() || !WebRequestManager::IsNetwork()) return StartFromFiles(onSuccess);

  Log::Info("Initialize_online");
  const Action adopt = [this] {
    Log::Info("profile success");
    Log::Info("profileList : {}", ProfileCount());
    SetCurrentProfile(ChosenCurrent());
    MirrorToFiles();
  };
  StartFromService(adopt, onSuccess, [this, onFailed] {
    // The store is emptied before the caller hears of the failure, so its callback finds no
    // profile left.
    ClearStore();
    CallIfSet(onFailed);
  });
}

void PM_Korea_Embed::MirrorToFiles() {
  // All that the folder holds, or a profile deleted on the server would be back without a network.
  std::vector<std::string> former;
  // Files for a, b and c with only a and b in the store put c in `former` too, and its file goes
  // once a and b are written. A folder without files gives an empty list, and nothing is removed.
  for (const ProfileInfo& profile : Folder().Load().value_or(std::vector<ProfileInfo>())) {
    former.push_back(profile.profile_ID());
  }
  LocalStorageSaveProfileAll(former);
}

void PM_Korea_Embed::OnUpdateProfile(Action onSuccess, Action onFailed) {
  if (IsSignedIn()) return RefreshFromService(onSuccess, onFailed);
  // Signed out, the list is rebuilt from the store as it stands; the files are not read again.
  OnUpdateProfileList();
  CallIfSet(onSuccess);
}

void PM_Korea_Embed::OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  CreateOnService(info, onSuccess, onFailed);
}

void PM_Korea_Embed::OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  DeleteOnService(info, onSuccess, onFailed);
}

void PM_Korea_Embed::OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  EditOnService(info, onSuccess, onFailed);
}

}  // namespace tesslo
