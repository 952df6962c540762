/*
 * Makes the edition's manager at boot and holds what the managers share: the current profile, the
 * order of the list and the progress in each app. The store by id is the source, and the list is a
 * sorted copy that shows changes only after OnUpdateProfileList. The current profile is kept as an
 * id in the preferences and looked up on each request, so when that id is gone the lookup itself
 * makes another profile current.
 */
#include "profiles/profile_manager.h"

#include <algorithm>

#include "content/masterdata/tables/app_tables.h"
#include "engine/core/strings.h"
#include "profiles/editions.h"
#include "shell/assetbundle_settings.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

std::unique_ptr<IProfileManager> MakeForEdition() {
  const AccountType edition = CommonGlobalStateData::assetbundleSettings().accountType;
  switch (edition) {
    case AccountType::KoreaEmbed: return std::make_unique<PM_Korea_Embed>();
    case AccountType::Durnwick: return std::make_unique<PM_Sriranka_Embed>();
    // This edition uses the online manager by design, so it skips the log line that the default
    // case writes.
    case AccountType::Quillmere: break;
    default:
      Log::Error("The edition {} has no profile manager of its own; the online one serves",
                 EnumName(edition));
  }
  return std::make_unique<PM_Common_Online>();
}

}  // namespace

// The former manager is destroyed here, so a pointer from Instance() must not be kept across a
// boot.
void ProfileManager::OnCreate() { instance_ = MakeForEdition(); }

std::string ProfileManager::CurrentProfileId() {
  const ProfilePtr current = instance_ ? instance_->CurrentProfile() : nullptr;
  return current ? current->profile_ID() : "";
}

void IProfileManager::OnUpdateProfileCreateLimit() {
  const MasterInfoConstantValue* row = MasterTableConstantValue::GetInfo(limitKey_);
  const int limit = row ? ParseNumber<int>(Trim(row->ConstantText)).value_or(0) : 0;
  // A missing row or unreadable text counts as 0, and anything below 1 leaves the limit as it was.
  if (limit >= 1) MaxCreateLimit = limit;
}

ProfilePtr IProfileManager::GetProfileIdx(int index) const {
  return index >= 0 && index < std::ssize(profileList_) ? profileList_[index] : nullptr;
}

ProfilePtr IProfileManager::GetProfileUUID(const std::string& id) {
  const ProfilePtr chosen = Chosen(id);
  // The ids differ only after a fallback. Looking up a known profile therefore never makes it
  // current.
  if (chosen && chosen->profile_ID() != id) SetCurrentProfile(chosen);
  return chosen;
}

ProfilePtr IProfileManager::Chosen(const std::string& id) const {
  if (const auto known = profileDic_.find(id); known != profileDic_.end()) return known->second;
  return profileDic_.empty() ? nullptr : Sorted().front();
}

ProfilePtr IProfileManager::ChosenCurrent() const {
  return Chosen(ConfigPlayerPrefs::getString(CurrentKey()));
}

bool IProfileManager::IsNamePreventDuplication(const std::string& name) {
  return std::ranges::any_of(profileDic_,
                             [&](const auto& entry) { return entry.second->name() == name; });
}

ProfilePtr IProfileManager::CurrentProfile() {
  return GetProfileUUID(ConfigPlayerPrefs::getString(CurrentKey()));
}

void IProfileManager::SetCurrentProfile(const ProfilePtr& info, const Action& onSuccess,
                                        const Action& onFailed) {
  if (!info) return CallIfSet(onFailed);
  // Remembered before the callbacks run, so one that asks for the current profile gets this one
  // and starts no second change.
  Remember(info->profile_ID());
  CallIfSet(onSuccess);
  CallIfSet(OnCurrentProfileChanged);
}

void IProfileManager::Remember(const std::string& currentId) {
  ConfigPlayerPrefs::setString(CurrentKey(), currentId);
}

void IProfileManager::Sort(std::vector<ProfilePtr>& profiles) const {
  // An empty or unreadable time counts as 0, which puts the profile after those with a real one.
  std::ranges::sort(profiles, std::greater(), &ProfileInfo::CreateTime_packet);
}

std::vector<ProfilePtr> IProfileManager::Sorted() const {
  std::vector<ProfilePtr> profiles;
  profiles.reserve(profileDic_.size());
  for (const auto& [id, profile] : profileDic_) profiles.push_back(profile);
  Sort(profiles);
  return profiles;
}

void IProfileManager::OnUpdateProfileList() {
  // A start makes its own choice current once it has the list.
  const ProfilePtr current = initialize_ ? CurrentProfile() : ChosenCurrent();
  // A fallback has been announced by now, so its callbacks still saw the former list.
  profileList_ = Sorted();
  const auto place = std::ranges::find(profileList_, current);
  // Moves the current profile to the front and keeps the others in order: A, B, C with C current
  // becomes C, A, B, where a swap would give C, B, A. An empty store has no current profile, and
  // nothing is moved.
  if (place != profileList_.end()) std::rotate(profileList_.begin(), place, place + 1);
}

void IProfileManager::SetAppProgressInfo(const std::string& app, int contentsCount,
                                         int completeCount) {
  appProgressDic_[app] = {contentsCount, completeCount};
}

float IProfileManager::AppProgress(const std::string& app) const {
  const auto entry = appProgressDic_.find(app);
  // A count of 0 would divide by zero, and a negative one would give clamp an upper bound below
  // its lower.
  if (entry == appProgressDic_.end() || entry->second.contentsCount <= 0) return 0;
  const auto [count, completeCount] = entry->second;
  // 3 of 4 gives 0.75, and 12 of 10 is held to 1. The casts avoid whole-number division, which
  // would make 3 of 4 zero.
  return static_cast<float>(std::clamp(completeCount, 0, count)) / static_cast<float>(count);
}

}  // namespace tesslo
