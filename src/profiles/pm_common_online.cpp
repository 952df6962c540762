/*
 * Sends each profile operation down one of two routes, chosen by whether an access token is set.
 * With a token the shared service helpers do the work; without one the device helpers work on
 * files in Folder(). The methods from ProfileList to ProfileEdit build the signed requests and
 * deal with the replies.
 */
#include "engine/store/storage.h"
#include "profiles/editions.h"
#include "service/web_server_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

using enum CallStyle::Popup;

constexpr CallStyle kListCall{WhileWaiting, "GAProfileListReq error message : "};
constexpr CallStyle kCreateCall{WhileWaiting, "GAProfileCreateReq error message : "};
constexpr CallStyle kDeleteCall{AfterReply, "GAProfileDeleteReq error message : "};
constexpr CallStyle kEditCall{WhileWaiting, "GAProfileEditReq error message : "};

// Asked anew at each call and not remembered, so a token that is set or cleared changes the route
// of the next operation.
bool IsSignedIn() { return !CommonGlobalStateData::accessToken.empty(); }

}  // namespace

ProfileFolder PM_Common_Online::Folder() const {
  return ProfileFolder(fmt::format("{}/{}/Profile", Storage::PersistentFolder(),
                                   CommonGlobalStateData::AppDataRootFolder()));
}

bool PM_Common_Online::ListsTheAccountsKids() const { return IsSignedIn(); }

// Two keys keep the current kid of the account apart from that of the device, so a choice made
// while signed in does not overwrite the one made signed out.
CONFIGIDX PM_Common_Online::CurrentKey() const {
  return IsSignedIn() ? CONFIGIDX::CURRENT_PROFILE_ID_ONLINE : CONFIGIDX::CURRENT_PROFILE_ID_LOCAL;
}

void PM_Common_Online::OnInitialize(Action onSuccess, Action onFailed) {
  Log::Info("ProfileManager OnInitialize");
  Log::Info("Profile init {}", IsSignedIn() ? "online" : "offline");
  // The start from files takes no onFailed: when no profile can be loaded it makes a guest, so it
  // still ends in onSuccess.
  if (!IsSignedIn()) return StartFromFiles(onSuccess);
  const Action chooseCurrent = [this] {
    // Taking the asked id also empties it, so it counts for one start. If "a1" was asked for, this
    // start uses Chosen("a1") and the next one ChosenCurrent(), unless another id is set in
    // between.
    const std::string asked = std::exchange(KidsProfileID, {});
    SetCurrentProfile(asked.empty() ? ChosenCurrent() : Chosen(asked));
  };
  StartFromService(chooseCurrent, onSuccess, onFailed);
}

void PM_Common_Online::OnUpdateProfile(Action onSuccess, Action onFailed) {
  // Signed out, the files are not read again and onFailed is not used.
  if (IsSignedIn()) return RefreshFromService(onSuccess, onFailed);
  OnUpdateProfileList();
  CallIfSet(onSuccess);
}

void PM_Common_Online::OnCreateProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  // On the device the profile gets a fresh id just before it is saved, and a failed write ends in
  // onFailed with nothing added to the list.
  IsSignedIn() ? CreateOnService(info, onSuccess, onFailed)
               : CreateOnDevice(info, onSuccess, onFailed);
}

void PM_Common_Online::OnDeleteProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  IsSignedIn() ? DeleteOnService(info, onSuccess, onFailed)
               : DeleteOnDevice(info, onSuccess, onFailed);
}

void PM_Common_Online::OnEditProfile(ProfilePtr info, Action onSuccess, Action onFailed) {
  IsSignedIn() ? EditOnService(info, onSuccess, onFailed) : EditOnDevice(info, onSuccess, onFailed);
}

void PM_Common_Online::ProfileList(ListCallback response) {
  CallOrRestart(Signed(GAProfileListReq{}), kListCall, [response](GAProfileListAck reply) {
    // Demo profiles go before the check, so an account with nothing else counts as empty. That is
    // logged but is no failure: the caller still receives the empty list.
    RemoveDemoProfiles(reply.profiles);
    if (reply.profiles.empty()) Log::Error("The account has no kid profile");
    CallIfSet(response, reply.profiles);
  });
}

void PM_Common_Online::ProfileCreate(const ProfileInfo& info, FinishCallback onFinish) {
  CallForChange(Signed(info.Fill<GAProfileCreateReq>()), kCreateCall, std::move(onFinish),
                Bind(this, [this](const GAProfileCreateAck& reply) {
                  // What is stored is the service's profile from the reply, not the one that was
                  // sent, and the remembered id is taken from the same place.
                  Store(reply.profile);
                  LatestCreateProfileID = reply.profile.profId;
                }));
}

void PM_Common_Online::ProfileDelete(const ProfileInfo& info, FinishCallback onFinish) {
  // Only the id is sent. Unlike creating, neither this nor ProfileEdit passes a handler for the
  // reply's content, so neither stores anything from it here.
  CallForChange(Signed(GAProfileDeleteReq{.profId = info.profile_ID()}), kDeleteCall,
                std::move(onFinish));
}

void PM_Common_Online::ProfileEdit(const ProfileInfo& info, FinishCallback onFinish) {
  CallForChange(Signed(info.Fill<GAProfileEditReq>()), kEditCall, std::move(onFinish));
}

}  // namespace tesslo
