/*
 * Tests the rules behind the choices in a sync: which buttons a selection turns on, which profiles
 * a touched target brings along, which of the selected become sources of a merge, and which
 * settled profiles are shown under which title.
 */
#include <gmock/gmock.h>

#include "profiles/sync/sync_choices.h"

namespace tesslo::DataSync {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The kids share avatar, gender, year and times, so they differ only by id, name and the side they
// come from.
SyncProfile Kid(std::string id, std::string name, bool isLocal = true) {
  return SyncProfile(std::move(id), 1, ProfileInfo::Gender::BOY, std::move(name), "2020", isLocal,
                     0, 0, eSyncedType::NONE);
}

std::vector<std::string> Names(const SyncList& profiles) {
  std::vector<std::string> names;
  for (const SyncProfile& profile : profiles) names.push_back(profile.name);
  return names;
}

TEST(SyncChoices, ButtonsFollowTheTargetAndTheSelection) {
  // Keep and remove need a selection without a target. Once there is a target they go off, and
  // merge comes on at a count of 2, not at 1.
  const struct {
    bool hasTarget;
    int selected;
    SyncButtons buttons;
  } cases[] = {
      {false, 0, {}},
      {false, 1, {.keep = true, .remove = true}},
      {false, 3, {.keep = true, .remove = true}},
      {true, 1, {}},
      {true, 2, {.merge = true}},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(ButtonsFor(expected.hasTarget, expected.selected), expected.buttons)
        << expected.hasTarget << " " << expected.selected;
  }
}

TEST(SyncChoices, ATouchedTargetBringsItsIdAndNearNames) {
  const SyncProfile amy = Kid("1", "Amy");
  const SyncList toSync{amy,
                        Kid("2", "Ann"),
                        Kid("3", "amy"),
                        Kid("4", "Annie"),
                        Kid("1", "Zoe", false),
                        Kid("5", "Amy", false)};
  // Ann is two edits from Amy and comes along, while Annie is four away and stays out. Zoe is
  // three away but shares the id "1". The touched entry itself is left out, though the server's
  // Amy with another id is not.
  EXPECT_THAT(Names(MergeCandidates(toSync, amy)), ElementsAre("Ann", "amy", "Zoe", "Amy"));
  EXPECT_THAT(MergeCandidates({amy}, amy), IsEmpty());
}

TEST(SyncChoices, AMergeTakesEachOtherSelectedProfileOnce) {
  const SyncProfile target = Kid("1", "Amy");
  const SyncProfile ann = Kid("2", "Ann");
  // Ann is passed twice and the target once. The repeat and the target drop out, and the rest keep
  // their order.
  const SyncList sources = MergeSources({ann, target, Kid("3", "amy"), ann}, target);
  EXPECT_THAT(Names(sources), ElementsAre("Ann", "amy"));
  for (const SyncProfile& source : sources) {
    EXPECT_EQ(source.syncedType, eSyncedType::MERGE_DELETED);
  }
}

TEST(SyncChoices, ResultsLeaveOutMergedAwayAndUndecidedProfiles) {
  SyncList synced;
  for (const eSyncedType outcome :
       {eSyncedType::UPDATED, eSyncedType::MERGE_DELETED, eSyncedType::KEPT, eSyncedType::NONE,
        eSyncedType::DELETED, eSyncedType::MERGED}) {
    // The id is the size of the list before the entry goes in, so the six kids get "0" to "5" and
    // no two are equal.
    synced.emplace_back(Kid(std::to_string(synced.size()), "Kid"), outcome);
  }
  std::vector<std::string> titles;
  for (const SyncProfile& profile : ResultProfiles(synced)) {
    titles.emplace_back(ResultTitleKey(profile.syncedType));
  }
  EXPECT_THAT(titles, ElementsAre("SYNC_SUCCESSED_UPDATE_TITLE", "SYNC_SUCCESSED_KEEP_TITLE",
                                  "SYNC_SUCCESSED_DELETE_TITLE", "SYNC_SUCCESSED_MERGE_TITLE"));
}

}  // namespace
}  // namespace tesslo::DataSync
