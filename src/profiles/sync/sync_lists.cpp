/*
 * Sorts profiles from the device and the server into those still to be decided and those settled,
 * and answers what may happen to each. `Compare` builds the lists; `Settle` and `Rename` then
 * change them as the parent decides. The checks for keeping, deleting and merging read the same
 * lists, so their answers depend on what has been settled so far. Journal deletions are worked out
 * separately, from the server's list.
 */
#include "profiles/sync/sync_lists.h"

#include <algorithm>
#include <numeric>

#include "engine/text/unicode.h"
#include "profiles/sync/levenshtein_distance.h"

namespace tesslo::DataSync {
namespace {

bool Holds(const SyncList& list, const SyncProfile& profile) {
  return std::find(list.begin(), list.end(), profile) != list.end();
}

// Removes one equal entry at most, and does nothing when there is none.
void RemoveFirst(SyncList& list, const SyncProfile& profile) {
  const auto found = std::find(list.begin(), list.end(), profile);
  if (found != list.end()) list.erase(found);
}

/// The entries of `from` that `other` holds (or lacks), without repeats.
SyncList Select(const SyncList& from, const SyncList& other, bool held) {
  SyncList selected;
  for (const SyncProfile& profile : from) {
    // For `from` as A, A, B and `other` as B, asking for those not held gives A once; asking for
    // those held gives B.
    if (Holds(other, profile) == held && !Holds(selected, profile)) selected.push_back(profile);
  }
  return selected;
}

// The pointer leads into `synced`, so it is good only until that list is changed; null means no
// match.
template <class Matches>
const SyncProfile* FirstSurviving(const SyncList& synced, Matches matches) {
  const auto found = std::find_if(synced.begin(), synced.end(), [&](const SyncProfile& profile) {
    return profile.Survives() && matches(profile);
  });
  return found == synced.end() ? nullptr : &*found;
}

/// Equal names keep their order. A sort by name and then place stands in for a stable sort, which
/// this standard library builds on a deprecated buffer.
SyncList InNameOrder(SyncList profiles, const std::string& language) {
  // Positions are sorted in place of the profiles, because the original position is what breaks a
  // tie between equal names.
  std::vector<size_t> order(profiles.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int compared = Unicode::Compare(profiles[a].name, profiles[b].name, language);
    return compared != 0 ? compared < 0 : a < b;
  });
  SyncList sorted;
  sorted.reserve(profiles.size());
  // Moving out is fine because each index occurs once in `order`.
  for (const size_t index : order) sorted.push_back(std::move(profiles[index]));
  return sorted;
}

}  // namespace

// Profiles that only one side has, device ones first and then the server's, each group in its own
// order.
SyncList FindProfilesToSync(const SyncList& local, const SyncList& server) {
  SyncList toSync = Select(local, server, false);
  for (const SyncProfile& profile : Select(server, local, false)) {
    if (!Holds(toSync, profile)) toSync.push_back(profile);
  }
  return toSync;
}

// The results are the device's entries, marked as updated; the server's matching entries serve
// only for the comparison.
SyncList SetSameProfilesToUpdated(const SyncList& local, const SyncList& server) {
  if (local.empty() || server.empty()) return {};
  SyncList same = Select(local, server, true);
  for (SyncProfile& profile : same) profile.syncedType = eSyncedType::UPDATED;
  return same;
}

SyncLists Compare(SyncList local, const SyncList& server) {
  SyncLists lists;
  lists.profilesToSync = FindProfilesToSync(local, server);
  lists.syncedProfiles = SetSameProfilesToUpdated(local, server);
  // `local` is moved last because both calls above still read it.
  lists.localSyncProfiles = std::move(local);
  return lists;
}

// Starts from name order, then lets each profile pull those near it up behind it. With a distance
// of 2, Ada, Bob, Ida becomes Ada, Ida, Bob: Ida is one edit from Ada, Bob three. A profile shares
// its own id, so it is near itself and is placed even without neighbours.
SyncList SortProfilesByDistance(SyncList profiles, int maxDistance, const std::string& language) {
  profiles = InNameOrder(std::move(profiles), language);
  const LevenshteinDistance distance;
  SyncList sorted;
  // The second condition ends the work once every profile is placed. Equal profiles are placed
  // once, so with repeats the loop runs through all of them.
  for (size_t i = 0; i < profiles.size() && sorted.size() < profiles.size(); ++i) {
    const SyncProfile& current = profiles[i];
    for (const SyncProfile& other : profiles) {
      const bool near =
          other.id == current.id || distance.LD(current.name, other.name) <= maxDistance;
      if (near && !Holds(sorted, other)) sorted.push_back(other);
    }
  }
  return sorted;
}

const SyncProfile* SurvivingWithId(const SyncList& synced, const std::string& id) {
  return FirstSurviving(synced, [&](const SyncProfile& profile) { return profile.id == id; });
}

const SyncProfile* SurvivingWithName(const SyncList& synced, const std::string& name) {
  return FirstSurviving(synced, [&](const SyncProfile& profile) { return profile.name == name; });
}

// The id is tested first, so a profile that clashes in both id and name is reported as an id
// clash.
KeepCheck CheckKeep(const SyncList& synced, const SyncProfile& profile) {
  if (SurvivingWithId(synced, profile.id)) return KeepCheck::ID_CLASH;
  if (SurvivingWithName(synced, profile.name)) return KeepCheck::NAME_CLASH;
  return KeepCheck::FREE;
}

// A server profile needs a request only if no entry in the server's list equals it any more, for
// example after a rename. A device profile is an edit when the server knows its id and a creation
// otherwise.
KeepRequest KeepRequestFor(const SyncProfile& profile, const std::vector<Profile>& serverList) {
  const Profile wire = CreateProfile(profile);
  if (!profile.isLocal) {
    const bool held = std::any_of(serverList.begin(), serverList.end(),
                                  [&](const Profile& server) { return Equals(server, wire); });
    return held ? KeepRequest::NONE : KeepRequest::EDIT;
  }
  const bool known = std::any_of(serverList.begin(), serverList.end(), [&](const Profile& server) {
    return server.profId == wire.profId;
  });
  return known ? KeepRequest::EDIT : KeepRequest::CREATE;
}

// Allows a deletion only if some profile remains afterwards: a settled one that survives, or an
// undecided one outside the selection. With nothing surviving and all undecided profiles selected,
// the answer is false.
bool CanDelete(const SyncLists& lists, const SyncList& selection) {
  if (FirstSurviving(lists.syncedProfiles, [](const SyncProfile&) { return true; })) return true;
  return std::any_of(lists.profilesToSync.begin(), lists.profilesToSync.end(),
                     [&](const SyncProfile& profile) { return !Holds(selection, profile); });
}

// No request goes out for a device copy, nor for a server copy whose id a surviving profile still
// uses, since deleting by id would hit that one too.
bool DeleteSendsRequest(const SyncList& synced, const SyncProfile& profile) {
  return !profile.isLocal && !SurvivingWithId(synced, profile.id);
}

// While a device copy with the same id is undecided, the parent may still keep it, which would
// need the id.
bool DeleteWaitsForDeviceCopy(const SyncLists& lists, const SyncProfile& profile) {
  return !profile.isLocal && std::any_of(lists.profilesToSync.begin(), lists.profilesToSync.end(),
                                         [&](const SyncProfile& other) {
                                           return other.isLocal && other.id == profile.id;
                                         });
}

// True only while both halves hold: the server copy is settled as deleted and a device copy of the
// id is undecided. Once that device copy is settled, this turns false.
bool DeleteIsWaiting(const SyncLists& lists, const std::string& id) {
  const bool deleted = std::ranges::any_of(lists.syncedProfiles, [&](const SyncProfile& profile) {
    return !profile.isLocal && profile.id == id && profile.syncedType == eSyncedType::DELETED;
  });
  return deleted && std::ranges::any_of(lists.profilesToSync, [&](const SyncProfile& profile) {
           return profile.isLocal && profile.id == id;
         });
}

// Undecided copies count as well as surviving ones; the comparison with `profile` keeps it from
// counting itself among the undecided.
bool OtherCopySurvives(const SyncLists& lists, const SyncProfile& profile) {
  const auto otherCopy = [&](const SyncProfile& other) {
    return other.id == profile.id && !(other == profile);
  };
  return SurvivingWithId(lists.syncedProfiles, profile.id) ||
         std::any_of(lists.profilesToSync.begin(), lists.profilesToSync.end(), otherCopy);
}

// Moves a profile from the undecided list to the settled one. Pass a copy and not a reference into
// `profilesToSync`, because the entry is erased before `profile` is read again.
void Settle(SyncLists& lists, const SyncProfile& profile, eSyncedType outcome) {
  // A deleted device profile also leaves the device list; the other outcomes leave that list
  // alone.
  if (outcome == eSyncedType::DELETED && profile.isLocal) {
    RemoveFirst(lists.localSyncProfiles, profile);
  }
  RemoveFirst(lists.profilesToSync, profile);
  SyncProfile settled(profile);
  // An outcome set earlier wins: a source that `MergeSources` marked `MERGE_DELETED` keeps that
  // mark whatever `outcome` says.
  if (settled.syncedType == eSyncedType::NONE) settled.syncedType = outcome;
  lists.syncedProfiles.push_back(settled);
}

// The renamed profile goes to the end of the undecided list, and a copy of it is returned. As in
// `Settle`, `profile` must not refer into that list.
SyncProfile Rename(SyncLists& lists, const SyncProfile& profile, const std::string& newName) {
  RemoveFirst(lists.profilesToSync, profile);
  lists.profilesToSync.emplace_back(profile, newName);
  return lists.profilesToSync.back();
}

// The deletion counts only if the server copy was neither created nor changed after it. With a
// deletion at 20, a copy created at 10 and updated at 30 stays; one updated at 20 goes.
bool JournalDeletes(const Profile& serverCopy, int64_t deletedAt) {
  return serverCopy.createTm <= deletedAt && serverCopy.updateTm <= deletedAt;
}

std::vector<std::string> JournalDeletions(const std::vector<ProfileInfo>& journal,
                                          const std::vector<Profile>& serverList) {
  std::vector<std::string> deletions;
  for (const ProfileInfo& entry : journal) {
    const std::string& id = entry.profile_ID();
    const auto copy = std::find_if(serverList.begin(), serverList.end(),
                                   [&](const Profile& server) { return server.profId == id; });
    // An id that the server no longer lists needs no deletion and is skipped.
    if (copy != serverList.end() && JournalDeletes(*copy, entry.UpdateTime_packet())) {
      deletions.push_back(id);
    }
  }
  return deletions;
}

}  // namespace tesslo::DataSync
