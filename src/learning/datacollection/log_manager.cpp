/*
 * Passes learning records to the sender and manages the files in each profile's folder under the
 * log root: play logs and a merge file. A play log is begun under an open extension and renamed to
 * the closed one when it ends or, failing that, when its folder is next listed. OrNothing turns a
 * failure of the file work it wraps into a logged line and an empty result. `logEnabled` stops
 * records, new logs, and reads and writes of contents, while closing, listing and deleting go on
 * without it.
 */
#include "learning/datacollection/log_manager.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/editions.h"
#include "service/message_text.h"
#include "service/messages/learning_event_messages.h"
#include "service/messages/sync_messages.h"
#include "shell/common_device_state.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

constexpr char kProductName[] = "Tesslo";
// The listing tells logs apart by which of these two extensions occurs in the name, so neither may
// contain the other.
constexpr char kOpenLog[] = ".recordData";
constexpr char kClosedLog[] = ".log";
constexpr char kMergeData[] = ".mergedata";
constexpr float kLeastFreePercent = 1;

/// Gives what `work` gives or, when a file fails it, logs that and gives the empty value.
template <class Work>
auto OrNothing(Work work) -> decltype(work()) {
  // The empty value is false for a bool, no elements for a list and nullopt for an optional; work
  // that returns nothing fits as well. Only std::runtime_error and its descendants are caught.
  try {
    return work();
  } catch (const std::runtime_error& error) {
    Debug::LogError("play data: {}", error.what());
    return decltype(work())();
  }
}

bool IsStorageLow() { return CommonDeviceState::GetUseSpace() < kLeastFreePercent; }

std::string LogRoot() {
  return fmt::format("{}/{}/Log/", Storage::PersistentFolder(),
                     CommonGlobalStateData::AppDataRootFolder());
}

/// Throws for an id that is no plain name.
std::string LogFolder(std::string_view profileId) { return Files::Child(LogRoot(), profileId); }

std::string MergeFile(std::string_view profileId) {
  return LogFolder(profileId) + "/AppData" + kMergeData;
}

/// The sync makes such paths by putting a profile id from outside into another path.
void RequireInProfileFolder(const std::string& path) {
  // The root ends in a slash, so a sibling folder whose name merely begins alike does not match.
  // Below it, "12/a.log" has the two segments wanted, while "a.log" has one and "12/b/a.log"
  // three, and both throw.
  const std::string root = LogRoot();
  if (path.starts_with(root)) {
    const std::vector<std::string> segments = Split(path.substr(root.size()), '/');
    if (segments.size() == 2 && std::ranges::all_of(segments, Files::IsSafeSegment)) return;
  }
  throw FileError("a log must lie in a profile's folder");
}

// Callers that go on using the file need the returned path, as a number may have been added to the
// wanted one.
std::string MoveToFreeName(const std::string& from, const std::string& wanted) {
  const std::string to = LogManager::DuplicateFileNameCheck(wanted);
  Files::Move(from, to);
  return to;
}

// Copies the field out, because the record is a temporary in the getters below. Nullopt means
// there was no record; a record whose list is empty gives an empty list.
template <class Value>
std::optional<Value> FieldOf(const std::optional<LogManager::MergeRecord>& record,
                             Value LogManager::MergeRecord::* field) {
  return record ? std::optional((*record).*field) : std::nullopt;
}

}  // namespace

void LogManager::OnCreate() {
  instance = this;
  // A kid's log must not go on under another kid.
  PM_Sriranka_Embed::CurrentProfileSaved().Add(this, &LogManager::FileClose);
}

template <class Record>
bool LogManager::LogRecord(const Record& logData) const {
  // True means only that the event is in the sender's queue in memory; writing and posting it come
  // later.
  if (!logEnabled || !DataCollectionSender::instance) return false;
  DataCollectionSender::instance->SendEvent(ToJson(logData));
  return true;
}

// The template's body is in this file, so a further record type needs its own line here, or calls
// with it from elsewhere will not link.
template bool LogManager::LogRecord(const DataCollectionBooksLogPlayingReq&) const;
template bool LogManager::LogRecord(const DataCollectionChimsyExerciseReq&) const;
template bool LogManager::LogRecord(const DataCollectionChimsyLessonReq&) const;
template bool LogManager::LogRecord(const DataCollectionCommonExerciseReq&) const;

void LogManager::CreateLogFile(const std::string& profileId) {
  // Returning before FileClose leaves a log that is already open as it is.
  if (!logEnabled || IsStorageLow()) return;
  FileClose();
  const std::string time =
      FormatTime(Clock::UnixMilliseconds(), "%Y_%m_%dT%H_%M_%S", TimeZone::Utc);
  // A failure leaves the name empty, and IsFileStream then says that no log is open.
  logFilename_ = OrNothing([&] {
    const std::string base = fmt::format("{}/{}_{}", LogFolder(profileId), time, kProductName);
    Files::Append(base + kOpenLog, "");
    return base;
  });
}

void LogManager::FileClose() {
  // The name is cleared first, so a second call does nothing, even after a failed move. A file
  // left under its open extension is renamed by GetProfileLogFiles.
  const std::string base = std::exchange(logFilename_, {});
  // GetProfileLogFiles may have renamed the file in the meantime; there is nothing left to end
  // then.
  if (base.empty() || !Files::IsFile(base + kOpenLog)) return;
  OrNothing([&] { MoveToFreeName(base + kOpenLog, base + kClosedLog); });
}

bool LogManager::WriteLogFile(const Lines& logs, const std::string& logFilePathForProfile) {
  if (!logEnabled || IsStorageLow()) return false;
  FileClose();
  return OrNothing([&] {
    // Checked before the free name is sought, which only adds to the end of the last segment and
    // so cannot leave the folder.
    RequireInProfileFolder(logFilePathForProfile);
    const std::string text = logs.empty() ? "" : Join(logs, "\n") + '\n';
    Files::Replace(DuplicateFileNameCheck(logFilePathForProfile), text);
    return true;
  });
}

std::optional<LogManager::Lines> LogManager::ReadLogFile(const std::string& logFilePath) const {
  if (!logEnabled) return std::nullopt;
  // A read that throws gives an empty optional, so it ends in the same answer as a read that finds
  // nothing.
  const std::optional<std::string> text = OrNothing([&] { return Files::Read(logFilePath); });
  if (!text) return std::nullopt;
  Lines lines = Split(ReplaceAll(*text, "\r\n", "\n"), '\n');
  // Drops the piece after the last line end: "a\nb\n" splits into "a", "b" and "". It relies on
  // Split giving at least one piece, even for an empty text.
  if (lines.back().empty()) lines.pop_back();
  if (Debug::IsEnabled()) {
    for (const std::string& line : lines) Debug::Log("ReadLine : {}", MessageText::ForLog(line));
  }
  return lines;
}

std::string LogManager::DuplicateFileNameCheck(const std::string& originFileName) {
  std::string name = originFileName;
  for (int number = 1; Files::IsFile(name); ++number) {
    // Built from the original name each time, so after "a.log_1" comes "a.log_2" and not
    // "a.log_1_2". The name is not reserved, so use it at once.
    name = fmt::format("{}_{}", originFileName, number);
  }
  return name;
}

void LogManager::DeleteFile(const std::string& path) {
  if (Files::IsFile(path)) OrNothing([&] { Files::Remove(path); });
}

void LogManager::DeleteFolder(const std::string& profileId) {
  FileClose();
  OrNothing([&] {
    const std::string folder = LogFolder(profileId);
    // Logs and merge file have to be deleted beforehand. Any file left, even the log just ended
    // above, keeps the folder.
    if (Files::ListFiles(folder).empty() && Files::ListFolders(folder).empty()) {
      Files::RemoveFolder(folder);
    }
  });
}

std::optional<LogManager::Paths> LogManager::GetProfileLogFolders() {
  const std::string root = LogRoot();
  if (!Files::IsFolder(root)) {
    Debug::LogWarning("there is no log folder {}", root);
    return std::nullopt;
  }
  // A listing that fails gives an empty list; nullopt is kept for a root that is not there.
  Paths folders = OrNothing([&] { return Files::ListFolders(root); });
  for (std::string& folder : folders) folder.insert(0, root);
  return folders;
}

std::optional<LogManager::Paths> LogManager::GetProfileLogFiles(const std::string& logFolderPath) {
  if (!Files::IsFolder(logFolderPath)) return std::nullopt;
  Paths logs;
  for (const std::string& name : OrNothing([&] { return Files::ListFiles(logFolderPath); })) {
    // Guarded file by file: one that cannot be renamed is logged and left out, and the others are
    // still listed.
    OrNothing([&] {
      // Looks inside the name and not just at its end, since a number may follow the extension, as
      // in "a.log_1".
      if (Contains(name, kOpenLog)) {
        const std::string closed = ReplaceAll(name, kOpenLog, kClosedLog);
        logs.push_back(
            MoveToFreeName(Files::Child(logFolderPath, name), Files::Child(logFolderPath, closed)));
      } else if (Contains(name, kClosedLog)) {
        logs.push_back(Files::Child(logFolderPath, name));
      }
    });
  }
  return logs;
}

LogManager::Paths LogManager::GetProfileAppDataFile(const std::string& logFolderPath) {
  // One guard holds the whole listing, so a failure at any file gives an empty list, not a partial
  // one.
  return OrNothing([&] {
    Paths files;
    for (const std::string& name : Files::ListFiles(logFolderPath)) {
      if (Contains(name, kMergeData)) files.push_back(Files::Child(logFolderPath, name));
    }
    return files;
  });
}

std::optional<LogManager::MergeRecord> LogManager::GetProfileAppDataLoad(
    const std::string& profileId) const {
  if (!logEnabled) return std::nullopt;
  const std::string path = MergeFile(profileId);
  std::optional<MergeRecord> record;
  try {
    record = LoadObject<MergeRecord>(path);
  } catch (const std::runtime_error& error) {
    // Kept for support, out of the way of every later read and of the next record's save.
    Debug::LogError("play data: {}, set aside", error.what());
    OrNothing([&] { Files::SetAside(path); });
  }
  const SessionSet& signedIn = CommonGlobalStateData::sessionSet;
  // The session is filled in only for the account that the record names. A record of another
  // account keeps an empty session, so it never travels with the wrong one.
  if (record && record->session.empty() && record->logAccId == signedIn.AccId()) {
    record->session = signedIn.Session();
  }
  return record;
}

std::string LogManager::GetProfileAppDataFilePath(const std::string& profileId) const {
  // Loads the whole record just to learn whether it can be read, so a damaged file is set aside
  // here too.
  return GetProfileAppDataLoad(profileId) ? MergeFile(profileId) : "";
}

bool LogManager::ProfileAppDataSave(const std::string& profileId, MergeRecord packet) const {
  if (!logEnabled) return false;
  // `packet` is a copy, so the caller's record keeps its session.
  packet.session.clear();
  return OrNothing([&] {
    SaveObject(MergeFile(profileId), packet);
    return true;
  });
}

bool LogManager::SaveAppData(const std::string& profileId, MergeRecord packet) const {
  return ProfileAppDataSave(profileId, std::move(packet));
}

std::optional<std::vector<FavsDataForEmbed>> LogManager::mergeDataBooksFavs(
    const std::string& id) const {
  // Each of these getters reads the file anew; a caller that wants several fields is better off
  // loading the record once.
  return FieldOf(GetProfileAppDataLoad(id), &MergeRecord::booksFavs);
}

std::optional<std::vector<FavsDataForEmbed>> LogManager::mergeDataSongsFavs(
    const std::string& id) const {
  return FieldOf(GetProfileAppDataLoad(id), &MergeRecord::songsFavs);
}

std::optional<std::vector<ChimsyDataForEmbed>> LogManager::mergeDataChimsyLessons(
    const std::string& id) const {
  return FieldOf(GetProfileAppDataLoad(id), &MergeRecord::chimsyLessons);
}

std::optional<std::vector<int>> LogManager::mergeDataBlinkets(const std::string& id) const {
  return FieldOf(GetProfileAppDataLoad(id), &MergeRecord::blinkets);
}

int LogManager::mergeDataBlinketsStar(const std::string& id) const {
  // Told apart here because the load gives nullopt both while logging is off and when there is no
  // record.
  if (!logEnabled) return -1;
  return FieldOf(GetProfileAppDataLoad(id), &MergeRecord::iBlinketStar).value_or(0);
}

}  // namespace tesslo
