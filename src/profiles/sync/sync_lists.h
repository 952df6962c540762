/// The working state of a profile sync and the rules that move profiles through it: matching the
/// device's and the server's lists, grouping near names, and what keep, delete and the deletion
/// journal may do. Every rule is a plain function; the steps that talk to the server apply them.
///
/// Nothing may be lost before its replacement is safe: a copy that a decision settles is never
/// deleted while another copy of its id is undecided or survives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "profiles/sync/sync_profile.h"

namespace tesslo::DataSync {

using SyncList = std::vector<SyncProfile>;

struct SyncLists {
  /// Settled: the same on both sides at the start, or decided by the parent.
  SyncList syncedProfiles;
  /// Still to decide.
  SyncList profilesToSync;
  /// The device's profiles as the last comparison read them.
  SyncList localSyncProfiles;
};

/// The device's profiles without an equal server profile, then the server's without an equal device
/// profile, each in its own order and without repeats.
SyncList FindProfilesToSync(const SyncList& local, const SyncList& server);
/// The device's profiles that the server holds as they stand, marked `UPDATED`; none when either
/// side is empty.
SyncList SetSameProfilesToUpdated(const SyncList& local, const SyncList& server);
/// The lists at the start of a sync.
SyncLists Compare(SyncList local, const SyncList& server);

/// Likely duplicates side by side: in name order, each profile followed by the profiles not placed
/// yet that share its id or whose name is at most `maxDistance` edits from its name. Names are
/// ordered as a dictionary of `language` would list them, and the order among equal names stays.
SyncList SortProfilesByDistance(SyncList profiles, int maxDistance,
                                const std::string& language = {});

/// A settled copy with this id or name that survives the sync, if any.
const SyncProfile* SurvivingWithId(const SyncList& synced, const std::string& id);
const SyncProfile* SurvivingWithName(const SyncList& synced, const std::string& name);

/// What keeping (or merging into) a profile must deal with first.
enum class KeepCheck {
  /// Its id is settled already: the run ends here.
  ID_CLASH,
  /// A settled profile has its name: it must be renamed.
  NAME_CLASH,
  FREE,
};
KeepCheck CheckKeep(const SyncList& synced, const SyncProfile& profile);

/// The server request that keeping a profile takes, given the server's list.
enum class KeepRequest { NONE, CREATE, EDIT };
KeepRequest KeepRequestFor(const SyncProfile& profile, const std::vector<Profile>& serverList);

/// The last-profile guard: deleting `selection` must leave at least one profile, counting only the
/// settled profiles that survive and the undecided ones outside the selection.
bool CanDelete(const SyncLists& lists, const SyncList& selection);
/// Whether deleting this copy asks the server to delete it: only a server copy whose id is not
/// kept or merged.
bool DeleteSendsRequest(const SyncList& synced, const SyncProfile& profile);
/// Whether deleting this server copy must wait: the device copy of its id is still undecided.
/// Keeping that copy later writes over the server copy, which keeps the server's progress of it.
bool DeleteWaitsForDeviceCopy(const SyncLists& lists, const SyncProfile& profile);
/// Whether the server copy of `id` is deleted but its deletion not sent yet: it is settled as
/// `DELETED` while the device copy is still undecided. Settling the device copy ends the wait.
bool DeleteIsWaiting(const SyncLists& lists, const std::string& id);
/// Whether a copy of `profile`'s id other than `profile` itself is undecided or survives. While one
/// does, the id's log folder and its merge record stay: they belong to that copy too.
bool OtherCopySurvives(const SyncLists& lists, const SyncProfile& profile);

/// Moves `profile` from the undecided to the settled list once its step succeeded. The outcome is
/// set unless one is set already (a merge target stays `MERGED`). A deleted device copy also leaves
/// `localSyncProfiles`.
void Settle(SyncLists& lists, const SyncProfile& profile, eSyncedType outcome);
/// Renames an undecided profile and moves it to the end of the undecided list.
SyncProfile Rename(SyncLists& lists, const SyncProfile& profile, const std::string& newName);

/// The server copy goes when it was neither made nor changed after the deletion, Unix milliseconds.
bool JournalDeletes(const Profile& serverCopy, int64_t deletedAt);
/// The ids whose server copy the journal replay deletes, in journal order. Each entry is the
/// deleted profile, stamped with the time of its deletion.
std::vector<std::string> JournalDeletions(const std::vector<ProfileInfo>& journal,
                                          const std::vector<Profile>& serverList);

}  // namespace tesslo::DataSync
