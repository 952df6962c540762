/// The kid profiles of whoever is signed in, or of nobody: a store by id, a sorted list for the
/// screens and a current one. IProfileManager holds what the editions share; each of them says
/// where its profiles live. Every callback may be empty.
#pragma once

#include <map>

#include "engine/scene/component.h"
#include "profiles/profile_folder.h"
#include "service/service_call.h"
#include "shell/config_idx.h"

namespace tesslo {

class IProfileManager : public Referable {
 public:
  using ListCallback = ResponseCallback<std::vector<Profile>>;

  /// Fills the store and chooses the current profile. It fails only when the service's list is
  /// empty; after a success there is always a profile, if only a guest.
  virtual void OnInitialize(Action onSuccess, Action onFailed) = 0;
  /// Starts from the profile files.
  void OnInitManager() { StartFromFiles({}); }
  /// The start of a run without the web service.
  virtual void EmbeddedProfileInit() { OnInitManager(); }
  bool IsInitialize() const { return initialize_; }
  /// Forgets the callers that wait for the service.
  void TestInit() { waiting_ = std::make_unique<Referable>(); }

  int ProfileCount() const { return static_cast<int>(profileDic_.size()); }
  /// Whether one more may be created, and whether one may be deleted.
  bool IsCreated() const { return ProfileCount() < MaxCreateLimit; }
  bool IsDeleted() const { return MinProfileCount < ProfileCount(); }
  /// Takes the limit from the master data, if it is there.
  void OnUpdateProfileCreateLimit();

  /// As last rebuilt, with the current profile first.
  const std::vector<ProfilePtr>& GetList() const { return profileList_; }
  /// None outside the list.
  ProfilePtr GetProfileIdx(int index) const;
  bool IsProfile(const std::string& id) const { return profileDic_.contains(id); }
  /// For an unknown id the first profile in the edition's order becomes current and is given.
  /// None only while the store is empty.
  ProfilePtr GetProfileUUID(const std::string& id);
  virtual bool IsNamePreventDuplication(const std::string& name);

  /// The remembered one, with the same fallback.
  ProfilePtr CurrentProfile();
  /// The profile that the id names, or else the first in the edition's order, without making it
  /// current: a start chooses with this and then makes its choice current, and so announced, once.
  ProfilePtr Chosen(const std::string& id) const;
  ProfilePtr ChosenCurrent() const;
  void GetCurrentProfile() { CurrentProfile(); }
  void SetCurrentProfile(const ProfilePtr& info, const Action& onSuccess = {},
                         const Action& onFailed = {});

  /// Brings store and list up to date. What the service did shows only after this.
  virtual void OnUpdateProfile(Action onSuccess, Action onFailed) = 0;
  /// The manager gives the profile its id.
  virtual void OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) = 0;
  virtual void OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) = 0;
  /// The changed record: the stored one, or a changed copy of it, which the store takes once the
  /// change is done.
  virtual void OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) = 0;

  /// Replaces store and files by the service's list. False, and no change, when that is empty.
  bool SetProfileUpdate(const std::vector<Profile>& profiles);
  std::optional<std::vector<ProfileInfo>> ReadDeleteProfileFile() const {
    return Folder().ReadJournal();
  }
  void DeleteProfileFileDelete() const { Folder().DeleteJournal(); }
  void LocalStorageDeleteInfoSave(const std::string& line) const { Folder().AppendToJournal(line); }

  /// The edition's requests; the legacy ones unless it has others.
  virtual void ProfileList(ListCallback response);
  virtual void ProfileCreate(const ProfileInfo& info, FinishCallback onFinish);
  virtual void ProfileDelete(const ProfileInfo& info, FinishCallback onFinish);
  virtual void ProfileEdit(const ProfileInfo& info, FinishCallback onFinish);

  void SetAppProgressInfo(const std::string& app, int contentsCount, int completeCount);
  /// From 0 to 1.
  float AppProgress(const std::string& app) const;

  /// For the present sign-in state, as is the key.
  virtual ProfileFolder Folder() const = 0;
  /// Whether the kids are those that the signed-in account holds on the service, so that a new
  /// start lists them afresh when the service no longer knows one.
  virtual bool ListsTheAccountsKids() const { return false; }

  int MaxCreateLimit;
  int MinProfileCount = 1;
  bool IsLogin = false;
  /// The profile that the launcher asked for.
  std::string KidsProfileID;
  /// Of the last profile that a server created.
  std::string LatestCreateProfileID;
  /// Runs whenever a profile is made current, and after an edit on the service.
  Action OnCurrentProfileChanged;
  std::function<void(const std::string& profileId, Action done)> OnProfileView;

 protected:
  struct CreateLimit {
    int preset;
    const char* masterKey;
  };
  static constexpr CreateLimit kOnlineLimit{10, "profile_create_limited_online"};
  static constexpr CreateLimit kEmbeddedLimit{25, "profile_create_limited_embed"};

  explicit IProfileManager(CreateLimit limit)
      : MaxCreateLimit(limit.preset), limitKey_(limit.masterKey) {}

  virtual CONFIGIDX CurrentKey() const = 0;
  virtual void Remember(const std::string& currentId);
  /// Newest first, unless the edition has another order.
  virtual void Sort(std::vector<ProfilePtr>& profiles) const;

  /// The signed-in account's folder in the launcher's tree, or the one for nobody.
  static ProfileFolder LauncherFolder();

  void OnUpdateProfileList();
  /// Skips a profile whose id cannot name a file.
  void Store(const Profile& profile);
  void ClearStore() { profileDic_.clear(); }

  // On the device. A success is reported once it is on disk, or kept to be written as soon as it
  // can be and the parent told (UnsavedWrites).

  bool LocalStorageLoad();
  /// Writes the whole store, and only then removes the files of those `former` ids it lacks.
  void LocalStorageSaveProfileAll(const std::vector<std::string>& former);
  void StartFromFiles(const Action& onSuccess);
  void CreateOnDevice(ProfilePtr info, const Action& onSuccess, const Action& onFailed);
  void DeleteOnDevice(ProfilePtr info, const Action& onSuccess, const Action& onFailed);
  void EditOnDevice(ProfilePtr info, const Action& onSuccess, const Action& onFailed);

  // On the service. Every caller gets the answer to its own request.

  /// `adopt` runs once the store holds the service's profiles, and chooses the current one.
  void StartFromService(Action adopt, Action onSuccess, Action onFailed);
  void RefreshFromService(Action onSuccess, Action onFailed);
  void CreateOnService(const ProfilePtr& info, Action onSuccess, Action onFailed);
  void DeleteOnService(const ProfilePtr& info, Action onSuccess, Action onFailed);
  void EditOnService(const ProfilePtr& info, Action onSuccess, Action onFailed);

 private:
  struct ProgressInfo {
    int contentsCount = 0;
    int contentCompleteCount = 0;
  };

  std::vector<ProfilePtr> Sorted() const;
  /// False, and no change, when none of them can be stored.
  bool ReplaceStore(const std::vector<Profile>& profiles);
  /// For a start that finds no kid; the start makes its choice current, once.
  void CreateGuestProfile();
  FinishCallback Finishing(Action onSuccess, Action onFailed);

  const char* limitKey_;
  std::map<std::string, ProfilePtr> profileDic_;
  std::vector<ProfilePtr> profileList_;
  std::map<std::string, ProgressInfo> appProgressDic_;
  bool initialize_ = false;
  /// Replies are bound to this.
  std::unique_ptr<Referable> waiting_ = std::make_unique<Referable>();
};

/// Makes the edition's manager, anew for each boot.
class ProfileManager : public Component {
 public:
  /// None before the first boot. During a restart it is still the last boot's.
  static IProfileManager* Instance() { return instance_.get(); }
  /// Empty while there is no profile.
  static std::string CurrentProfileId();

  TESSLO_DESCRIBE(ProfileManager, (Component))

 protected:
  void OnCreate() override;

 private:
  static inline std::unique_ptr<IProfileManager> instance_;
};

}  // namespace tesslo
