/*
 * Starts the whole app against served content and checks how the manifest, the file list and the
 * master database arrive, fail and recover. A test adds faults or replaces the content or stored
 * files first, then calls Start and steps the app until login finishes or a box shows. Tests that
 * need files from a previous start make one inside InEarlierRun. The last fixture switches the web
 * master data off, so the database comes out of an asset bundle instead.
 */
#include <filesystem>

#include "app/launch.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data_hash_list.h"
#include "content/masterdata/master_data_loader.h"
#include "content/masterdata/tables/app_tables.h"
#include "engine/store/database.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using server::Fault;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(MasterDataHashList, ReadsNameAndDigestPerLineWhateverTheLineEnds) {
  // The input mixes CRLF, a lone CR and LF. A line without a tab gives no entry, text after a
  // second tab is dropped, and an empty name or digest still makes an entry. ABCD keeps its case
  // here; lowering it is left to NormalisedMd5.
  const auto list = ReadMasterDataHashList(
      "a.bytes\t0123\r\nb.bytes\tABCD\textra\rno tab here\nc.bytes\t\n\td.bytes\n");
  EXPECT_EQ(list, (std::map<std::string, std::string>{
                      {"a.bytes", "0123"}, {"b.bytes", "ABCD"}, {"c.bytes", ""}, {"", "d.bytes"}}));
  EXPECT_EQ(NormalisedMd5(" A0DB59881D2747B86C5879D8DD70DFD5 "),
            "a0db59881d2747b86c5879d8dd70dfd5");
  // One digit short, 31 instead of 32, gives nullopt rather than a padded digest; the next check
  // does the same for a letter outside a to f.
  EXPECT_EQ(NormalisedMd5("a0db59881d2747b86c5879d8dd70dfd"), std::nullopt);
  EXPECT_EQ(NormalisedMd5("g0db59881d2747b86c5879d8dd70dfd5"), std::nullopt);
}

class ContentStart : public AppTest {
 protected:
  static std::string Database() { return Storage::PersistentFolder() + "/master_data_prod.bytes"; }
  // The instance is tested first because the condition also runs on steps before the manager
  // exists. The result is false when login does not finish in time, so callers must check it.
  bool LoggedIn() {
    return app->StepUntil([] { return AppManager::instance && AppManager::instance->loginFinish; });
  }
};

TEST_F(ContentStart, AFirstStartFetchesTheManifestTheFileListAndTheDatabase) {
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_TRUE(AssetbundleManager::IsReady());
  EXPECT_TRUE(AssetBundleManagerInitializer::IsInitialized());
  EXPECT_EQ(AssetbundleManager::Storage(), BundleStorage::Storage);
  ASSERT_NE(AssetbundleManager::FileInfos(), nullptr);
  EXPECT_TRUE(AssetbundleManager::FileInfos()->isInfo("showcase"));
  EXPECT_FALSE(MasterTableAppIdentification::GetDic().empty());
  // ElementsAre wants exactly these three requests in this order. The list and the database share
  // the last one, so their paths must stand side by side in a single message.
  EXPECT_THAT(Service().Journal(MsgType::BUCKET_GA_ASSET_GET_SIGNED_URL_REQ),
              testing::ElementsAre(HasSubstr(R"("paths":["Android/Android"])"),
                                   HasSubstr(R"("paths":["Android/fileInfo"])"),
                                   HasSubstr(R"("paths":["master/master_data_hash.txt",)"
                                             R"("master/master_data_prod.bytes"])")));
}

TEST_F(ContentStart, ASecondStartLoadsTheStoredDatabaseWithoutFetchingItAgain) {
  InEarlierRun([&] {
    Start();
    EXPECT_TRUE(LoggedIn());
  });
  // Were the database asked for again, this would end in a box.
  Service().AddFault({.path = "master_data_prod.bytes", .times = Fault::kAlways, .status = 404});
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

class BrokenDatabase : public ContentStart, public testing::WithParamInterface<Fault> {};

TEST_P(BrokenDatabase, EndsInABoxWhoseOkStartsAgainAndThenFetchesIt) {
  // The fault sets no times, and the start after OK succeeds, so the first start has to use it up.
  Service().AddFault(GetParam());
  Start();
  app->WaitText("We can’t reach the internet");
  EXPECT_FALSE(AppManager::instance->loginFinish);
  // Even a cut or corrupt download must leave no file at the final path, where a later start would
  // look for a stored database.
  EXPECT_FALSE(Files::IsFile(Database()));
  app->TakeErrors();
  app->Tap("OK");
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

INSTANTIATE_TEST_SUITE_P(ContentStart, BrokenDatabase,
                         testing::Values(Fault{.path = "master_data_prod.bytes", .status = 404},
                                         Fault{.path = "master_data_prod.bytes", .cut = true},
                                         Fault{.path = "master_data_prod.bytes", .corrupt = true},
                                         Fault{.path = "master_data_hash.txt", .status = 404},
                                         Fault{.path = "master_data_hash.txt", .cut = true}));

TEST_F(ContentStart, AFailedDownloadKeepsTheStoredDatabaseAndSaysSoOnce) {
  InEarlierRun([&] {
    Start();
    EXPECT_TRUE(LoggedIn());
  });
  // A missing file reads as an empty string, which the assertion below catches before the later
  // comparison.
  const std::string stored =
      Files::Read(DataDir() + "/Android/data/com.trelvo.wendlecast.wuzztesslostem/files/" +
                  "master_data_prod.bytes")
          .value_or("");
  ASSERT_FALSE(stored.empty()) << "the first start stored no database";
  // A list that names another digest makes the app fetch the database, which is then refused.
  Service().AddFault({.path = "master_data_hash.txt",
                      .reply = "master_data_prod.bytes\t00000000000000000000000000000000\n"});
  Service().AddFault({.path = "master_data_prod.bytes", .corrupt = true});
  Start();
  // Unlike a first start, login finishes despite the failed download because the stored copy is
  // loaded; the box only reports the failure.
  ASSERT_TRUE(LoggedIn());
  app->WaitText("We can’t reach the internet");
  EXPECT_EQ(Files::Read(Database()), stored);
  app->Tap("OK");
  // Gives a second box a step in which to appear before the check that none does.
  app->Step(1);
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  EXPECT_EQ(AppManager::instance->GetCurrentScene(), SceneLevel::IntroScene);
}

/// The served database with one row twice: its digest can be listed, but its tables do not load.
std::string WithARepeatedKey(const std::string& database) {
  const TempDir folder;
  Files::Replace(folder / "copy", database);
  // Declared after the folder, so the database is closed before the folder beneath it is removed.
  Database copy(folder / "copy", Database::Access::ReadWrite);
  // Works only while the content table itself accepts duplicate rows; a unique constraint there
  // would make this insert fail instead of the app's load.
  copy.Execute("INSERT INTO content SELECT * FROM content LIMIT 1");
  return copy.ToBytes();
}

std::string ServedDatabase() {
  return Files::Read(ContentFolder() + "/served/master/master_data_prod.bytes").value_or("");
}

TEST_F(ContentStart, AStoredDatabaseThatDoesNotLoadIsSetAsideAndFetchedAgain) {
  const std::string broken = WithARepeatedKey(ServedDatabase());
  const std::string stored =
      DataDir() + "/Android/data/com.trelvo.wendlecast.wuzztesslostem/files/master_data_prod.bytes";
  Files::Replace(stored, broken);
  // The list names the stored copy's digest once, so that only its tables tell it is broken.
  Service().AddFault({.path = "master_data_hash.txt",
                      .reply = "master_data_prod.bytes\t" + ToHex(Md5(broken)) + "\n"});
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  // The served copy has taken the stored one's place, and the broken bytes are kept beside it
  // under the .damaged name.
  EXPECT_EQ(Files::Read(Database()), ServedDatabase());
  EXPECT_EQ(Files::Read(Database() + ".damaged"), broken);
  EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("does not load")));
}

TEST_F(ContentStart, ADatabaseThatStillDoesNotLoadOnceFetchedAgainSaysSoAndOkTriesAgain) {
  const TempDir content;
  std::filesystem::copy(ContentFolder() + "/served/Android", content / "Android",
                        std::filesystem::copy_options::recursive);
  const std::string broken = WithARepeatedKey(ServedDatabase());
  Files::Replace(content / "master/master_data_prod.bytes", broken);
  // The listed digest is that of the broken bytes, so each download passes the digest check and
  // fails only when its tables are loaded.
  Files::Replace(content / "master/master_data_hash.txt",
                 "master_data_prod.bytes\t" + ToHex(Md5(broken)) + "\n");
  ServeContent(content.Path());
  // Counts over the whole run, not since the last call: two fetches in the first start, then two
  // more after OK, make four.
  const auto fetches = [&] {
    return std::ranges::count_if(Service().Requests(), [](const std::string& request) {
      return request.find("/master_data_prod.bytes") != std::string::npos;
    });
  };
  Start();
  app->WaitText("Tesslo’s lessons arrived damaged, even when fetched again.");
  Shot("lessons_unreadable");
  EXPECT_EQ(fetches(), 2);
  EXPECT_FALSE(MasterDataLoader::IsLoaded());
  EXPECT_FALSE(Files::IsFile(Database()));
  EXPECT_EQ(Files::Read(Database() + ".damaged"), broken);
  app->TakeErrors();
  app->Tap("OK");
  app->WaitText("Tesslo’s lessons arrived damaged, even when fetched again.");
  EXPECT_EQ(fetches(), 4);
  app->TakeErrors();
}

class BrokenStartUp : public ContentStart, public testing::WithParamInterface<Fault> {};

TEST_P(BrokenStartUp, LeavesItsTextAndTheNextStartWorks) {
  // A broken file list still leaves the manager ready, while a broken manifest does not. For
  // /Android/fileInfo the test therefore expects IsReady to be true, for /Android/Android false.
  const bool isFileList = GetParam().path == "/Android/fileInfo";
  InEarlierRun([&] {
    Service().AddFault(GetParam());
    Start();
    // Waits for initialisation rather than login, since it ends after a failure too.
    EXPECT_TRUE(app->StepUntil([] { return AssetBundleManagerInitializer::IsInitialized(); }));
    EXPECT_THAT(AssetbundleManager::ErrorMessage(), testing::Not(IsEmpty()));
    EXPECT_EQ(AssetbundleManager::IsReady(), isFileList);
    app->TakeErrors();
  });
  Service().ClearFaults();
  Start();
  EXPECT_TRUE(LoggedIn());
  EXPECT_TRUE(AssetbundleManager::IsReady());
  EXPECT_THAT(AssetbundleManager::ErrorMessage(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ContentStart, BrokenStartUp,
                         testing::Values(Fault{.path = "/Android/Android", .status = 404},
                                         Fault{.path = "/Android/Android", .cut = true},
                                         Fault{.path = "/Android/Android", .corrupt = true},
                                         Fault{.path = "/Android/fileInfo", .status = 404},
                                         Fault{.path = "/Android/fileInfo", .cut = true}));

// Unlike a refused or cut list, one that arrives but cannot be parsed leaves no error text; the
// null FileInfos is what shows it.
TEST_F(ContentStart, AFileListThatIsNoJsonLeavesTheManagerReadyWithoutSizes) {
  Service().AddFault({.path = "/Android/fileInfo", .corrupt = true});
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(AssetbundleManager::IsReady());
  EXPECT_EQ(AssetbundleManager::FileInfos(), nullptr);
  EXPECT_THAT(AssetbundleManager::ErrorMessage(), IsEmpty());
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

class MasterDataBundle : public ContentStart {
 protected:
  // Runs before any test body, so the setting is in place when Start is called.
  MasterDataBundle() { Configure(R"({"useWebMasterData": false})"); }
};

TEST_F(MasterDataBundle, TheDatabaseComesOutOfItsBundleAndIsNotFetchedFromTheWebFolder) {
  // The shortened path covers both master_data_hash.txt and master_data_prod.bytes, so a fetch of
  // either from the web folder would fail.
  Service().AddFault({.path = "master_data_", .times = Fault::kAlways, .status = 404});
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_TRUE(Files::IsFile(Database()));
  EXPECT_TRUE(AssetbundleManager::IsCached("MasterData"));
  EXPECT_TRUE(Files::IsFile(Storage::PersistentFolder() + "/AssetData/MasterData/MasterData"));
}

TEST_F(MasterDataBundle, AFolderInPlaceOfTheDatabaseIsSetAsideForTheBundlesCopy) {
  // Writing a file called inside below the database's own path turns that path into a folder.
  Files::Replace(DataDir() + "/Android/data/com.trelvo.wendlecast.wuzztesslostem/files/" +
                     "master_data_prod.bytes/inside",
                 "what a folder in its place holds");
  Start();
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  EXPECT_TRUE(Files::IsFile(Database()));
  // The folder is moved whole, with its contents, rather than deleted.
  EXPECT_TRUE(Files::IsFile(Database() + ".damaged/inside"));
  EXPECT_THAT(app->TakeErrors(), testing::ElementsAre(HasSubstr("master data is no file")));
}

TEST_F(MasterDataBundle, AFailedBundleEndsInABoxWhoseOkStartsAgain) {
  // The request uses the lower-case bundle name, although the cache knows the bundle as
  // MasterData.
  Service().AddFault({.path = "/Android/masterdata", .status = 404});
  Start();
  app->WaitText("We can’t reach the internet");
  EXPECT_FALSE(MasterDataLoader::IsLoaded());
  app->TakeErrors();
  app->Tap("OK");
  ASSERT_TRUE(LoggedIn());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
}

}  // namespace
}  // namespace tesslo
