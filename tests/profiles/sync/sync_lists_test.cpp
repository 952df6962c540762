/*
 * Tests the bookkeeping of a sync between the device's profiles and the server's. Compare splits
 * both sides into settled and undecided entries, and SortProfilesByDistance puts similar ones next
 * to each other. Settle then moves an entry into syncedProfiles with its outcome, and the checks
 * for keeping and deleting read the lists to tell what may happen next. Those checks depend on
 * earlier outcomes, so within a test the order of the lines matters. The journal test compares
 * recorded deletions with the server's copies by time.
 */
#include <gmock/gmock.h>

#include "profiles/sync/sync_lists.h"

namespace tesslo::DataSync {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Gender = ProfileInfo::Gender;

// Two copies made with the same id, name and avatar are equal even if one is the server's. A test
// that needs differing copies has to pass another name or avatar.
SyncProfile Kid(std::string id, std::string name, bool isLocal, int avatar = 1) {
  return SyncProfile(std::move(id), avatar, Gender::GIRL, std::move(name), "2019", isLocal, 100,
                     200, eSyncedType::NONE);
}

std::vector<std::string> Names(const SyncList& profiles) {
  std::vector<std::string> names;
  for (const SyncProfile& profile : profiles) {
    // The side is added to the name because equality does not look at it, so a mix-up of the two
    // copies would otherwise go unnoticed.
    names.push_back(profile.name + (profile.isLocal ? "@device" : "@server"));
  }
  return names;
}

TEST(SyncProfile, EqualityLooksAtWhatDescribesTheKidOnly) {
  const SyncProfile mia = Kid("p1", "Mia", true);
  SyncProfile other(mia, eSyncedType::KEPT);
  other.isLocal = false;
  other.createTime = 5;
  other.updateTime = 6;
  EXPECT_EQ(mia, other);
  // Equal profiles must have equal hashes, or a hashed container could hold the same kid twice.
  EXPECT_EQ(std::hash<SyncProfile>()(mia), std::hash<SyncProfile>()(other));
  EXPECT_NE(mia, SyncProfile(mia, std::string("mia")));
  EXPECT_NE(mia, Kid("p1", "Mia", true, 2));
  EXPECT_NE(mia, Kid("p10", "Mia", true));
  // The text shows the id only up to its hyphen, "8f2a" out of "8f2a-77", and ends with isLocal,
  // which is False for a server copy.
  EXPECT_EQ(Kid("8f2a-77", "Mia", false).ToString(), "8f2a 1 GIRL Mia 2019 False");
}

TEST(SyncProfile, TravelsBetweenRecordAndWireUnchanged) {
  const Profile wire{.profId = "p1",
                     .profName = "Mia",
                     .birthYear = 2019,
                     .gender = 2,
                     .avatar = 3,
                     .createTm = 1000,
                     .updateTm = 2000};
  // The wire holds the year as a number and BOY as 2, the record holds the year as text. Nothing
  // may change on the way there and back, or Compare would offer an untouched kid as one that
  // differs.
  const SyncProfile profile(wire, false);
  EXPECT_EQ(profile.birthYear, "2019");
  EXPECT_EQ(profile.gender, Gender::BOY);
  EXPECT_EQ(CreateProfile(profile), wire);
  const SyncProfile fromRecord(CreateProfileInfo(profile), true);
  EXPECT_EQ(fromRecord, profile);
  EXPECT_EQ(fromRecord.updateTime, 2000);
  // Times are not compared: 0 and 0 match 1000 and 2000, while avatar 4 against 3 makes a
  // difference.
  EXPECT_TRUE(Equals(wire, Profile{wire.profId, "Mia", 2019, 2, 3, 0, 0}));
  EXPECT_FALSE(Equals(wire, Profile{wire.profId, "Mia", 2019, 2, 4, 1000, 2000}));

  // A kid kept without a birth year comes back from the server with year 0: still the same kid.
  const ProfileInfo stored("p2", ProfileInfo::AvatarName(3), Gender::BOY, "Leo", "", 1000, 2000);
  const SyncProfile fromServer(CreateProfile(stored), false);
  EXPECT_EQ(CreateProfile(stored).birthYear, 0);
  EXPECT_EQ(SyncProfile(stored, true), fromServer);
  EXPECT_THAT(Compare({SyncProfile(stored, true)}, {fromServer}).profilesToSync, IsEmpty());
}

TEST(SyncCompare, SettlesWhatMatchesAndOffersBothCopiesOfWhatDiffers) {
  // Ann is the same on both sides, Ben has another name on the server, Dev stands twice on the
  // device, and Cy is known to the server alone.
  const SyncList local{Kid("a", "Ann", true), Kid("b", "Ben", true), Kid("d", "Dev", true),
                       Kid("d", "Dev", true)};
  const SyncList server{Kid("b", "Benny", false), Kid("a", "Ann", false), Kid("c", "Cy", false)};
  const SyncLists lists = Compare(local, server);
  // The device's entries come first, then the server's, each side in its own order. The second Dev
  // equals the first and is dropped.
  EXPECT_THAT(Names(lists.profilesToSync),
              ElementsAre("Ben@device", "Dev@device", "Benny@server", "Cy@server"));
  // This has to stop the test on failure, because the next line reads the first entry.
  ASSERT_THAT(Names(lists.syncedProfiles), ElementsAre("Ann@device"));
  EXPECT_EQ(lists.syncedProfiles[0].syncedType, eSyncedType::UPDATED);
  // The device's list is kept as it came in, with the repeated Dev, hence four.
  EXPECT_EQ(lists.localSyncProfiles.size(), 4u);

  // One side empty: everything is to decide, repeats left out, nothing is settled.
  EXPECT_THAT(Names(Compare({}, server).profilesToSync),
              ElementsAre("Benny@server", "Ann@server", "Cy@server"));
  EXPECT_THAT(Names(Compare(local, {}).profilesToSync),
              ElementsAre("Ann@device", "Ben@device", "Dev@device"));
  EXPECT_THAT(Compare(local, {}).syncedProfiles, IsEmpty());
  EXPECT_THAT(Compare({}, {}).profilesToSync, IsEmpty());
}

TEST(SyncGrouping, NearNamesAndSharedIdsStandTogetherAfterTheirFirst) {
  const SyncList profiles{Kid("x", "Zed", true),   Kid("b", "Bob", false),
                          Kid("a1", "Anna", true), Kid("x", "Xavier", false),
                          Kid("a2", "Ana", false), Kid("c", "Anastasia", true)};
  // By name alone Anastasia would stand before Anna. Ana comes first and pulls in Anna, one edit
  // away, while Anastasia is six edits from Ana and starts a group of its own. Zed belongs to
  // Xavier through the shared id "x".
  EXPECT_THAT(Names(SortProfilesByDistance(profiles, 2)),
              ElementsAre("Ana@server", "Anna@device", "Anastasia@device", "Bob@server",
                          "Xavier@server", "Zed@device"));
  // A profile placed in an earlier group still brings what is near it, before later names.
  const SyncList pulled{Kid("3", "Bob", true), Kid("2", "Zed", false), Kid("2", "Anna", true),
                        Kid("1", "Ann", true)};
  // By name the order would be Ann, Anna, Bob, Zed. Ann brings Anna, one edit away, Anna brings
  // Zed through the shared id "2", and only then is it Bob's turn.
  EXPECT_THAT(Names(SortProfilesByDistance(pulled, 2)),
              ElementsAre("Ann@device", "Anna@device", "Zed@server", "Bob@device"));
  EXPECT_THAT(SortProfilesByDistance({}, 2), IsEmpty());
}

TEST(SyncKeep, ChecksIdsBeforeNamesAndIgnoresWhatIsGone) {
  SyncLists lists;
  lists.profilesToSync = {Kid("p1", "Mia", true), Kid("p1", "Mia", false, 4),
                          Kid("p2", "Mia", false)};
  EXPECT_EQ(CheckKeep(lists.syncedProfiles, lists.profilesToSync[0]), KeepCheck::FREE);
  Settle(lists, lists.profilesToSync[0], eSyncedType::KEPT);
  // Settling removed the first entry, so index 0 is now the server's Mia with avatar 4. Both her
  // id and her name are taken, and the id is what gets reported. Index 1 is "p2", which clashes by
  // name only.
  EXPECT_EQ(CheckKeep(lists.syncedProfiles, lists.profilesToSync[0]), KeepCheck::ID_CLASH);
  EXPECT_EQ(CheckKeep(lists.syncedProfiles, lists.profilesToSync[1]), KeepCheck::NAME_CLASH);

  // Rename changes the entry in the list and also returns the renamed profile, which is the one to
  // check from here on.
  const SyncProfile renamed = Rename(lists, lists.profilesToSync[1], "Mia2");
  EXPECT_THAT(Names(lists.profilesToSync), ElementsAre("Mia@server", "Mia2@server"));
  EXPECT_EQ(CheckKeep(lists.syncedProfiles, renamed), KeepCheck::FREE);

  // A deleted profile gives back its id and its name, so the entry that clashed before is free.
  lists.syncedProfiles[0].syncedType = eSyncedType::DELETED;
  EXPECT_EQ(CheckKeep(lists.syncedProfiles, lists.profilesToSync[0]), KeepCheck::FREE);
}

TEST(SyncKeep, AsksTheServerOnlyForWhatItLacks) {
  const SyncProfile device = Kid("p1", "Mia", true);
  const SyncProfile server = Kid("p1", "Mia", false);
  const std::vector<Profile> held{CreateProfile(server)};
  EXPECT_EQ(KeepRequestFor(device, {}), KeepRequest::CREATE);
  // The device copy equals what the server holds and still asks for an edit: for a device copy,
  // the id decides between create and edit. A server copy needs a request only once something
  // about it has changed, such as the name below.
  EXPECT_EQ(KeepRequestFor(device, held), KeepRequest::EDIT);
  EXPECT_EQ(KeepRequestFor(server, held), KeepRequest::NONE);
  EXPECT_EQ(KeepRequestFor(SyncProfile(server, std::string("Mimi")), held), KeepRequest::EDIT);
}

TEST(SyncSettle, MovesTheFirstEqualEntryAndKeepsAMergeTargetsOutcome) {
  SyncLists lists;
  const SyncProfile device = Kid("p1", "Mia", true);
  lists.localSyncProfiles = {device};
  lists.profilesToSync = {device, Kid("p2", "Ben", false)};
  // The profile passed in carries MERGED already, and settling it as KEPT must not overwrite that.
  // Equality ignores the outcome, so the undecided entry is still found and removed.
  Settle(lists, SyncProfile(device, eSyncedType::MERGED), eSyncedType::KEPT);
  EXPECT_EQ(lists.syncedProfiles.back().syncedType, eSyncedType::MERGED);
  EXPECT_THAT(Names(lists.profilesToSync), ElementsAre("Ben@server"));
  EXPECT_EQ(lists.localSyncProfiles.size(), 1u);

  lists.profilesToSync.push_back(device);
  // Unlike the outcome before, a deletion also takes the profile out of the device's own list.
  Settle(lists, device, eSyncedType::DELETED);
  EXPECT_EQ(lists.syncedProfiles.back().syncedType, eSyncedType::DELETED);
  EXPECT_THAT(lists.localSyncProfiles, IsEmpty());
}

TEST(SyncDelete, NeverLeavesTheAccountWithoutAProfile) {
  SyncLists lists;
  const SyncProfile ann = Kid("a", "Ann", true);
  const SyncProfile ben = Kid("b", "Ben", false);
  lists.profilesToSync = {ann, ben};
  // What counts is who would be left. Deleting both leaves nobody, whereas deleting Ann alone
  // leaves the undecided Ben.
  EXPECT_FALSE(CanDelete(lists, {ann, ben}));
  EXPECT_TRUE(CanDelete(lists, {ann}));
  // One at a time: the first deletion settles Ann, but she does not survive.
  Settle(lists, ann, eSyncedType::DELETED);
  EXPECT_FALSE(CanDelete(lists, {ben}));
  // A profile that was merged away is as gone as a deleted one, so Cy does not count. Dee, settled
  // as UPDATED, does.
  lists.syncedProfiles.push_back(SyncProfile(Kid("c", "Cy", true), eSyncedType::MERGE_DELETED));
  EXPECT_FALSE(CanDelete(lists, {ben}));
  lists.syncedProfiles.push_back(SyncProfile(Kid("d", "Dee", true), eSyncedType::UPDATED));
  EXPECT_TRUE(CanDelete(lists, {ben}));
}

TEST(SyncDelete, SparesAServerCopyAndALogFolderThatAnotherCopyStillNeeds) {
  SyncLists lists;
  const SyncProfile device = Kid("p1", "Mia", true);
  const SyncProfile server = Kid("p1", "Mimi", false);
  lists.profilesToSync = {device, server, Kid("p10", "Max", false)};
  EXPECT_TRUE(DeleteSendsRequest(lists.syncedProfiles, server));
  EXPECT_FALSE(DeleteSendsRequest(lists.syncedProfiles, device));
  EXPECT_TRUE(OtherCopySurvives(lists, device)) << "the server copy is undecided";
  EXPECT_FALSE(OtherCopySurvives(lists, lists.profilesToSync[2])) << "p1 is not p10";

  // Once a copy of "p1" is kept, deleting another copy of that id must send nothing, because the
  // request would hit the kept profile.
  Settle(lists, server, eSyncedType::KEPT);
  EXPECT_FALSE(DeleteSendsRequest(lists.syncedProfiles, server));
  EXPECT_TRUE(OtherCopySurvives(lists, device)) << "the server copy is kept";
  // Now no settled profile lives under "p1" any more, so both answers turn round.
  lists.syncedProfiles[0].syncedType = eSyncedType::MERGE_DELETED;
  EXPECT_FALSE(OtherCopySurvives(lists, device));
  EXPECT_TRUE(DeleteSendsRequest(lists.syncedProfiles, server));
}

TEST(SyncDelete, AServerCopyWaitsWhileItsDeviceCopyIsUndecided) {
  SyncLists lists;
  const SyncProfile device = Kid("p1", "Mia", true);
  const SyncProfile server = Kid("p1", "Mimi", false);
  lists.profilesToSync = {device, server, Kid("p10", "Max", false)};
  // If the device copy is kept in the end, no deletion may be sent for this id. The request
  // therefore cannot go out before that copy is decided.
  EXPECT_TRUE(DeleteWaitsForDeviceCopy(lists, server));
  EXPECT_FALSE(DeleteWaitsForDeviceCopy(lists, device)) << "a device copy sends nothing";
  EXPECT_FALSE(DeleteWaitsForDeviceCopy(lists, lists.profilesToSync[2])) << "p1 is not p10";

  // An undecided server copy is not waiting yet. The wait begins when it is settled as DELETED
  // while the device copy is still open.
  EXPECT_FALSE(DeleteIsWaiting(lists, "p1"));
  Settle(lists, server, eSyncedType::DELETED);
  EXPECT_TRUE(DeleteIsWaiting(lists, "p1"));
  EXPECT_FALSE(DeleteIsWaiting(lists, "p10"));

  // Either outcome of the device copy ends the wait.
  for (const eSyncedType outcome : {eSyncedType::KEPT, eSyncedType::DELETED}) {
    // Each outcome works on its own copy of the lists; otherwise the first round would already
    // have settled the device copy for the second.
    SyncLists settled = lists;
    Settle(settled, device, outcome);
    EXPECT_FALSE(DeleteIsWaiting(settled, "p1")) << static_cast<int>(outcome);
  }
}

TEST(SyncJournal, DeletesOnlyServerCopiesThatTheDeletionOutdates) {
  // The later of the two times decides, and a tie goes to the deletion. With a deletion at 500, a
  // copy updated at 500 goes and one updated at 501 stays. A copy created at 501 stays even with
  // an update time of 0.
  const struct {
    int64_t created, updated;
    bool deleted;
  } cases[] = {
      {100, 200, true},  {100, 500, true},  {500, 500, true},
      {100, 501, false}, {501, 501, false}, {501, 0, false},
  };
  for (const auto& expected : cases) {
    const Profile copy{.profId = "p1", .createTm = expected.created, .updateTm = expected.updated};
    EXPECT_EQ(JournalDeletes(copy, 500), expected.deleted)
        << expected.created << " " << expected.updated;
  }
  const std::vector<Profile> server{{.profId = "p1", .createTm = 10, .updateTm = 20},
                                    {.profId = "p10", .createTm = 10, .updateTm = 20},
                                    {.profId = "p2", .createTm = 10, .updateTm = 900}};
  std::vector<ProfileInfo> journal;
  for (const char* id : {"gone", "p2", "p10", "p1"}) {
    journal.emplace_back(id, "", Gender::BOY, "Kid", "2019", 10, 500);
  }
  // "gone" is not on the server, and "p2" was updated at 900, after its deletion at 500. The other
  // two come in the journal's order, not the server's.
  EXPECT_THAT(JournalDeletions(journal, server), ElementsAre("p10", "p1"));
}

}  // namespace
}  // namespace tesslo::DataSync
