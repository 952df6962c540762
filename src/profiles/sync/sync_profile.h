/// A kid profile as the profile sync sees it: one copy, from the device or from the launcher's
/// server, with the parent's decision on it. Two copies are the same profile when id, avatar,
/// gender, name and birth year agree; where a copy came from, its times and its outcome don't
/// count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "profiles/profile_info.h"

namespace tesslo {

namespace DataSync {

/// Stored as a 32-bit number.
enum class eSyncedType : int32_t {
  NONE = 0,
  /// The target of a merge.
  MERGED = 1,
  KEPT = 2,
  DELETED = 3,
  /// The same on the device and on the server when the sync started.
  UPDATED = 4,
  /// A merge's source, folded into the target and removed.
  MERGE_DELETED = 5,
};

struct SyncProfile {
  std::string id;
  int32_t avatar = 0;
  ProfileInfo::Gender gender = ProfileInfo::Gender::NONE;
  std::string name;
  std::string birthYear;
  bool isLocal = false;
  eSyncedType syncedType = eSyncedType::NONE;
  int64_t createTime = 0;
  int64_t updateTime = 0;

  SyncProfile() = default;
  SyncProfile(std::string id, int32_t avatar, ProfileInfo::Gender gender, std::string name,
              std::string birthYear, bool isLocal, int64_t createTime, int64_t updateTime,
              eSyncedType syncedType);
  SyncProfile(const ProfileInfo& info, bool isLocal);
  SyncProfile(const Profile& profile, bool isLocal);
  SyncProfile(const SyncProfile& other, eSyncedType outcome);
  SyncProfile(const SyncProfile& other, std::string newName);
  SyncProfile(const SyncProfile&) = default;
  SyncProfile& operator=(const SyncProfile&) = default;

  bool operator==(const SyncProfile& other) const;
  /// Whether the copy still stands after the sync: a deleted or merged-away one does not.
  bool Survives() const;
  /// For debug output: the id up to its first '-', avatar, gender, name, birth year, isLocal.
  std::string ToString() const;
};

ProfileInfo CreateProfileInfo(const SyncProfile& profile);
Profile CreateProfile(const SyncProfile& profile);
Profile CreateProfile(const ProfileInfo& info);
/// Whether the server already holds `local` as it stands, times aside.
bool Equals(const Profile& serverProfile, const Profile& localProfile);

}  // namespace DataSync

}  // namespace tesslo

template <>
struct std::hash<tesslo::DataSync::SyncProfile> {
  size_t operator()(const tesslo::DataSync::SyncProfile& profile) const;
};
