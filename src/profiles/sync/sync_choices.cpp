/*
 * Turns the parent's selection into what the sync screen can do next. A touched target brings in
 * its likely duplicates, the selection decides the buttons and is reduced to merge sources, and
 * settled profiles are filtered for the results. The functions work from their arguments alone and
 * return new values.
 */
#include "profiles/sync/sync_choices.h"

#include <algorithm>

#include "profiles/sync/levenshtein_distance.h"

namespace tesslo::DataSync {

SyncButtons ButtonsFor(bool hasTarget, int selectedCount) {
  // The target counts as selected too, so one selected row is not enough: a count of 2 enables
  // merge, 1 does not.
  if (hasTarget) return {.merge = selectedCount > 1};
  const bool any = selectedCount > 0;
  return {.keep = any, .remove = any};
}

SyncList MergeCandidates(const SyncList& profilesToSync, const SyncProfile& target) {
  const LevenshteinDistance distance;
  SyncList candidates;
  for (const SyncProfile& profile : profilesToSync) {
    if (profile == target) continue;
    // A shared id is enough by itself, however different the names are.
    if (profile.id == target.id ||
        distance.LD(target.name, profile.name) <= kMaxSimilarityDistance) {
      candidates.push_back(profile);
    }
  }
  return candidates;
}

SyncList MergeSources(const SyncList& selected, const SyncProfile& target) {
  SyncList sources;
  for (const SyncProfile& profile : selected) {
    if (profile == target) continue;
    if (std::find(sources.begin(), sources.end(), profile) != sources.end()) continue;
    sources.emplace_back(profile, eSyncedType::MERGE_DELETED);
  }
  return sources;
}

// A profile is listed exactly when its outcome has a title, so giving an outcome a key in
// `ResultTitleKey` also makes it appear here.
SyncList ResultProfiles(const SyncList& syncedProfiles) {
  SyncList results;
  std::copy_if(
      syncedProfiles.begin(), syncedProfiles.end(), std::back_inserter(results),
      [](const SyncProfile& profile) { return !ResultTitleKey(profile.syncedType).empty(); });
  return results;
}

std::string_view ResultTitleKey(eSyncedType outcome) {
  switch (outcome) {
    case eSyncedType::MERGED: return "SYNC_SUCCESSED_MERGE_TITLE";
    case eSyncedType::KEPT: return "SYNC_SUCCESSED_KEEP_TITLE";
    case eSyncedType::DELETED: return "SYNC_SUCCESSED_DELETE_TITLE";
    case eSyncedType::UPDATED: return "SYNC_SUCCESSED_UPDATE_TITLE";
    // The outcomes without a title are spelled out instead of using a default, so that compilers
    // can warn about an unhandled new one.
    case eSyncedType::NONE:
    case eSyncedType::MERGE_DELETED: break;
  }
  return {};
}

}  // namespace tesslo::DataSync
