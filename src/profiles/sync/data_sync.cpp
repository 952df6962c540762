// The start of a sync, keep and delete, and what every step shares.

#include "profiles/sync/data_sync.h"

#include "engine/core/clock.h"
#include "engine/store/files.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/rename_profile_popup.h"
#include "service/messages/sync_messages.h"
#include "service/service_call.h"
#include "service/web_server_manager.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo::DataSync {
namespace {

namespace State = CommonGlobalStateData;

bool running = false;
double syncStartTime = 0;

/// What the parent reads when an error on the device ended a step.
constexpr const char* kStepFailed = "SYNC_STEP_FAILED";
constexpr const char* kSaveFailed = "SYNC_SAVE_FAILED";
constexpr const char* kStorageFull = "STORAGE_CAPACITY";

/// Why a step failed, when it did; none while it has not.
using Cause = std::shared_ptr<std::optional<std::string>>;

/// Runs the step. A file that could not be written or read fails it, as the device may at any
/// time: that is logged as an error with its cause noted, and the step ends there. Anything else
/// that is thrown is unforeseen and ends the task as a failure, logged as such.
Task NotingTheCause(std::function<Task()> step, Cause cause) {
  try {
    co_await step();
  } catch (const FileError& error) {
    Debug::LogError(DLogType::ProfileSync, "DataSync step stopped: {}", error.what());
    *cause = error.IsDiskFull() ? kStorageFull : kSaveFailed;
  }
}

/// The line of the sync's log that closes a step.
std::string Ended(std::string_view step, TaskEnd how) {
  switch (how) {
    case TaskEnd::Done: return fmt::format("Finished {}", step);
    case TaskEnd::Failed: return fmt::format("Failed {}", step);
    case TaskEnd::Stopped: break;
  }
  return fmt::format("Stopped {}", step);
}

using detail::RequestFor;
using detail::WithSession;

/// The three arguments of the keep and delete questions.
std::string Asking(std::string_view key, const SyncProfile& profile) {
  return ToLocalizedText(key, profile.name, EnumName(profile.gender), profile.birthYear);
}

Task Tell(std::string text) { co_await MessageBoxPopup::Tell(std::move(text)); }

/// The journal's deletions, each sent once its profile's play logs are safe on the server.
Task ReplayJournal() {
  if (LogManager::instance) LogManager::instance->FileClose();
  co_await NextFrame();
  IProfileManager* profiles = ProfileManager::Instance();
  const auto journal = profiles ? profiles->ReadDeleteProfileFile() : std::nullopt;
  if (!journal || journal->empty()) co_return;
  const std::vector<Profile> serverList = co_await detail::ServerList();
  const std::vector<std::string> deletions = JournalDeletions(*journal, serverList);
  for (const ProfileInfo& entry : *journal) {
    const std::string& id = entry.profile_ID();
    if (id.empty()) continue;
    co_await SendLogsAndDeleteFiles(id);
    if (std::ranges::find(deletions, id) == deletions.end()) continue;
    Debug::Log(DLogType::ProfileSync, false, "Start SendDeleteRequest : id - {}", id);
    const auto [success, reply, error] =
        co_await WebRequestManager::Send(WithSession(embed_ProfileDeleteReq{.profId = id}));
    Debug::Log(DLogType::ProfileSync, false, "Finished SendDeleteRequest : id - {}", id);
    // Without the deletion the journal must stay for the next sync.
    if (!success || reply.errCode != ErrCode::NONE) {
      ShowRestartBox(success ? EnumName(reply.errCode) : kDnsFailure);
      co_await Until([] { return false; });
    }
  }
  profiles->DeleteProfileFileDelete();
}

Task ReadBothLists() {
  SyncList local;
  if (IProfileManager* profiles = ProfileManager::Instance()) {
    for (const ProfilePtr& info : profiles->GetList()) {
      Debug::Log(DLogType::ProfileSync, false, "FindProfilesToSync - Local : {}", info->name());
      local.emplace_back(*info, true);
    }
  }
  SyncList server;
  for (const Profile& profile : co_await detail::ServerList()) {
    Debug::Log(DLogType::ProfileSync, false, "FindProfilesToSync - Server : {}", profile.profName);
    server.emplace_back(profile, false);
  }
  detail::Lists() = Compare(std::move(local), server);
}

/// Gives a name that no settled profile has, asking as often as it takes. False when a server
/// copy's new name was refused, which ends the run.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): awaited at once.
TaskOf<bool> RenameIfTaken(SyncProfile& profile) {
  if (CheckKeep(SyncedProfiles(), profile) != KeepCheck::NAME_CLASH) co_return true;
  std::string name;
  while (name.empty()) name = co_await detail::AskForName(profile);
  if (!profile.isLocal) {
    const SyncProfile renamed(profile, name);
    if (!co_await detail::SendChange(RequestFor<embed_ProfileEditReq>(renamed),
                                     "embed_ProfileEditReq")) {
      co_return false;
    }
  }
  profile = Rename(detail::Lists(), profile, name);
  co_return true;
}

Task KeepRun(SyncList selected) {
  for (SyncProfile profile : selected) {
    if (CheckKeep(SyncedProfiles(), profile) == KeepCheck::ID_CLASH) {
      co_await Tell(ToLocalizedText("POPUP_SYNC_CHECK_PROFILE_ID"));
      co_return;
    }
    if (!co_await RenameIfTaken(profile)) co_return;
    if (!co_await MessageBoxPopup::Ask(Asking("POPUP_SYNC_KEEP_PROFILE", profile))) continue;
    if (!co_await detail::KeepOne(profile)) co_return;
    co_await Tell(Asking("POPUP_SYNC_SUCCESSED_KEPT", profile));
  }
}

/// Deletes one copy. Its id's logs and merge record go only when no other copy of the id is
/// left to stand for them, and only once the server has taken the deletion, so that a refused one
/// leaves the undecided profile with all its data; a server copy whose id is kept or merged stays
/// on the server. While the device copy of the id is undecided, the server copy's deletion waits
/// for it: keeping that copy then writes over the server copy instead of making it anew without
/// its progress, and deleting it sends the waiting deletion.
TaskOf<bool> DeleteOne(SyncProfile profile) {
  SyncLists& lists = detail::Lists();
  if (DeleteSendsRequest(SyncedProfiles(), profile)) {
    if (DeleteWaitsForDeviceCopy(lists, profile)) {
      Debug::Log(DLogType::ProfileSync, false, "Delete of {} waits for its device copy",
                 profile.id);
    } else if (!co_await detail::SendDelete(profile.id)) {
      co_return false;
    }
  } else if (!profile.isLocal) {
    detail::LogSync("Already kept or merged. Don't do anything.");
  }
  if (profile.isLocal && DeleteIsWaiting(lists, profile.id)) {
    if (!co_await detail::SendDelete(profile.id)) co_return false;
  }
  if (!OtherCopySurvives(detail::Lists(), profile)) co_await SendLogsAndDeleteFiles(profile.id);
  Settle(detail::Lists(), profile, eSyncedType::DELETED);
  co_await NextFrame();
  co_return true;
}

Task DeleteRun(SyncList selected) {
  if (!CanDelete(detail::Lists(), selected)) {
    co_await Tell(ToLocalizedText("CANT_DELETE_PROFILE"));
    co_return;
  }
  for (const SyncProfile& profile : selected) {
    if (!co_await MessageBoxPopup::Ask(Asking("POPUP_SYNC_DELETE_PROFILE", profile))) continue;
    if (!co_await DeleteOne(profile)) co_return;
    co_await Tell(Asking("POPUP_SYNC_SUCCESSED_DELETE", profile));
  }
}

}  // namespace

const SyncList& SyncedProfiles() { return detail::Lists().syncedProfiles; }
const SyncList& ProfilesToSync() { return detail::Lists().profilesToSync; }
const SyncList& LocalSyncProfiles() { return detail::Lists().localSyncProfiles; }
void ResetLists() { detail::Lists() = {}; }
bool IsRunning() { return running; }
double SyncStartTime() { return syncStartTime; }

void VersionCheck(VersionResponse response) {
  syncStartTime = Clock::Now();
  const embed_VersionCheckReq request{.appIdentificationMid = State::appIdentificationMid,
                                      .version = State::version};
  WebRequestManager::Send(request, std::move(response));
}

void PreProcess(OnTaskEnd onEnd) {
  detail::LogSync("Start PreProcess");
  detail::BehindLoadingPopup(ReplayJournal, detail::LoggingEnd("PreProcess", std::move(onEnd)));
}

void Init(OnTaskEnd onEnd) {
  detail::LogSync("Start Init");
  detail::BehindLoadingPopup(ReadBothLists, detail::LoggingEnd("Init", std::move(onEnd)));
}

void SortProfilesByDistance(int maxSimilarityDistance) {
  SyncList& toSync = detail::Lists().profilesToSync;
  toSync = DataSync::SortProfilesByDistance(std::move(toSync), maxSimilarityDistance,
                                            LocalizedTextManager::GetLanguageAsCode());
}

void Keep(SyncList selected, OnTaskEnd onEnd) {
  detail::BehindLoadingPopup([selected = std::move(selected)] { return KeepRun(selected); },
                             std::move(onEnd));
}

void Delete(SyncList selected, OnTaskEnd onEnd) {
  detail::BehindLoadingPopup([selected = std::move(selected)] { return DeleteRun(selected); },
                             std::move(onEnd));
}

namespace detail {

void LogSync(std::string_view line) { Debug::Log(DLogType::ProfileSync, true, "{}", line); }

OnTaskEnd LoggingEnd(std::string step, OnTaskEnd onEnd) {
  return [step = std::move(step), onEnd = std::move(onEnd)](TaskEnd how) {
    LogSync(Ended(step, how));
    if (onEnd) onEnd(how);
  };
}

SyncLists& Lists() {
  static SyncLists lists;
  return lists;
}

void BehindLoadingPopup(std::function<Task()> step, OnTaskEnd onEnd, bool showPopup) {
  running = true;
  const auto start = [step = std::move(step), onEnd = std::move(onEnd), showPopup] {
    const auto cause = std::make_shared<std::optional<std::string>>();
    const OnTaskEnd ended = [onEnd, showPopup, cause](TaskEnd how) {
      // Over before the caller hears of it, so that the caller may start the next step.
      running = false;
      if (showPopup) LoadingPopup::Hide();
      if (how == TaskEnd::Done && *cause) how = TaskEnd::Failed;
      // Only a failure shows a box: a restart or a quit stops the step, and a box then would
      // stand over the next boot.
      if (how == TaskEnd::Failed) {
        MessageBoxPopup::ShowMessageBox(ToLocalizedText(cause->value_or(kStepFailed)));
      }
      if (onEnd) onEnd(how);
    };
    if (!AppManager::instance) return ended(TaskEnd::Stopped);
    AppManager::instance->StartTask(NotingTheCause(step, cause), ended);
  };
  if (showPopup) return LoadingPopup::Show(start);
  start();
}

TaskOf<std::vector<Profile>> ServerList() {
  const bool covered = LoadingPopup::IsShowing();
  const Completion<embed_ProfileListAck> listed;
  WebServerManager::Instance().RequestEmbeddedProfileList(listed);
  const embed_ProfileListAck reply = co_await listed;
  // The facade takes its popup away with the reply, but the step goes on behind one.
  if (covered) LoadingPopup::Show({});
  co_return reply.profiles;
}

Task ShowFailure(std::string_view requestName, bool transferred, ErrCode errCode) {
  const std::string key = transferred ? EnumName(errCode) : kDnsFailure;
  Debug::LogError(DLogType::ProfileSync, "DataSync {} failed : {}", requestName, key);
  co_await Tell(ToLocalizedText(key));
}

TaskOf<bool> KeepOne(SyncProfile profile) {
  if (!co_await KeepOnServer(profile)) co_return false;
  Settle(Lists(), profile, eSyncedType::KEPT);
  co_await NextFrame();
  co_return true;
}

TaskOf<bool> KeepOnServer(SyncProfile profile) {
  const std::vector<Profile> serverList = co_await ServerList();
  switch (KeepRequestFor(profile, serverList)) {
    case KeepRequest::CREATE:
      if (!co_await SendChange(RequestFor<embed_ProfileCreateReq>(profile),
                               "embed_ProfileCreateReq")) {
        co_return false;
      }
      break;
    case KeepRequest::EDIT:
      if (!co_await SendChange(RequestFor<embed_ProfileEditReq>(profile), "embed_ProfileEditReq")) {
        co_return false;
      }
      break;
    case KeepRequest::NONE: break;
  }
  if (DeleteIsWaiting(Lists(), profile.id)) {
    Debug::Log(DLogType::ProfileSync, false, "Delete of {} dropped: its device copy is kept",
               profile.id);
  }
  co_return true;
}

TaskOf<bool> SendDelete(std::string profileId) {
  return SendChange(WithSession(embed_ProfileDeleteReq{.profId = std::move(profileId)}),
                    "embed_ProfileDeleteReq");
}

TaskOf<std::string> AskForName(SyncProfile profile) {
  const Completion<std::string> answered;
  co_await RenameProfilePopup::Show(profile, answered);
  co_return co_await answered;
}

}  // namespace detail
}  // namespace tesslo::DataSync
