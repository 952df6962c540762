/*
 * Works out what a merge does to a source's record, log paths and server copy, without carrying
 * out the steps itself. `MergeStepsFor` picks the ordered steps from where the source lives and
 * whether another copy of its id is still around. The record functions combine the two profiles'
 * lists, and the path functions find a profile's log folder and name the file's new place. The
 * functions keep no state between calls.
 */
#include "profiles/sync/profile_merge.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tesslo::DataSync {
namespace {

// The cast matters because `std::isalnum` is undefined for negative values, which a plain `char`
// can hold for bytes above 127.
bool IsIdCharacter(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return std::isalnum(byte) || character == '-' || character == '_';
}

/// Every lesson list of a record, so that none can be forgotten in a fold.
template <class Record, class Visit>
void ForEachLessonList(Record& target, const MergeRecord& source, Visit visit) {
  visit(source.chimsy2Lessons, target.chimsy2Lessons);
  visit(source.tesslo1Lessons, target.tesslo1Lessons);
  visit(source.tesslo2Lessons, target.tesslo2Lessons);
  visit(source.tesslo3Lessons, target.tesslo3Lessons);
  visit(source.tesslo4Lessons, target.tesslo4Lessons);
  visit(source.tesslo5Lessons, target.tesslo5Lessons);
  visit(source.tesslo6Lessons, target.tesslo6Lessons);
  visit(source.tesslo7Lessons, target.tesslo7Lessons);
  visit(source.tesslo8Lessons, target.tesslo8Lessons);
  visit(source.tesslo9Lessons, target.tesslo9Lessons);
  visit(source.tesslo10Lessons, target.tesslo10Lessons);
}

}  // namespace

MergeRecord NewMergeRecord(const std::string& targetId, const std::string& accId) {
  return MergeRecord{.logAccId = accId, .profId = targetId};
}

// Lists are appended without a check for repeats, so folding the same source twice would double
// its entries.
void FoldMergeRecord(MergeRecord& target, const MergeRecord& source) {
  MergeList(source.chimsyLessons, target.chimsyLessons);
  MergeList(source.songsFavs, target.songsFavs);
  MergeList(source.booksFavs, target.booksFavs);
  MergeList(source.blinkets, target.blinkets);
  // The lambda is generic so that one visitor serves lists whatever their entry type; a lesson
  // list added to the record must also be added to `ForEachLessonList`.
  ForEachLessonList(target, source, [](const auto& from, auto& to) { MergeList(from, to); });
  if (target.dateTmBlinketStar < source.dateTmBlinketStar) {
    target.dateTmBlinketStar = source.dateTmBlinketStar;
    target.iBlinketStar = source.iBlinketStar;
  }
}

// The error code counts only when the transfer itself succeeded; otherwise the record is kept
// whatever the code says.
bool KeepsMergeRecord(bool transferred, ErrCode errCode) {
  return !transferred || errCode != ErrCode::NONE;
}

// Copies the text between matches and puts `to` in place of each whole id. With "p1" to "k9",
// "p1_p1.p1" becomes "p1_p1.k9": the '_' touches the first two, while '.' and the end of the text
// leave the third whole.
std::string ReplaceWholeId(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string replaced;
  size_t position = 0;
  for (size_t found = text.find(from); found != std::string_view::npos;
       found = text.find(from, found + 1)) {
    // The search moves on by one character, so it can find a match that starts inside one already
    // replaced; `position` marks the end of that one.
    if (found < position) continue;
    const size_t end = found + from.size();
    const bool whole = (found == 0 || !IsIdCharacter(text[found - 1])) &&
                       (end == text.size() || !IsIdCharacter(text[end]));
    if (!whole) continue;
    replaced.append(text.substr(position, found - position)).append(to);
    position = end;
  }
  return replaced.append(text.substr(position));
}

std::optional<std::string> FindLogFolder(const std::vector<std::string>& folders,
                                         std::string_view profileId) {
  const auto found = std::find_if(folders.begin(), folders.end(), [&](const std::string& folder) {
    std::filesystem::path path(folder);
    // A path that ends in a slash has an empty filename, so "logs/p1/" is cut to "logs/p1" before
    // its last segment is compared.
    if (!path.has_filename()) path = path.parent_path();
    return path.filename() == profileId;
  });
  if (found == folders.end()) return std::nullopt;
  return *found;
}

std::string MergedLogPath(std::string_view logPath, std::string_view sourceId,
                          std::string_view targetId) {
  const std::filesystem::path path(logPath);
  // Going up twice drops the file and the source's folder: "logs/p1/p1.3.log" with "p1" to "k9"
  // becomes "logs/k9/k9.3.log".
  const std::filesystem::path folder = path.parent_path().parent_path() / targetId;
  return (folder / ReplaceWholeId(path.filename().string(), sourceId, targetId)).string();
}

std::vector<MergeStep> MergeStepsFor(const SyncProfile& source, const SyncProfile& target,
                                     const SyncLists& lists) {
  using enum MergeStep;
  // With equal ids the data already belongs to the target, so nothing is folded, moved or deleted.
  if (source.id == target.id) return {SETTLE};
  if (OtherCopySurvives(lists, source)) {
    if (source.isLocal) return {SETTLE};
    // A settled survivor still uses this id on the server, so no delete is sent. Past this line
    // the other copy is merely undecided, and the server's entry can go after its merge.
    if (SurvivingWithId(lists.syncedProfiles, source.id)) return {SEND_MERGE, SETTLE};
    return {SEND_MERGE, SEND_DELETE, SETTLE};
  }
  if (source.isLocal) {
    // The server copy that the parent deleted first goes before the device data moves, so that a
    // failure leaves this copy as it was.
    std::vector<MergeStep> steps;
    if (DeleteIsWaiting(lists, source.id)) steps.push_back(SEND_DELETE);
    steps.insert(steps.end(),
                 {FOLD_RECORD, SAVE_TARGET_RECORD, MOVE_LOGS, DELETE_SOURCE_DATA, SETTLE});
    return steps;
  }
  // Its logs reach the server under its own id first, so that the server's merge takes them
  // along; its record moves only once the server has merged.
  return {UPLOAD_LOGS,        SEND_MERGE,  FOLD_RECORD, SAVE_TARGET_RECORD,
          DELETE_SOURCE_DATA, SEND_DELETE, SETTLE};
}

}  // namespace tesslo::DataSync
