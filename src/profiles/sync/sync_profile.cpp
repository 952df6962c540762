/*
 * Converts between the stored ProfileInfo, the server's Profile and the SyncProfile that the sync
 * works on. Copies from either side come in through the constructors, which bring the birth year
 * to one text form and start with the outcome NONE; CreateProfileInfo and CreateProfile take a
 * copy back out. Equality and the hash read the same five fields, so a device copy and its server
 * copy meet in a comparison or a hashed container whatever their times and outcome.
 */
#include "profiles/sync/sync_profile.h"

#include <fmt/format.h>

#include <tuple>

#include "engine/core/describe.h"

namespace tesslo::DataSync {

SyncProfile::SyncProfile(std::string id, int32_t avatar, ProfileInfo::Gender gender,
                         std::string name, std::string birthYear, bool isLocal, int64_t createTime,
                         int64_t updateTime, eSyncedType syncedType)
    : id(std::move(id)),
      avatar(avatar),
      gender(gender),
      name(std::move(name)),
      birthYear(std::move(birthYear)),
      isLocal(isLocal),
      syncedType(syncedType),
      createTime(createTime),
      updateTime(updateTime) {}

// The birth year reads as it goes on the wire, so that a kid stored without one ("") and the
// server's copy of it (0) are the same kid.
SyncProfile::SyncProfile(const ProfileInfo& info, bool isLocal)
    : SyncProfile(info.profile_ID(), info.profileImage_packet(), info.gender(), info.name(),
                  std::to_string(info.birthYear_packet()), isLocal, info.CreateTime_packet(),
                  info.UpdateTime_packet(), eSyncedType::NONE) {}

SyncProfile::SyncProfile(const Profile& profile, bool isLocal)
    : SyncProfile(profile.profId, profile.avatar, static_cast<ProfileInfo::Gender>(profile.gender),
                  profile.profName, std::to_string(profile.birthYear), isLocal, profile.createTm,
                  profile.updateTm, eSyncedType::NONE) {}

// A delegating constructor cannot initialise members as well, so the copy is made whole first and
// the one field is then overwritten.
SyncProfile::SyncProfile(const SyncProfile& other, eSyncedType outcome) : SyncProfile(other) {
  syncedType = outcome;
}

SyncProfile::SyncProfile(const SyncProfile& other, std::string newName) : SyncProfile(other) {
  name = std::move(newName);
}

bool SyncProfile::operator==(const SyncProfile& other) const {
  return std::tie(id, avatar, gender, name, birthYear) ==
         std::tie(other.id, other.avatar, other.gender, other.name, other.birthYear);
}

bool SyncProfile::Survives() const {
  return syncedType != eSyncedType::DELETED && syncedType != eSyncedType::MERGE_DELETED;
}

std::string SyncProfile::ToString() const {
  // Without a '-' in the id, find gives npos and substr then takes the whole id.
  return fmt::format("{} {} {} {} {} {}", id.substr(0, id.find('-')), avatar, EnumName(gender),
                     name, birthYear, isLocal ? "True" : "False");
}

ProfileInfo CreateProfileInfo(const SyncProfile& profile) {
  return ProfileInfo(profile.id, std::to_string(profile.avatar), profile.gender, profile.name,
                     profile.birthYear, profile.createTime, profile.updateTime);
}

// Goes by way of ProfileInfo, so both overloads fill a Profile through the same Fill; the outcome
// and isLocal are dropped on the way.
Profile CreateProfile(const SyncProfile& profile) {
  return CreateProfile(CreateProfileInfo(profile));
}

Profile CreateProfile(const ProfileInfo& info) { return info.Fill<Profile>(); }

bool Equals(const Profile& serverProfile, const Profile& localProfile) {
  const auto described = [](const Profile& profile) {
    return std::tie(profile.profId, profile.profName, profile.gender, profile.birthYear,
                    profile.avatar);
  };
  return described(serverProfile) == described(localProfile);
}

}  // namespace tesslo::DataSync

// Takes in exactly the fields that operator== compares. A field added here but not there would
// give equal profiles different hashes, and a lookup would miss them.
size_t std::hash<tesslo::DataSync::SyncProfile>::operator()(
    const tesslo::DataSync::SyncProfile& profile) const {
  size_t seed = std::hash<std::string>()(profile.id);
  const auto mix = [&seed](size_t value) {
    seed ^= value + 0x9E3779B9 + (seed << 6) + (seed >> 2);
  };
  mix(std::hash<int32_t>()(profile.avatar));
  mix(std::hash<int>()(static_cast<int>(profile.gender)));
  mix(std::hash<std::string>()(profile.name));
  mix(std::hash<std::string>()(profile.birthYear));
  return seed;
}
