// The half of IProfileManager that keeps profiles in files.
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "profiles/profile_manager.h"
#include "service/accounts/session_files.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kGuestBirthYear = "2019";

ProfileInfo Guest(std::string id) {
  return ProfileInfo(std::move(id), ProfileInfo::AvatarName(0), ProfileInfo::Gender::BOY,
                     ToLocalizedText("ACCOUNT_GUEST"), kGuestBirthYear, Clock::UnixMilliseconds(),
                     0);
}

bool IsReadableName(const std::string& name) {
  const std::u32string codePoints = ToCodePoints(name);
  return !name.empty() && ToUtf8(codePoints) == name &&
         std::ranges::none_of(codePoints, [](char32_t c) { return c < U' ' || c == 0x7f; });
}

/// The id from the file's name, what can be read of its line, and a guest's values for the rest.
ProfileInfo Rebuilt(const ProfileFolder::Damaged& damaged) {
  const ProfileInfo read(damaged.line);
  ProfileInfo rebuilt = Guest(damaged.id);
  if (read.profileImage_packet() >= 0) {
    rebuilt.SetSelectProfileImage(ProfileInfo::AvatarName(read.profileImage_packet()));
  }
  if (read.gender() != ProfileInfo::Gender::NONE) rebuilt.SetProfileGender(read.gender_packet());
  if (IsReadableName(read.name())) rebuilt.SetProfileName(read.name());
  rebuilt.SetProfileBirthYear(read.birthYear_packet());
  if (read.CreateTime_packet() > 0) rebuilt.SetCreateTime(read.CreateTime_packet());
  if (read.UpdateTime_packet() > 0) rebuilt.SetUpdateTime(read.UpdateTime_packet());
  return rebuilt;
}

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
  const ProfileFolder folder = Folder();
  std::vector<ProfileFolder::Damaged> damaged;
  const auto profiles = folder.Load(&damaged);
  if (!profiles) return false;
  for (const ProfileInfo& profile : *profiles) {
    profileDic_[profile.profile_ID()] = std::make_shared<ProfileInfo>(profile);
  }
  // A damaged file's id is in its name, and its progress is under that id: a new guest would
  // leave the child's stars behind.
  for (const ProfileFolder::Damaged& file : damaged) {
    if (IsProfile(file.id)) continue;
    const auto rebuilt = std::make_shared<ProfileInfo>(Rebuilt(file));
    Log::Error("The profile file {} was damaged; rebuilt from what could be read", file.path);
    Written([&] { folder.Replace(file, *rebuilt); });
    profileDic_[file.id] = rebuilt;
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
  SetCurrentProfile(ChosenCurrent());
  Log::Info("Current profile : {}", CurrentProfile()->profile_ID());
  initialize_ = true;
  CallIfSet(onSuccess);
}

void IProfileManager::CreateGuestProfile() {
  const auto guest = std::make_shared<ProfileInfo>(Guest(NewGuid()));
  // Kept even when it cannot be written: a full disk must not keep the child from playing.
  Written([&] { Folder().Save(*guest); });
  profileDic_[guest->profile_ID()] = guest;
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
  // The file first, so that the journal tells only of a kid that is gone. Without its line the
  // next sync would bring the kid back, so a journal that cannot be written puts the file back.
  const ProfilePtr stored = profileDic_.at(id);
  if (!Written([&] { Folder().Delete(id); })) return CallIfSet(onFailed);
  if (!Written([&] { LocalStorageDeleteInfoSave(info->ToLine()); })) {
    Written([&] { Folder().Save(*stored); });
    return CallIfSet(onFailed);
  }

  const bool wasCurrent = CurrentProfile()->profile_ID() == id;
  profileDic_.erase(id);
  if (wasCurrent) OnUpdateProfileList();
  CallIfSet(onSuccess);
}

}  // namespace tesslo
