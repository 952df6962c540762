// The half of IProfileManager that keeps profiles in files.
#include "engine/core/clock.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "profiles/profile_manager.h"
#include "service/accounts/session_files.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kGuestBirthYear = "2019";

bool Written(const Action& write) {
  try {
    write();
    return true;
  } catch (const FileError& error) {
    Log::Error("A profile could not be written: {}", error.what());
    return false;
  }
}

}  // namespace

ProfileFolder IProfileManager::LauncherFolder() {
  const SessionSet& pair = CommonGlobalStateData::sessionSet;
  return ProfileFolder(pair.IsNullOrEmpty() ? LauncherProfileFolder() + "/NotAccount"
                                            : Files::Child(LauncherAccountFolder(), pair.AccId()));
}

bool IProfileManager::LocalStorageLoad() {
  ClearStore();
  const auto profiles = Folder().Load();
  if (!profiles) return false;
  for (const ProfileInfo& profile : *profiles) {
    profileDic_[profile.profile_ID()] = std::make_shared<ProfileInfo>(profile);
  }
  return true;
}

void IProfileManager::LocalStorageSaveProfileAll(const std::vector<std::string>& former) {
  const ProfileFolder folder = Folder();
  Written([&] {
    for (const auto& [id, profile] : profileDic_) folder.Save(*profile);
    for (const std::string& id : former) {
      if (!IsProfile(id)) folder.Delete(id);
    }
  });
}

void IProfileManager::StartFromFiles(const Action& onSuccess) {
  initialize_ = false;
  LocalStorageLoad();
  if (profileDic_.empty()) CreateGuestProfile();
  OnUpdateProfileList();
  SetCurrentProfile(CurrentProfile());
  Log::Info("Current profile : {}", CurrentProfile()->profile_ID());
  initialize_ = true;
  CallIfSet(onSuccess);
}

void IProfileManager::CreateGuestProfile() {
  const auto guest = std::make_shared<ProfileInfo>(
      NewGuid(), ProfileInfo::AvatarName(0), ProfileInfo::Gender::BOY,
      ToLocalizedText("ACCOUNT_GUEST"), kGuestBirthYear, Clock::UnixMilliseconds(), 0);
  // Kept even when it cannot be written: a full disk must not keep the child from playing.
  Written([&] { Folder().Save(*guest); });
  profileDic_[guest->profile_ID()] = guest;
  SetCurrentProfile(guest);
}

void IProfileManager::CreateOnDevice(ProfilePtr info, const Action& onSuccess,
                                     const Action& onFailed) {
  if (!info || !IsCreated()) return CallIfSet(onFailed);
  info->SetProfileId(NewGuid());
  if (!Written([&] { Folder().Save(*info); })) return CallIfSet(onFailed);
  profileDic_[info->profile_ID()] = info;
  OnUpdateProfileList();
  CallIfSet(onSuccess);
}

void IProfileManager::EditOnDevice(ProfilePtr info, const Action& onSuccess,
                                   const Action& onFailed) {
  if (!info || !IsProfile(info->profile_ID())) return CallIfSet(onFailed);
  if (!Written([&] { Folder().Save(*info); })) return CallIfSet(onFailed);
  profileDic_[info->profile_ID()] = info;
  CallIfSet(onSuccess);
}

void IProfileManager::DeleteOnDevice(ProfilePtr info, const Action& onSuccess,
                                     const Action& onFailed) {
  if (!info || !IsDeleted() || !IsProfile(info->profile_ID())) return CallIfSet(onFailed);
  const std::string id = info->profile_ID();
  // The journal first: without its line the next sync would bring the profile back.
  const bool isGone = Written([&] {
    LocalStorageDeleteInfoSave(info->ToLine());
    Folder().Delete(id);
  });
  if (!isGone) return CallIfSet(onFailed);

  const bool wasCurrent = CurrentProfile()->profile_ID() == id;
  profileDic_.erase(id);
  if (wasCurrent) OnUpdateProfileList();
  CallIfSet(onSuccess);
}

}  // namespace tesslo
