/*
 * Tests how one profile is merged into another, from its data up to the order of the steps. A fold
 * appends the source's record to the target's, log texts and paths are rewritten from the source's
 * id to the target's, and MergeStepsFor derives from the sync lists which steps a merge needs. The
 * step tests change one SyncLists between calls, so each expectation rests on the lists as the
 * lines before it left them.
 */
#include <gmock/gmock.h>

#include "profiles/sync/profile_merge.h"
#include "tests/support/log_capture.h"

namespace tesslo::DataSync {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using enum MergeStep;

// The score is the same for every lesson made here, so two of them differ by id alone.
LessonDataForEmbed Lesson(int id) { return {.lessonId = id, .scoreStar = 3}; }

TEST(MergeRecordFold, TakesInEveryListOfTheSource) {
  MergeRecord target = NewMergeRecord("to", "acc");
  EXPECT_EQ(target.profId, "to");
  EXPECT_EQ(target.logAccId, "acc");
  EXPECT_THAT(target.session, IsEmpty());
  // These two lists start filled so that appending can be told from overwriting. The other lists
  // start empty and must end up equal to the source's.
  target.blinkets = {1};
  target.tesslo3Lessons = {Lesson(30)};

  MergeRecord source{.profId = "from", .blinkets = {1, 2}, .chimsyLessons = {{.lessonId = 7}}};
  source.songsFavs = {{.iMid = 4}};
  source.booksFavs = {{.iMid = 5}};
  source.chimsy2Lessons = {Lesson(2)};
  source.tesslo1Lessons = {Lesson(10)};
  source.tesslo3Lessons = {Lesson(31)};
  source.tesslo10Lessons = {Lesson(100)};
  FoldMergeRecord(target, source);

  // The target's own 1 comes first, then the source's 1 and 2, so the shared 1 stands there twice.
  EXPECT_THAT(target.blinkets, ElementsAre(1, 1, 2)) << "entries are not compared";
  EXPECT_EQ(target.chimsyLessons, source.chimsyLessons);
  EXPECT_EQ(target.songsFavs, source.songsFavs);
  EXPECT_EQ(target.booksFavs, source.booksFavs);
  EXPECT_EQ(target.chimsy2Lessons, source.chimsy2Lessons);
  EXPECT_EQ(target.tesslo1Lessons, source.tesslo1Lessons);
  EXPECT_THAT(target.tesslo3Lessons, ElementsAre(Lesson(30), Lesson(31)));
  EXPECT_EQ(target.tesslo10Lessons, source.tesslo10Lessons);
  // The source's id "from" must not come along: the target takes in the contents and keeps its
  // identity.
  EXPECT_EQ(target.profId, "to");
}

TEST(MergeRecordFold, TheClipsStarGoesWithTheLaterTime) {
  // Only a strictly later source wins. At 20 against 20 the target's star 1 stays, at 10 against
  // 20 the source's star 2 replaces it, and the time kept is the larger one in each case.
  const struct {
    int64_t targetTime, sourceTime;
    int star;
  } cases[] = {{10, 20, 2}, {20, 20, 1}, {30, 20, 1}};
  for (const auto& expected : cases) {
    MergeRecord target{.iBlinketStar = 1, .dateTmBlinketStar = expected.targetTime};
    FoldMergeRecord(target, {.iBlinketStar = 2, .dateTmBlinketStar = expected.sourceTime});
    EXPECT_EQ(target.iBlinketStar, expected.star) << expected.targetTime;
    EXPECT_EQ(target.dateTmBlinketStar, std::max(expected.targetTime, expected.sourceTime));
  }
}

TEST(MergeRecordUpload, StaysUnlessTheServerAcceptedIt) {
  EXPECT_FALSE(KeepsMergeRecord(true, ErrCode::NONE));
  EXPECT_TRUE(KeepsMergeRecord(true, ErrCode::UNKNOWN));
  // An error code of NONE counts for nothing while the first argument is false. Only true together
  // with NONE lets the record go.
  EXPECT_TRUE(KeepsMergeRecord(false, ErrCode::NONE));
}

TEST(MergeLogs, WholeIdsOnly) {
  // Quotes, spaces and commas end an id; a letter, digit, underscore or hyphen next to it makes it
  // part of a longer word. So "p1" is left alone inside "p10", "p1_2018.log" and "p1-a", and
  // "p1p1" is not two ids.
  const struct {
    const char* text;
    const char* replaced;
  } cases[] = {
      {R"({"profId":"p1","x":"p10"})", R"({"profId":"kid","x":"p10"})"},
      {"p1", "kid"},
      {"p1 p1,p1", "kid kid,kid"},
      {"p1_2018.log", "p1_2018.log"},
      {"xp1 p1x p1-a", "xp1 p1x p1-a"},
      {"p1p1", "p1p1"},
      {"", ""},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(ReplaceWholeId(expected.text, "p1", "kid"), expected.replaced) << expected.text;
  }
  // An empty id could be found at every position of a text, so it must replace nothing.
  EXPECT_EQ(ReplaceWholeId("a", "", "b"), "a");

  // The folders that merely contain "p1" are listed first, so a search by substring would return
  // the wrong one. The last part of the path has to equal the id; a trailing slash does not matter
  // and is returned as listed.
  const std::vector<std::string> folders{"/data/Log/p10", "/data/Log/xp1", "/data/Log/p1/"};
  EXPECT_THAT(FindLogFolder(folders, "p1"), Optional(std::string("/data/Log/p1/")));
  EXPECT_THAT(FindLogFolder(folders, "p10"), Optional(std::string("/data/Log/p10")));
  EXPECT_EQ(FindLogFolder(folders, "p"), std::nullopt);
  EXPECT_EQ(FindLogFolder({}, "p1"), std::nullopt);

  // The id is replaced in the folder and in the file name, here with a longer id that begins with
  // the old one.
  EXPECT_EQ(MergedLogPath("/data/Log/p1/p1 play.log", "p1", "p10"), "/data/Log/p10/p10 play.log");
  // The first "p1" lies above the Log folder and stays. Replacing it too would point to a
  // different place on the disk.
  EXPECT_EQ(MergedLogPath("/p1/Log/p1/a.log", "p1", "k"), "/p1/Log/k/a.log");
}

TEST(MergeSteps, NothingGoesBeforeItsDataIsSafeWithTheTarget) {
  const SyncProfile target("to", 1, ProfileInfo::Gender::BOY, "Ben", "2019", true, 0, 0,
                           eSyncedType::MERGED);
  SyncProfile device(target, std::string("Benny"));
  device.id = "from";
  device.syncedType = eSyncedType::NONE;
  SyncProfile server(device);
  server.isLocal = false;
  // The device and server copies share the id "from", but the lists hold just one of them at a
  // time below. No other copy therefore holds back the data.
  SyncLists lists;
  lists.syncedProfiles = {target};

  lists.profilesToSync = {device};
  // The target's record is saved before the source's data is deleted, so a stop between the two
  // leaves the data in both places rather than in neither.
  EXPECT_THAT(MergeStepsFor(device, target, lists),
              ElementsAre(FOLD_RECORD, SAVE_TARGET_RECORD, MOVE_LOGS, DELETE_SOURCE_DATA, SETTLE));
  // A server source's record moves only once the server has merged it.
  lists.profilesToSync = {server};
  // Logs are uploaded here instead of moved, and the server's copy is deleted only after the
  // target's record is saved.
  EXPECT_THAT(MergeStepsFor(server, target, lists),
              ElementsAre(UPLOAD_LOGS, SEND_MERGE, FOLD_RECORD, SAVE_TARGET_RECORD,
                          DELETE_SOURCE_DATA, SEND_DELETE, SETTLE));
  // A source with the target's own id shares its data. Folding would double the entries and
  // deleting by id would take the target's data, so settling is all that is left.
  SyncProfile sameId(target);
  sameId.isLocal = false;
  EXPECT_THAT(MergeStepsFor(sameId, target, lists), ElementsAre(SETTLE));
}

TEST(MergeSteps, TheDataOfAnIdStaysWhileAnotherCopyOfItLives) {
  const SyncProfile target("to", 1, ProfileInfo::Gender::BOY, "Ben", "2019", true, 0, 0,
                           eSyncedType::MERGED);
  const SyncProfile device("from", 2, ProfileInfo::Gender::GIRL, "Ida", "2018", true, 0, 0,
                           eSyncedType::NONE);
  SyncProfile server(device, std::string("Idaa"));
  server.isLocal = false;
  SyncLists lists;
  lists.syncedProfiles = {target};
  // Both copies of "from" are undecided, so neither merge may touch the data under that id. The
  // server copy still sends its merge and deletion, while the device copy is only settled.
  lists.profilesToSync = {device, server};
  EXPECT_THAT(MergeStepsFor(server, target, lists), ElementsAre(SEND_MERGE, SEND_DELETE, SETTLE));
  EXPECT_THAT(MergeStepsFor(device, target, lists), ElementsAre(SETTLE));

  // The server copy of an id that is kept already is merged but never deleted there.
  lists.profilesToSync = {server};
  lists.syncedProfiles.push_back(SyncProfile(device, eSyncedType::KEPT));
  EXPECT_THAT(MergeStepsFor(server, target, lists), ElementsAre(SEND_MERGE, SETTLE));
  // Once the other copy is merged away, the last one takes the data along.
  lists.syncedProfiles.back().syncedType = eSyncedType::MERGE_DELETED;
  // These are the same steps as for a server source that has no device copy at all.
  EXPECT_THAT(MergeStepsFor(server, target, lists),
              ElementsAre(UPLOAD_LOGS, SEND_MERGE, FOLD_RECORD, SAVE_TARGET_RECORD,
                          DELETE_SOURCE_DATA, SEND_DELETE, SETTLE));

  // A device source whose server copy the parent deleted while it was undecided sends that
  // deletion before its data moves.
  lists.syncedProfiles = {target, SyncProfile(server, eSyncedType::DELETED)};
  lists.profilesToSync = {device};
  EXPECT_THAT(MergeStepsFor(device, target, lists),
              ElementsAre(SEND_DELETE, FOLD_RECORD, SAVE_TARGET_RECORD, MOVE_LOGS,
                          DELETE_SOURCE_DATA, SETTLE));
}

TEST(MergeList, AppendsAndWarnsOfAnEmptySource) {
  // The log switch is shared by the whole process, so its state is remembered here and put back at
  // the end.
  const bool wasEnabled = Log::IsEnabled();
  Log::SetEnabled(true);
  const LogCapture log;
  std::vector<int> to{1};
  EXPECT_FALSE(MergeList(std::vector<int>{}, to));
  EXPECT_THAT(log.lines,
              ElementsAre("[ProfileSync] DataSync::MergeList - fromDatas is null or empty."));
  EXPECT_TRUE(MergeList(std::vector<int>{1, 2}, to));
  // Still one line: the merge of a filled list returned true and logged nothing.
  EXPECT_THAT(log.lines, testing::SizeIs(1));
  EXPECT_THAT(to, ElementsAre(1, 1, 2));
  Log::SetEnabled(wasEnabled);
}

}  // namespace
}  // namespace tesslo::DataSync
