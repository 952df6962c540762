/*
 * Runs LogManager against a temporary data folder and checks what it leaves on disk for a kid. A
 * recording grows as a .recordData file and becomes a .log when it ends, or .log_1, .log_2 and so
 * on where that name is taken. Beside the logs lies AppData.mergedata, which SaveAppData writes
 * and the mergeData calls read back. The last two tests cover when nothing may be written: too
 * little free space, logEnabled off, or an id that is a path.
 */
#include "engine/device/device.h"
#include "engine/runtime/runtime.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/editions.h"
#include "service/messages/sync_messages.h"
#include "shell/global_state_data.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;

class PlayLogs : public EngineTest {
 protected:
  PlayLogs() {
    // Nothing above a file's own name may be matched or renamed.
    Storage::Open(data / "a.recordData.log.mergedata", "test");
    Device::Open(Storage::DataDir());
    SetFreeMegabytes(500);
    root = Storage::PersistentFolder() + "/Vesk/Log/";
  }

  // The file is rewritten after Device::Open, even in mid-test, so the tests count on the free
  // space being read anew.
  static void SetFreeMegabytes(int free) {
    Files::Replace(Storage::DataDir() + "/device.json",
                   fmt::format(R"({{"freeMegabytes": {}, "totalMegabytes": 1000}})", free));
  }

  TempDir data;
  std::string root;
  LogManager& logs = Object::Create("LogManager").Add<LogManager>();
};

TEST_F(PlayLogs, ALogIsNamedAfterItsTimeAndEndsWhenTheAppPauses) {
  const std::string base = "2023_11_14T22_13_20_Tesslo";
  EXPECT_EQ(logs.GetProfileLogFolders(), std::nullopt);
  logs.CreateLogFile("mia");
  // A second call within the same second ends the first recording as base.log and opens another as
  // base.recordData. When the pause ends that one, base.log is taken, so it becomes base.log_1
  // instead of replacing the first.
  logs.CreateLogFile("mia");
  EXPECT_TRUE(logs.IsFileStream());
  EXPECT_THAT(Files::ListFiles(root + "mia"), ElementsAre(base + ".log", base + ".recordData"));

  Runtime::SetPaused(true);
  EXPECT_FALSE(logs.IsFileStream());
  EXPECT_THAT(Files::ListFiles(root + "mia"), ElementsAre(base + ".log", base + ".log_1"));
  EXPECT_THAT(logs.GetProfileLogFolders(), Optional(ElementsAre(root + "mia")));

  // In the edition whose kids are shared with the launcher's other apps, so does a change of kid.
  logs.CreateLogFile("leo");
  PM_Sriranka_Embed().SetCurrentProfile(std::make_shared<ProfileInfo>("mia;g_ic_pa_chimg_0"));
  EXPECT_FALSE(logs.IsFileStream());
}

TEST_F(PlayLogs, ListingEndsLeftoverLogsWithoutReplacingAny) {
  const std::string folder = root + "mia/";
  EXPECT_EQ(logs.GetProfileLogFiles(folder), std::nullopt);
  ASSERT_TRUE(logs.WriteLogFile({"one", "two"}, folder + "x.log"));
  // Writing to a name in use keeps the old file: the empty list lands in x.log_1. The listing
  // below then moves the leftover x.recordData to the next free name, x.log_2.
  ASSERT_TRUE(logs.WriteLogFile({}, folder + "x.log"));
  Files::Replace(folder + "x.recordData", "three\r\nfour");
  Files::Replace(folder + "notes", "");
  ASSERT_TRUE(logs.SaveAppData("mia", {}));

  EXPECT_THAT(logs.GetProfileLogFiles(root + "mia"),
              Optional(ElementsAre(folder + "x.log", folder + "x.log_1", folder + "x.log_2")));
  EXPECT_THAT(logs.ReadLogFile(folder + "x.log"), Optional(ElementsAre("one", "two")));
  EXPECT_THAT(logs.ReadLogFile(folder + "x.log_1"), Optional(IsEmpty()));
  EXPECT_THAT(logs.ReadLogFile(folder + "x.log_2"), Optional(ElementsAre("three", "four")));
  EXPECT_THAT(logs.GetProfileAppDataFile(folder), ElementsAre(folder + "AppData.mergedata"));

  logs.DeleteFolder("mia");
  // DeleteFolder leaves a folder that still holds files: three logs, notes and AppData.mergedata
  // make the five.
  ASSERT_THAT(Files::ListFiles(folder), testing::SizeIs(5));
  for (const std::string& name : Files::ListFiles(folder)) logs.DeleteFile(folder + name);
  logs.DeleteFolder("mia");
  EXPECT_FALSE(Files::IsFolder(folder));
}

TEST_F(PlayLogs, TheMergeFileComesBackWithItsAccountsPresentSession) {
  EXPECT_EQ(logs.mergeDataBlinketsStar("mia"), 0);
  EXPECT_EQ(logs.mergeDataBlinkets("mia"), std::nullopt);
  logs.SaveAppData("mia", {.session = "old-secret",
                           .logAccId = "parent",
                           .blinkets = {4, 2},
                           .iBlinketStar = 9,
                           .booksFavs = {{.iMid = 1}},
                           .songsFavs = {{.iMid = 2}},
                           .chimsyLessons = {{.lessonId = 3}}});
  const std::string path = logs.GetProfileAppDataFilePath("mia");
  // The session is left out of the file. GetProfileAppDataLoad fills it in from sessionSet,
  // provided that the account there equals logAccId: with parent it gives new, with stranger an
  // empty string.
  EXPECT_THAT(Files::Read(path), Optional(Not(HasSubstr("secret"))));
  EXPECT_EQ(logs.mergeDataBlinketsStar("mia"), 9);
  EXPECT_THAT(logs.mergeDataBlinkets("mia"), Optional(ElementsAre(4, 2)));
  EXPECT_THAT(logs.mergeDataBooksFavs("mia"),
              Optional(ElementsAre(Field(&FavsDataForEmbed::iMid, 1))));
  EXPECT_THAT(logs.mergeDataSongsFavs("mia"),
              Optional(ElementsAre(Field(&FavsDataForEmbed::iMid, 2))));
  EXPECT_THAT(logs.mergeDataChimsyLessons("mia"),
              Optional(ElementsAre(Field(&ChimsyDataForEmbed::lessonId, 3))));

  GlobalStateData::sessionSet.SetSession("new", "parent");
  EXPECT_THAT(logs.GetProfileAppDataLoad("mia"),
              Optional(Field(&LogManager::MergeRecord::session, "new")));
  GlobalStateData::sessionSet.SetSession("other", "stranger");
  EXPECT_THAT(logs.GetProfileAppDataLoad("mia"),
              Optional(Field(&LogManager::MergeRecord::session, "")));

  Files::Replace(path, "damaged");
  EXPECT_EQ(logs.GetProfileAppDataFilePath("mia"), "");
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(PlayLogs, NothingIsWrittenWithoutConsentOrSpace) {
  // Ten free megabytes is the bound: at 9 not even the root folder is made, at 10 writing works.
  SetFreeMegabytes(9);
  logs.CreateLogFile("mia");
  EXPECT_FALSE(logs.WriteLogFile({"one"}, root + "mia/x.log"));
  EXPECT_FALSE(Files::IsFolder(root));

  SetFreeMegabytes(10);
  EXPECT_TRUE(logs.WriteLogFile({"one"}, root + "mia/x.log"));
  EXPECT_TRUE(logs.SaveAppData("mia", {}));
  logs.logEnabled = false;
  logs.CreateLogFile("leo");
  EXPECT_FALSE(logs.WriteLogFile({"one"}, root + "leo/x.log"));
  EXPECT_FALSE(logs.SaveAppData("leo", {}));
  EXPECT_FALSE(Files::IsFolder(root + "leo"));
  // Without consent reading is closed too, although mia's files from above are still there. The
  // star is then -1, unlike the 0 for a missing merge file.
  EXPECT_EQ(logs.ReadLogFile(root + "mia/x.log"), std::nullopt);
  EXPECT_FALSE(logs.GetProfileAppDataLoad("mia"));
  EXPECT_EQ(logs.mergeDataBlinketsStar("mia"), -1);
}

TEST_F(PlayLogs, AnIdThatIsAPathTouchesNothing) {
  Files::MakeFolder(root);
  // Two steps up from root is the persistent folder, so this makes x beside Vesk. It is empty, and
  // DeleteFolder removes empty folders, so it would be gone if the id were followed as a path.
  Files::MakeFolder(root + "../../x");
  for (const std::string id : {"../../x", "a/b", "..", ".", ""}) {
    logs.CreateLogFile(id);
    EXPECT_FALSE(logs.SaveAppData(id, {}));
    EXPECT_FALSE(logs.WriteLogFile({"one"}, root + id + "/x.log"));
    logs.DeleteFolder(id);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(4)) << id;
  }
  EXPECT_TRUE(Files::IsFolder(root + "../../x"));
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(Storage::PersistentFolder())) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  }
}

}  // namespace
}  // namespace tesslo
