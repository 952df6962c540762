/// The profile sync of the embedded editions, as steps that talk to the launcher's server. Each
/// step is a task on the app manager behind the loading popup; the rules it applies are the plain
/// functions of sync_lists.h and profile_merge.h.
///
/// A step ends once, and its caller is told how: done, failed or stopped by a cancel button. A
/// request that fails shows why, leaves its profile undecided and ends the step, so that running
/// the sync again picks up where it stopped; an error on the device shows a box of its own before
/// the caller hears of the failure. Nothing is deleted before its replacement is safe.
#pragma once

#include "engine/core/task.h"
#include "profiles/sync/sync_lists.h"
#include "service/messages/startup_messages.h"
#include "service/web_request_manager.h"
#include "shell/global_state_data.h"

namespace tesslo::DataSync {

/// The sync screen's own distance for grouping near names.
inline constexpr int kScreenSimilarityDistance = 2;

/// The lists of the last sync. They outlive restarts, as the steps leave them.
const SyncList& SyncedProfiles();
const SyncList& ProfilesToSync();
const SyncList& LocalSyncProfiles();
/// For tests and for a new account: forgets the lists.
void ResetLists();

/// Whether a step is under way. The screen takes no choice meanwhile; a step stopped by a cancel
/// button counts as over.
bool IsRunning();
/// Engine seconds at which the last version check was sent.
double SyncStartTime();

using VersionResponse =
    std::function<void(bool success, const embed_VersionCheckAck& reply, const std::string& error)>;
void VersionCheck(VersionResponse response);

/// Replays the device's deletion journal against the server.
void PreProcess(OnTaskEnd onEnd);
/// Reads both lists and sorts every profile into settled and still to decide.
void Init(OnTaskEnd onEnd);
/// Groups the profiles to decide so that likely duplicates stand together.
void SortProfilesByDistance(int maxSimilarityDistance);

void Keep(SyncList selected, OnTaskEnd onEnd);
void Delete(SyncList selected, OnTaskEnd onEnd);
/// `target` comes marked `MERGED`; `sources` are the other selected profiles.
void Merge(const SyncProfile& target, SyncList sources, OnTaskEnd onEnd);
/// Uploads app data and play logs, replaces the device's profiles by the server's and caches the
/// sibling apps' data.
void PostProcess(bool showLoadingPopup, OnTaskEnd onEnd);

// Play logs, in chunks of the master limit.

int LimitNumberOfLogs();
/// Uploads each log file of the folder, deleting a file once all its lines were taken.
Task SendLogsAndDelete(std::string folderPath);
/// The same for one profile's folder, then its merge record and the folder itself.
Task SendLogsAndDeleteFiles(std::string profileId);
/// The same for every profile's folder.
Task SendAllLogsAndDelete();

namespace detail {

/// A launcher-server request under the signed-in account's session pair.
template <class Request>
Request WithSession(Request request) {
  request.session = CommonGlobalStateData::sessionSet.Session();
  request.logAccId = CommonGlobalStateData::sessionSet.AccId();
  return request;
}
/// A request about one kid, from the copy's fields.
template <class Request>
Request RequestFor(const SyncProfile& profile) {
  return WithSession(CreateProfileInfo(profile).Fill<Request>());
}

/// A line of the sync's log that is written even while the log is off.
void LogSync(std::string_view line);
/// Writes such a line when a step ends ("Finished Init", "Stopped Init"), then tells `onEnd`.
OnTaskEnd LoggingEnd(std::string step, OnTaskEnd onEnd);
/// The lists that the steps change.
SyncLists& Lists();
/// Starts `step` on the app manager behind the loading popup. However it ends, the popup goes, a
/// failure's box shows, and `onEnd` hears how.
void BehindLoadingPopup(std::function<Task()> step, OnTaskEnd onEnd, bool showPopup = true);
/// The server's list, as the facade hands it over. A failure restarts the app from its box.
TaskOf<std::vector<Profile>> ServerList();
/// The box of a failed request, and the log line.
Task ShowFailure(std::string_view requestName, bool transferred, ErrCode errCode);
/// Sends a change and waits. A refusal or a failed transfer shows its box and gives false once
/// the parent has seen it.
template <class Request>
TaskOf<bool> SendChange(Request request, std::string_view requestName) {
  const auto [success, reply, error] = co_await WebRequestManager::Send(request);
  if (success && reply.errCode == ErrCode::NONE) co_return true;
  co_await ShowFailure(requestName, success, reply.errCode);
  co_return false;
}
/// Asks the server to delete a kid, as `SendChange` does.
TaskOf<bool> SendDelete(std::string profileId);
/// Keeps one profile on the server and settles it. False, with the profile undecided, when the
/// server did not take it.
TaskOf<bool> KeepOne(SyncProfile profile);
/// The server's part of that alone: the profile stays undecided.
TaskOf<bool> KeepOnServer(SyncProfile profile);
/// The rename popup for a profile whose name a settled one has; empty after a cancel.
TaskOf<std::string> AskForName(SyncProfile profile);

}  // namespace detail

}  // namespace tesslo::DataSync
