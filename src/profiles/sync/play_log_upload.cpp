// The play logs of the kids' folders, uploaded in chunks to the data-collection address.

#include <climits>

#include "content/masterdata/tables/app_tables.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/sync/batches.h"
#include "profiles/sync/data_sync.h"
#include "profiles/sync/profile_merge.h"
#include "service/messages/sync_messages.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo::DataSync {
namespace {

constexpr const char* kLimitKey = "data_collection_limit";
constexpr std::string_view kClosedLog = ".log";

// INT_MIN marks a limit that has not been read yet; `LimitNumberOfLogs` fills it on the first call
// and later calls reuse it.
int limitNumberOfLogs = INT_MIN;

using Answer = Completion<bool, DataCollectionAllTogetherV2Ack, std::string>;

/// Sends one chunk until the server takes it. The parent may give up, which restarts the app: the
/// file stays and goes again whole at the next sync.
Task SendChunk(std::vector<std::string> lines) {
  while (true) {
    // Each attempt gets a completion of its own, and `lines` is not moved into the request, so
    // that a retry can send the same chunk again.
    const Answer answered;
    WebRequestManager::SendDataCollection(
        detail::WithSession(DataCollectionAllTogetherV2Req{.dataCollectionPackets = lines}),
        answered);
    const auto [success, reply, message] = co_await answered;
    if (success) {
      Debug::Log(DLogType::ProfileSync, false,
                 "DataCollectionAllTogetherV2Req errCode : {}, response : {}",
                 EnumName(reply.errCode), message);
      // An answer that arrives with an error code is treated like a failed request: both fall
      // through to the question below.
      if (reply.errCode == ErrCode::NONE) co_return;
    } else {
      Debug::LogError(DLogType::ProfileSync,
                      "DataCollectionAllTogetherV2Req Failed, errCode : {}, response : {}", "",
                      message);
    }
    if (!co_await MessageBoxPopup::Ask(ToLocalizedText("DNS_FAILURE_RECONNECT"))) {
      AppManager::Restart();
      // The condition never turns true, so the coroutine stays parked here after asking for the
      // restart. Without it the loop would go round and send the chunk again.
      co_await Until([] { return false; });
    }
  }
}

// The path is taken by value because the coroutine is suspended while it still needs it.
Task SendFile(std::string path) {
  LogManager* logs = LogManager::instance.Get();
  const std::optional<LogManager::Lines> lines = logs ? logs->ReadLogFile(path) : std::nullopt;
  if (!lines || lines->empty()) co_return;
  co_await NextFrame();
  // Chunks go one after another: the next is sent only once `SendChunk` has returned, which means
  // the server accepted the one before.
  for (const std::vector<std::string>& chunk : Batches<std::string>(*lines, LimitNumberOfLogs())) {
    co_await SendChunk(chunk);
  }
  // Reached only after the last chunk was accepted, so a file whose upload was given up is still
  // on disk.
  LogManager::DeleteFile(path);
}

std::string LastSegment(const std::string& folderPath) {
  const size_t slash = folderPath.find_last_of('/');
  return slash == std::string::npos ? folderPath : folderPath.substr(slash + 1);
}

}  // namespace

// The limit comes from the constant table; when the row is absent, `BatchSizeFrom` gets nullopt
// and decides the size.
int LimitNumberOfLogs() {
  if (limitNumberOfLogs == INT_MIN) {
    const MasterInfoConstantValue* row = MasterTableConstantValue::GetInfo(kLimitKey);
    limitNumberOfLogs =
        BatchSizeFrom(row ? std::optional<std::string_view>(row->ConstantText) : std::nullopt);
  }
  return limitNumberOfLogs;
}

Task SendLogsAndDelete(std::string folderPath) {
  const auto files = LogManager::GetProfileLogFiles(folderPath);
  if (!files) co_return;
  for (const std::string& path : *files) {
    // Other files in the folder are passed over and are not uploaded here.
    if (path.find(kClosedLog) != std::string::npos) co_await SendFile(path);
  }
}

// Handles one profile: its logs are uploaded first, then its app data files are deleted and last
// its folder. A profile without a log folder ends this early, with nothing sent.
Task SendLogsAndDeleteFiles(std::string profileId) {
  const auto folders = LogManager::GetProfileLogFolders();
  if (!folders) co_return;
  const std::optional<std::string> folder = FindLogFolder(*folders, profileId);
  if (!folder) co_return;
  Debug::Log(DLogType::ProfileSync, false, "Start SendLogsAndDeleteFiles : id - {}", profileId);
  co_await SendLogsAndDelete(*folder);
  for (const std::string& record : LogManager::GetProfileAppDataFile(*folder)) {
    LogManager::DeleteFile(record);
  }
  // `DeleteFolder` is given the last segment alone, so "logs/p1" is passed as "p1".
  if (LogManager::instance) LogManager::instance->DeleteFolder(LastSegment(*folder));
  co_await NextFrame();
  Debug::Log(DLogType::ProfileSync, false, "Finished SendLogsAndDeleteFiles : id - {}", profileId);
}

// Goes through the folders one at a time, deleting each after its upload and yielding a frame
// before the next.
Task SendAllLogsAndDelete() {
  const auto folders = LogManager::GetProfileLogFolders();
  if (!folders) co_return;
  for (const std::string& folder : *folders) {
    co_await SendLogsAndDelete(folder);
    if (LogManager::instance) LogManager::instance->DeleteFolder(LastSegment(folder));
    co_await NextFrame();
  }
  co_await NextFrame();
}

}  // namespace tesslo::DataSync
