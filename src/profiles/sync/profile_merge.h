/// What merging profiles into one does to their data: the target's merge record takes in every
/// list of a source's record, play logs change owner by whole ids, and each source is handled in
/// an order in which nothing is deleted before the data it held is safe with the target.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/sync/sync_lists.h"
#include "service/messages/sync_messages.h"
#include "shell/debug.h"

namespace tesslo::DataSync {

using MergeRecord = embed_ProfileDataMergeLocalReq;

/// Appends every entry of `from`, duplicates included. False, with a warning in the sync's log,
/// when there was nothing to append.
template <class Entry>
bool MergeList(const std::vector<Entry>& from, std::vector<Entry>& to) {
  if (from.empty()) {
    Debug::LogWarning(DLogType::ProfileSync, false,
                      "DataSync::MergeList - fromDatas is null or empty.");
    return false;
  }
  to.insert(to.end(), from.begin(), from.end());
  return true;
}

/// A record for a target that has none, of the signed-in account. It holds no session: the log
/// manager stores none and gives a record it reads the account's present one.
MergeRecord NewMergeRecord(const std::string& targetId, const std::string& accId);
/// Folds every list of `source` into `target`; the clips' star goes with the later of the two
/// times, and on equal times the target keeps its own.
void FoldMergeRecord(MergeRecord& target, const MergeRecord& source);
/// An upload that the server did not accept leaves the record for the next sync.
bool KeepsMergeRecord(bool transferred, ErrCode errCode);

/// `text` with each whole occurrence of `from` replaced: one that no other id character (letter,
/// digit, '-' or '_') touches, so that "p1" leaves "p10" alone.
std::string ReplaceWholeId(std::string_view text, std::string_view from, std::string_view to);
/// The log folder of `profileId` among `folders`: the one whose last segment is the id itself.
std::optional<std::string> FindLogFolder(const std::vector<std::string>& folders,
                                         std::string_view profileId);
/// Where a log file of the source's folder goes in the target's folder.
std::string MergedLogPath(std::string_view logPath, std::string_view sourceId,
                          std::string_view targetId);

/// One step of merging a source into the target. A source's steps run in the order that
/// `MergeStepsFor` gives and stop at the first that fails; the source then stays undecided, and
/// its data where it was: its record and log files leave it only once the target's record is
/// stored and, for a server source, the server has merged it.
enum class MergeStep {
  /// Fold the source's merge record into the target's.
  FOLD_RECORD,
  /// Store the target's record, before the source's is deleted.
  SAVE_TARGET_RECORD,
  /// Copy each log file into the target's folder, with the ids replaced; an old file is deleted
  /// only once its copy is written.
  MOVE_LOGS,
  /// Delete the source's merge record and its log folder.
  DELETE_SOURCE_DATA,
  /// Upload the source's play log files, deleting each once the server has all its lines.
  UPLOAD_LOGS,
  /// Ask the server to fold the source's data into the target.
  SEND_MERGE,
  /// Ask the server to delete the source's id: a server source once its merge succeeded, or the
  /// server copy of a device source that the parent deleted before.
  SEND_DELETE,
  /// Move the source to the settled list as `MERGE_DELETED`.
  SETTLE,
};
/// `lists` as they stand once the target is kept. While another copy of the source's id is
/// undecided or survives, the id's logs and merge record stay with it, and a server source whose id
/// is kept or merged is not deleted on the server. A device source whose server copy's deletion
/// waits for it sends that deletion first.
std::vector<MergeStep> MergeStepsFor(const SyncProfile& source, const SyncProfile& target,
                                     const SyncLists& lists);

}  // namespace tesslo::DataSync
