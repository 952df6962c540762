// Merging profiles into one, and the end of a sync.

#include "engine/core/clock.h"
#include "engine/store/files.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "profiles/sync/data_sync.h"
#include "profiles/sync/profile_merge.h"
#include "profiles/sync/user_data_saver.h"
#include "service/messages/sync_messages.h"
#include "service/service_call.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo::DataSync {
namespace {

using detail::WithSession;

/// What a merge carries from one source to the next.
struct MergeRun {
  SyncProfile target;
  MergeRecord record;
  std::vector<std::string> logFolders;
};

/// Each log file of the source's folder goes to the target's folder with the ids replaced. An old
/// file goes only once its copy is written; one that cannot be copied stays, and the end of the
/// sync uploads it from there.
void MoveLogs(const SyncProfile& source, const MergeRun& run) {
  LogManager* logs = LogManager::instance.Get();
  const std::optional<std::string> folder = FindLogFolder(run.logFolders, source.id);
  if (!logs || !folder) return;
  for (const std::string& path :
       LogManager::GetProfileLogFiles(*folder).value_or(LogManager::Paths{})) {
    std::optional<LogManager::Lines> lines = logs->ReadLogFile(path);
    if (!lines) continue;
    for (std::string& line : *lines) line = ReplaceWholeId(line, source.id, run.target.id);
    if (logs->WriteLogFile(*lines, MergedLogPath(path, source.id, run.target.id))) {
      LogManager::DeleteFile(path);
    }
  }
}

bool FoldRecord(const SyncProfile& source, MergeRun& run) {
  const std::optional<MergeRecord> record =
      LogManager::instance ? LogManager::instance->GetProfileAppDataLoad(source.id) : std::nullopt;
  if (record) FoldMergeRecord(run.record, *record);
  return true;
}

bool StoreTargetRecord(const MergeRun& run) {
  LogManager* logs = LogManager::instance.Get();
  if (!logs || !logs->logEnabled || logs->SaveAppData(run.target.id, run.record)) return true;
  Debug::LogError(DLogType::ProfileSync, "DataSync Merge : the merge record of {} is not stored",
                  run.target.id);
  return false;
}

TaskOf<bool> Passed(bool result) { co_return result; }

/// False once the parent has heard that the storage is full.
TaskOf<bool> TellStorageIsFull() {
  co_await MessageBoxPopup::Tell(ToLocalizedText("STORAGE_CAPACITY"));
  co_return false;
}

/// False when the target's record could not be stored, while logging is on: the source's record
/// must then stay.
TaskOf<bool> SaveTargetRecord(const MergeRun& run) {
  return StoreTargetRecord(run) ? Passed(true) : TellStorageIsFull();
}

void DeleteSourceData(const SyncProfile& source) {
  LogManager* logs = LogManager::instance.Get();
  if (!logs) return;
  const std::string recordPath = logs->GetProfileAppDataFilePath(source.id);
  if (!recordPath.empty()) LogManager::DeleteFile(recordPath);
  logs->DeleteFolder(source.id);
}

/// The source's play logs only: its merge record and folder stay until the server has merged it.
TaskOf<bool> Uploaded(std::optional<std::string> folder) {
  if (folder) co_await SendLogsAndDelete(std::move(*folder));
  co_return true;
}

/// Not a task itself: what a step needs of `source` and `run` is read here, and the step that
/// waits gets its own copy.
TaskOf<bool> RunStep(MergeStep step, const SyncProfile& source, MergeRun& run) {
  switch (step) {
    case MergeStep::FOLD_RECORD: return Passed(FoldRecord(source, run));
    case MergeStep::SAVE_TARGET_RECORD: return SaveTargetRecord(run);
    case MergeStep::MOVE_LOGS: MoveLogs(source, run); return Passed(true);
    case MergeStep::DELETE_SOURCE_DATA: DeleteSourceData(source); return Passed(true);
    case MergeStep::UPLOAD_LOGS: return Uploaded(FindLogFolder(run.logFolders, source.id));
    case MergeStep::SEND_MERGE:
      return detail::SendChange(WithSession(embed_ProfileDataMergeReq{.fromProfId = source.id,
                                                                      .toProfId = run.target.id}),
                                "embed_ProfileDataMergeReq");
    case MergeStep::SEND_DELETE: return detail::SendDelete(source.id);
    case MergeStep::SETTLE:
      Settle(detail::Lists(), SyncProfile(source, eSyncedType::MERGE_DELETED),
             eSyncedType::MERGE_DELETED);
      return Passed(true);
  }
  return Passed(false);
}

/// The target, renamed when a settled profile has its name. None when the parent cancelled.
TaskOf<std::optional<SyncProfile>> NameTarget(SyncProfile target) {
  if (CheckKeep(SyncedProfiles(), target) != KeepCheck::NAME_CLASH) co_return target;
  const std::string name = co_await detail::AskForName(target);
  if (name.empty()) co_return std::nullopt;
  co_return Rename(detail::Lists(), target, name);
}

/// Whether the target's merge record can be stored at all: its id must name a folder.
bool CanHoldRecordOf(const SyncProfile& target) {
  const LogManager* logs = LogManager::instance.Get();
  return !logs || !logs->logEnabled || Files::IsSafeSegment(target.id);
}

/// Merges each source in turn; false at the first step that fails. `merged` counts the sources
/// settled so far.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): awaited at once.
TaskOf<bool> MergeSources(const SyncList& sources, MergeRun& run, int& merged) {
  for (const SyncProfile& source : sources) {
    for (const MergeStep step : MergeStepsFor(source, run.target, detail::Lists())) {
      if (!co_await RunStep(step, source, run)) co_return false;
    }
    ++merged;
  }
  co_return true;
}

/// The target is settled only once something is merged into it; a merge that took nothing in
/// leaves it undecided.
Task MergeTask(SyncProfile target, SyncList sources) {
  Debug::Log(DLogType::ProfileSync, true, "Start Merge. Target id is {}", target.id);
  if (CheckKeep(SyncedProfiles(), target) == KeepCheck::ID_CLASH) {
    co_await MessageBoxPopup::Tell(ToLocalizedText("POPUP_SYNC_CHECK_PROFILE_ID"));
    co_return;
  }
  co_await detail::ServerList();
  const std::optional<SyncProfile> named = co_await NameTarget(target);
  if (!named) co_return;
  if (!CanHoldRecordOf(*named)) {
    Debug::LogError(DLogType::ProfileSync, "DataSync Merge : {} cannot name a folder", named->id);
    co_await MessageBoxPopup::Tell(ToLocalizedText("SYNC_MERGE_TARGET_UNUSABLE", named->name));
    co_return;
  }
  if (!co_await detail::KeepOnServer(*named)) co_return;
  MergeRun run{.target = *named,
               .record = NewMergeRecord(named->id, CommonGlobalStateData::sessionSet.AccId()),
               .logFolders = LogManager::GetProfileLogFolders().value_or(LogManager::Paths{})};
  if (LogManager::instance) {
    if (auto stored = LogManager::instance->GetProfileAppDataLoad(named->id)) run.record = *stored;
  }
  int merged = 0;
  const bool allMerged = co_await MergeSources(sources, run, merged);
  const bool stored = allMerged && co_await SaveTargetRecord(run);
  if (stored || merged > 0) Settle(detail::Lists(), run.target, eSyncedType::MERGED);
  co_await NextFrame();
}

/// Uploads each server profile's merge record; one that the server did not take stays.
Task UploadMergeRecords(std::vector<Profile> serverList) {
  LogManager* logs = LogManager::instance.Get();
  if (!logs) co_return;
  for (const Profile& profile : serverList) {
    const std::optional<MergeRecord> record = logs->GetProfileAppDataLoad(profile.profId);
    if (!record) continue;
    const auto [success, reply, error] = co_await WebRequestManager::Send(*record);
    if (!success) {
      Debug::LogError(DLogType::ProfileSync,
                      "DataSync PostProcess embed_ProfileDataMergeLocalReq : {}", error);
      ShowRestartBox(kDnsFailure);
      co_await Until([] { return false; });
    }
    if (reply.errCode != ErrCode::NONE) {
      Debug::LogError(DLogType::ProfileSync,
                      "DataSync PostProcess embed_ProfileDataMergeLocalReq : {}",
                      EnumName(reply.errCode));
      co_await MessageBoxPopup::Tell(ToLocalizedText(EnumName(reply.errCode)));
    } else {
      Debug::Log(DLogType::ProfileSync, false,
                 "DataSync PostProcess embed_ProfileDataMergeLocalReq : {}", error);
    }
    if (!KeepsMergeRecord(success, reply.errCode)) {
      LogManager::DeleteFile(logs->GetProfileAppDataFilePath(profile.profId));
    }
  }
}

Task PostProcessTask() {
  std::vector<Profile> serverList = co_await detail::ServerList();
  co_await UploadMergeRecords(serverList);
  co_await SendAllLogsAndDelete();
  if (IProfileManager* profiles = ProfileManager::Instance())
    profiles->SetProfileUpdate(serverList);
  co_await UserDataSaver::Save(std::move(serverList));
}

}  // namespace

void Merge(const SyncProfile& target, SyncList sources, OnTaskEnd onEnd) {
  detail::BehindLoadingPopup(
      [target, sources = std::move(sources)] { return MergeTask(target, sources); },
      std::move(onEnd));
}

void PostProcess(bool showLoadingPopup, OnTaskEnd onEnd) {
  detail::LogSync("Start PostProcess");
  detail::BehindLoadingPopup(
      PostProcessTask,
      detail::LoggingEnd("PostProcess",
                         [onEnd = std::move(onEnd)](TaskEnd how) {
                           if (onEnd) onEnd(how);
                           const double now = Clock::Now();
                           Debug::Log(DLogType::ProfileSync, true,
                                      "StartTime = {}, EndTime = {}, ElapsedTime = {}",
                                      SyncStartTime(), now, now - SyncStartTime());
                         }),
      showLoadingPopup);
}

}  // namespace tesslo::DataSync
