/// What the sync screen offers the parent, as plain state: which buttons can be pressed, which
/// profiles a touched merge target brings along, what a merge takes in, and which outcomes the
/// results list.
#pragma once

#include <string_view>

#include "profiles/sync/sync_lists.h"

namespace tesslo::DataSync {

/// Names at most this many edits apart are offered together.
inline constexpr int kMaxSimilarityDistance = 2;

struct SyncButtons {
  bool keep = false;
  bool remove = false;
  bool merge = false;
  bool operator==(const SyncButtons&) const = default;
};
/// With a target chosen only merge can be pressed, once another row is selected beside it;
/// without one, keep and delete need a selection.
SyncButtons ButtonsFor(bool hasTarget, int selectedCount);

/// The profiles that touching `target` selects with it, in list order: those of its id and those
/// whose name is near its name, the target itself left out.
SyncList MergeCandidates(const SyncList& profilesToSync, const SyncProfile& target);
/// The sources of a merge from the selected rows: each once, without the target, marked
/// `MERGE_DELETED`.
SyncList MergeSources(const SyncList& selected, const SyncProfile& target);

/// The settled profiles that the results list, in order: every one but a merge's sources.
SyncList ResultProfiles(const SyncList& syncedProfiles);
/// The text key of an outcome in the results; empty for one that is not listed.
std::string_view ResultTitleKey(eSyncedType outcome);

}  // namespace tesslo::DataSync
