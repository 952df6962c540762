// The half of IProfileManager that keeps profiles on a server.
#include <algorithm>

#include "profiles/profile_manager.h"
#include "service/web_server_manager.h"

namespace tesslo {
namespace {

bool IsUsable(const Profile& profile) { return ProfileInfo(profile).IsWellFormed(); }

}  // namespace

void IProfileManager::Store(const Profile& profile) {
  // A malformed entry is skipped on its own, so the rest of a list still gets in. Of two entries
  // with the same id, the later one wins.
  if (!IsUsable(profile)) return Log::Error("Skipped a profile whose id cannot name a file");
  profileDic_[profile.profId] = std::make_shared<ProfileInfo>(profile);
}

bool IProfileManager::ReplaceStore(const std::vector<Profile>& profiles) {
  // The old map is held aside until the new one proves to have at least one usable profile. Of
  // three profiles with one malformed, two are stored and the result is true; an empty list puts
  // the old map back, announces nothing and gives false.
  auto former = std::exchange(profileDic_, {});
  for (const Profile& profile : profiles) Store(profile);
  if (profileDic_.empty()) {
    profileDic_ = std::move(former);
    return false;
  }
  OnUpdateProfileList();
  return true;
}

bool IProfileManager::SetProfileUpdate(const std::vector<Profile>& profiles) {
  std::vector<std::string> former;
  former.reserve(profileDic_.size());
  // The ids must be collected before ReplaceStore, which drops the old map when it succeeds.
  for (const auto& [id, profile] : profileDic_) former.push_back(id);
  if (!ReplaceStore(profiles)) return false;
  LocalStorageSaveProfileAll(former);
  return true;
}

// The analyser loses the closures once they are moved into the request's callbacks.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void IProfileManager::StartFromService(Action adopt, Action onSuccess, Action onFailed) {
  // Stays false until a list has been adopted, and so also after a failure.
  initialize_ = false;
  RefreshFromService(
      [this, adopt = std::move(adopt), onSuccess = std::move(onSuccess)] {
        // The order matters: onSuccess runs last and finds the list adopted and the flag set.
        adopt();
        initialize_ = true;
        CallIfSet(onSuccess);
      },
      [onFailed = std::move(onFailed)] {
        Log::Info("profile fail");
        CallIfSet(onFailed);
      });
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void IProfileManager::RefreshFromService(Action onSuccess, Action onFailed) {
  ProfileList(
      Bind(waiting_.get(), [this, onSuccess = std::move(onSuccess),
                            onFailed = std::move(onFailed)](const std::vector<Profile>& profiles) {
        // Success means that something usable was stored, not just that a reply came.
        CallIfSet(ReplaceStore(profiles) ? onSuccess : onFailed);
      }));
}

FinishCallback IProfileManager::Finishing(Action onSuccess, Action onFailed) {
  return Bind(waiting_.get(), [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](
                                  bool success) { CallIfSet(success ? onSuccess : onFailed); });
}

void IProfileManager::CreateOnService(const ProfilePtr& info, Action onSuccess, Action onFailed) {
  if (!info || !IsCreated()) return CallIfSet(onFailed);
  ProfileCreate(*info, Finishing(std::move(onSuccess), std::move(onFailed)));
  OnUpdateProfileList();
}

void IProfileManager::DeleteOnService(const ProfilePtr& info, Action onSuccess, Action onFailed) {
  // When a condition fails, onFailed runs before this method returns and no request is sent.
  // Nothing here takes the profile out of profileDic_, not even after a success.
  if (!info || !IsDeleted() || !IsProfile(info->profile_ID())) return CallIfSet(onFailed);
  ProfileDelete(*info, Finishing(std::move(onSuccess), std::move(onFailed)));
}

void IProfileManager::EditOnService(const ProfilePtr& info, Action onSuccess, Action onFailed) {
  if (!info || !IsProfile(info->profile_ID())) return CallIfSet(onFailed);
  // Holding `info` keeps the edited profile alive until the reply. The id is checked again by
  // then, so an edit cannot bring back a profile that left the store meanwhile. The store is
  // updated before either callback, so both can read the new values.
  const Action announce = [this, info, onSuccess = std::move(onSuccess)] {
    // The caller may have changed a copy: the store takes it only now that it was accepted.
    if (IsProfile(info->profile_ID())) profileDic_[info->profile_ID()] = info;
    CallIfSet(OnCurrentProfileChanged);
    CallIfSet(onSuccess);
  };
  ProfileEdit(*info, Finishing(announce, std::move(onFailed)));
}

void IProfileManager::ProfileList(ListCallback response) {
  WebServerManager::Instance().ProfileList(
      [response = std::move(response)](const ProfileListAck& reply) {
        // Only the profiles are handed on, so RefreshFromService treats a reply without any as a
        // failure.
        CallIfSet(response, reply.profiles);
      });
}

void IProfileManager::ProfileCreate(const ProfileInfo& info, FinishCallback onFinish) {
  WebServerManager::Instance().ProfileCreate(info, std::move(onFinish));
}

void IProfileManager::ProfileDelete(const ProfileInfo& info, FinishCallback onFinish) {
  WebServerManager::Instance().ProfileDelete(info, std::move(onFinish));
}

void IProfileManager::ProfileEdit(const ProfileInfo& info, FinishCallback onFinish) {
  WebServerManager::Instance().ProfileEdit(info, std::move(onFinish));
}

}  // namespace tesslo
