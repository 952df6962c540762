/// The profile managers of the three editions. They differ in where profiles live, and in which
/// changes go to a server.
#pragma once

#include "profiles/profile_manager.h"

namespace tesslo {

/// Stands alone. Signed out, the profiles are files in the app's own folder; signed in, they are
/// the account's, on the service only.
class PM_Common_Online final : public IProfileManager {
 public:
  PM_Common_Online() : IProfileManager(kOnlineLimit) {}

  void OnInitialize(Action onSuccess, Action onFailed) override;
  void OnUpdateProfile(Action onSuccess, Action onFailed) override;
  void OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;

  void ProfileList(ListCallback response) override;
  void ProfileCreate(const ProfileInfo& info, FinishCallback onFinish) override;
  void ProfileDelete(const ProfileInfo& info, FinishCallback onFinish) override;
  void ProfileEdit(const ProfileInfo& info, FinishCallback onFinish) override;
  ProfileFolder Folder() const override;
  bool ListsTheAccountsKids() const override;

 private:
  CONFIGIDX CurrentKey() const override;
};

/// Under the launcher. Every change goes to its server, whose list is mirrored into the account's
/// folder for starts without a network.
class PM_Korea_Embed final : public IProfileManager {
 public:
  PM_Korea_Embed() : IProfileManager(kEmbeddedLimit) {}

  void OnInitialize(Action onSuccess, Action onFailed) override;
  void OnUpdateProfile(Action onSuccess, Action onFailed) override;
  void OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;

  void EmbeddedProfileInit() override {}
  ProfileFolder Folder() const override { return LauncherFolder(); }

 private:
  CONFIGIDX CurrentKey() const override;
  void MirrorToFiles();
};

/// Under the launcher, and on the device only. Changes are stamped with their time, so that the
/// sync can later tell the newer side.
class PM_Sriranka_Embed final : public IProfileManager {
 public:
  PM_Sriranka_Embed() : IProfileManager(kEmbeddedLimit) {}

  /// Remembers the profile that was last made current in any of the launcher's apps. The embedded
  /// start-up calls this once the session is known.
  static void LoadCurrentProfileFile();
  /// Raised when a profile is made current, before anyone is told; the play log closes its file.
  static Event<>& CurrentProfileSaved();

  void OnInitialize(Action onSuccess, Action onFailed) override;
  void OnUpdateProfile(Action onSuccess, Action onFailed) override;
  void OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;
  void OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) override;

  bool IsNamePreventDuplication(const std::string& name) override;
  ProfileFolder Folder() const override { return LauncherFolder(); }

 private:
  static std::string GetCurrentProfileSavePath();

  CONFIGIDX CurrentKey() const override;
  void Remember(const std::string& currentId) override;
  void Sort(std::vector<ProfilePtr>& profiles) const override;
};

}  // namespace tesslo
