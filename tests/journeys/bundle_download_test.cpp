/*
 * Runs the whole app against a test service and checks which bundles end up loaded, stored on disk
 * or fetched again. Boot brings the app to the point where bundles can be asked for, and Run turns
 * the static callbacks of AssetbundleManager into one result. Files written inside InEarlierRun
 * remain for the start that follows, which is how a second visit is played. Faults set on the
 * service make a request fail, stall or hang, so a run that still succeeds shows that it did not
 * need that answer. Settings and device values have to be in place before the app starts.
 */
#include <fmt/core.h>

#include <filesystem>
#include <optional>

#include "app/launch.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/resources.h"
#include "engine/assets/bundle.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "shell/app_manager.h"
#include "shell/boot/storage_roots.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class BundleDownload : public AppTest {
 protected:
  // The predicate tests AppManager::instance first because it may run before the manager exists. A
  // failed ASSERT leaves only this helper, not the test that called it.
  void Boot() {
    Start();
    ASSERT_TRUE(app->StepUntil([] {
      return AppManager::instance && AppManager::instance->loginFinish &&
             AssetbundleManager::IsReady();
    }));
  }
  /// Runs the list and tells whether it ended well.
  bool Run(const std::string& bundleName) {
    // Empty means that neither callback has come yet, which keeps a run that never ends apart from
    // one that failed.
    std::optional<bool> ended;
    AssetbundleManager::OnFinished = [&] { ended = true; };
    AssetbundleManager::OnFailedDownload = [&] { ended = false; };
    AssetbundleManager::StartDownloadAssetbundle(bundleName, true);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns bool.
    EXPECT_TRUE(app->StepUntil([&] { return ended.has_value(); }));
    // Both callbacks hold a reference to the local above, so they must be gone before it is. A
    // later run started without Run would otherwise write to a dead variable.
    AssetbundleManager::OnFinished = {};
    AssetbundleManager::OnFailedDownload = {};
    return ended.value_or(false);
  }
  // The folder is spelled out instead of being asked of Storage, so a change of where bundles are
  // kept fails the tests that use it.
  std::string Stored(const std::string& name) const {
    return DataDir() + "/Android/data/com.trelvo.wendlecast.wuzztesslostem/files/AssetData/" + name;
  }
};

TEST_F(BundleDownload, ABundleIsStoredBesideItsHashAndOpensFromThereNextTime) {
  InEarlierRun([&] {
    Boot();
    EXPECT_TRUE(Run("Showcase"));
    // The bundle is asked for in three spellings, since lookups must not depend on the case of the
    // name.
    EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("showcase"));
    EXPECT_TRUE(AssetbundleManager::hasDownloadList("showcase"));
    EXPECT_NE(AssetbundleManager::GetAssetBundle("SHOWCASE"), nullptr);
    // The one bundle of this list has been passed, so the index is 2; a failed bundle leaves it at
    // 1.
    EXPECT_EQ(AssetbundleManager::DownloadIndex(), 2);
  });
  EXPECT_THAT(Files::ListFiles(Stored("Showcase")), ElementsAre("Showcase", "Showcase_hash"));
  // A missing file becomes an empty string, so the size check fails and reading index 0 still
  // yields the terminating null.
  const std::string hashFile = Files::Read(Stored("Showcase/Showcase_hash")).value_or("");
  // One leading space and 32 characters of hash make 33.
  EXPECT_EQ(hashFile.size(), 33u);
  EXPECT_EQ(hashFile[0], 0x20);

  // Were it fetched again, the run would fail.
  Service().AddFault({.path = "/Android/showcase", .times = Fault::kAlways, .status = 404});
  Boot();
  EXPECT_TRUE(AssetbundleManager::IsCached("Showcase"));
  EXPECT_TRUE(Run("Showcase"));
  EXPECT_NE(Resources::Load("Showcase/duck_sentence"), nullptr);

  // An unloaded bundle is not loaded any more, and the next run opens it again.
  AssetbundleManager::UnloadAsset("Showcase", true);
  EXPECT_FALSE(AssetbundleManager::IsLoadedBundle("Showcase"));
  EXPECT_TRUE(Run("Showcase"));
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("Showcase"));
}

// Each Fault leaves times at its default. The second Run has to succeed without ClearFaults, so
// the first request must use the fault up.
class BrokenBundle : public BundleDownload, public testing::WithParamInterface<Fault> {};

TEST_P(BrokenBundle, FailsTheRunLeavesNothingCurrentAndTheNextRunFetchesIt) {
  Boot();
  // Added after Boot, so that no request made while starting can use it up.
  Service().AddFault(GetParam());
  EXPECT_FALSE(Run("Showcase"));
  EXPECT_FALSE(AssetbundleManager::IsLoadedBundle("Showcase"));
  EXPECT_FALSE(AssetbundleManager::IsCached("Showcase"));
  EXPECT_EQ(AssetbundleManager::DownloadIndex(), 1);
  app->TakeErrors();

  EXPECT_TRUE(Run("Showcase"));
  EXPECT_THAT(AssetbundleManager::ErrorMessage(), IsEmpty());
  EXPECT_TRUE(AssetbundleManager::IsCached("Showcase"));
}

// The cases run as BundleDownload/BrokenBundle with the endings /0 for the 404, /1 for the cut
// answer and /2 for the corrupt one.
INSTANTIATE_TEST_SUITE_P(BundleDownload, BrokenBundle,
                         testing::Values(Fault{.path = "/Android/showcase", .status = 404},
                                         Fault{.path = "/Android/showcase", .cut = true},
                                         Fault{.path = "/Android/showcase", .corrupt = true}));

TEST_F(BundleDownload, NamesThatWouldLeaveTheirFolderFailLikeAnyOtherBundle) {
  Boot();
  // Bundles are stored in AssetData below this folder, so the name ".." would lead here. A failed
  // run that cleared such a bundle's folder would take this file with it.
  Files::Replace(Storage::PersistentFolder() + "/keep.txt", "the child's data");
  for (const std::string name : {"", ".", "..", "../AssetData", "a/b"}) {
    EXPECT_FALSE(Run(name)) << name;
    EXPECT_THAT(AssetbundleManager::ErrorMessage(), HasSubstr("cannot name a file")) << name;
  }
  app->TakeErrors();
  EXPECT_TRUE(Files::IsFile(Storage::PersistentFolder() + "/keep.txt"));
}

TEST_F(BundleDownload, AStoredBundleOpensWhileItsAddressIsSigned) {
  InEarlierRun([&] {
    Boot();
    EXPECT_TRUE(Run("Showcase"));
  });
  Boot();
  // With this request hanging the run cannot end, so the test starts the download itself; Run
  // would wait for a callback that does not come.
  Service().AddFault({.msgType = MsgType::BUCKET_GA_ASSET_GET_SIGNED_URL_REQ, .hang = true});
  AssetbundleManager::StartDownloadAssetbundle("Showcase", true);
  EXPECT_TRUE(
      app->StepUntil([] { return Bundle::FindOpen("Showcase/duck_sentence", "") != nullptr; }, 1));
  // The run itself still waits for the addresses, and takes the bundle only then.
  EXPECT_FALSE(AssetbundleManager::IsLoadedBundle("Showcase"));
  EXPECT_FALSE(AssetbundleManager::IsDone());
}

TEST_F(BundleDownload, TheDevicesBundleCacheFetchesEachVersionOnce) {
  Boot();
  AssetbundleManager::useCacheStorage = true;
  // The choice of store is made in Initialize, so the flag has to be set before it and the manager
  // awaited again.
  AssetbundleManager::Initialize(nullptr);
  ASSERT_TRUE(app->StepUntil([] { return AssetbundleManager::IsReady(); }));
  EXPECT_EQ(AssetbundleManager::Storage(), BundleStorage::Cache);
  EXPECT_FALSE(AssetbundleManager::IsCached("Showcase"));
  EXPECT_TRUE(Run("Showcase"));
  EXPECT_TRUE(AssetbundleManager::IsCached("Showcase"));
  // The cache files the bundle under its lower-case name, with one entry for the one version
  // fetched.
  EXPECT_THAT(Files::ListFiles(Storage::PersistentFolder() + "/BundleCache/showcase"), SizeIs(1));

  // Were it fetched again, the run would fail.
  Service().AddFault({.path = "/Android/showcase", .times = Fault::kAlways, .status = 404});
  // Unloaded first, so that the run has to open the bundle again and cannot just find it in
  // memory.
  AssetbundleManager::UnloadAsset("Showcase", true);
  EXPECT_TRUE(Run("Showcase"));
  EXPECT_NE(Resources::Load("Showcase/duck_sentence"), nullptr);

  AssetbundleManager::UnloadAsset("Showcase", true);
  EXPECT_TRUE(AssetbundleManager::ClearCachedVersion("Showcase"));
  EXPECT_FALSE(AssetbundleManager::IsCached("Showcase"));
  // With the cached version gone the run reaches the 404, which also proves that the success above
  // came from the cache.
  EXPECT_FALSE(Run("Showcase"));
  EXPECT_EQ(AssetbundleManager::ErrorMessage(), "HTTP/1.1 404 Not Found");
  app->TakeErrors();
}

TEST_F(BundleDownload, WithoutAFileListBothStoresAskTheServerForEachSize) {
  // Set before Boot, because the list is fetched while the app starts.
  Service().AddFault({.path = "/Android/fileInfo", .times = Fault::kAlways, .corrupt = true});
  Boot();
  ASSERT_EQ(AssetbundleManager::FileInfos(), nullptr);
  const int64_t served = Files::Size(ContentFolder() + "/served/Android/showcase");
  for (const bool useCache : {false, true}) {
    AssetbundleManager::useCacheStorage = useCache;
    AssetbundleManager::Initialize(nullptr);
    ASSERT_TRUE(app->StepUntil([] { return AssetbundleManager::HasStartUpEnded(); }));
    std::optional<int64_t> total;
    // The name is given twice and must be counted twice: a bundle of 1000 bytes gives a total of
    // 2000.
    AssetbundleManager::CheckAllAssetbundleSize({"Showcase", "Showcase"},
                                                [&](int64_t bytes) { total = bytes; });
    ASSERT_TRUE(app->StepUntil([&] { return total.has_value(); }));
    EXPECT_EQ(total, 2 * served) << "cache: " << useCache;
  }
}

TEST_F(BundleDownload, AFolderOfBundlesIsReadInPlaceAndNeverEmptied) {
  const std::string folder = ContentFolder() + "/served/Android";
  Configure(R"({"content":{"settingsInfos":[{"TargetPlatform":"Android","DownloadUri":"file://)" +
            folder + R"(","ManifestName":"Android"}]}})");
  // The server refuses the bundle, so a successful run can have read it only from the folder.
  Service().AddFault({.path = "/Android/showcase", .times = Fault::kAlways, .status = 404});
  Boot();
  EXPECT_EQ(AssetbundleManager::Storage(), BundleStorage::LocalStorage);
  EXPECT_TRUE(Run("showcase"));
  AssetbundleManager::ClearCache();
  // False, since nothing in a folder read in place counts as a cached version. The file must
  // outlive both calls, as this is the very folder that is served.
  EXPECT_FALSE(AssetbundleManager::ClearCachedVersion("showcase"));
  EXPECT_TRUE(Files::IsFile(folder + "/showcase"));

  EXPECT_FALSE(Run("nothing-here"));
  EXPECT_THAT(AssetbundleManager::ErrorMessage(), HasSubstr("not found"));
  app->TakeErrors();
}

TEST_F(BundleDownload, ARestartInMidDownloadCancelsItAndTheNextBootHearsOnlyItsOwnRun) {
  // What a download leaves while it is on its way: the file that replaces the bundle's once whole.
  const auto unfinished = [] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             Storage::PersistentFolder() + "/AssetData")) {
      if (entry.path().filename().string().starts_with(".partial-")) found.push_back(entry.path());
    }
    return found;
  };
  // The stall holds the download half way, so the restart is certain to fall into it.
  Service().AddFault({.path = "/Android/lesson", .stall = true});
  Start();
  app->WaitText("There is new content to download");
  app->Tap("Pair/Yes");
  ASSERT_TRUE(app->StepUntil([&] { return !unfinished().empty(); }));

  // As a launcher message on resume, or the OK of a fatal box, would.
  AppManager::Restart();
  app->Step(0.1);
  EXPECT_THAT(unfinished(), IsEmpty());
  // The held download now ends in a cut, which only the cancelled run could have heard.
  Service().ClearFaults();
  app->Home();
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("Lesson"));
  EXPECT_TRUE(AssetbundleManager::IsCached("Lesson"));
  // A box here would mean that the cancelled run still reported its failure to the new start.
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

TEST_F(BundleDownload, AStoredBundleThatNoLongerOpensIsFetchedAgainWithoutABox) {
  InEarlierRun([&] {
    Start();
    app->Home();
  });
  // Damaged on the disk, beside a hash file that still names the current version.
  Files::Replace(Stored("ExerciseIcon/ExerciseIcon"), "bytes that are no bundle");
  Start();
  app->Home();
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("ExerciseIcon"));
  // The served file has a lower-case name, while the stored one keeps the spelling of the list.
  EXPECT_EQ(Files::Read(Stored("ExerciseIcon/ExerciseIcon")),
            Files::Read(ContentFolder() + "/served/Android/exerciseicon"));
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("ExerciseIcon cannot be opened")));
}

TEST_F(BundleDownload, StoredContentNeedsNoRoomOnAFullDevice) {
  InEarlierRun([&] {
    Boot();
    EXPECT_TRUE(Run("Showcase"));
  });
  SetDevice(R"({"language":"en","freeMegabytes":0})");
  Boot();
  EXPECT_TRUE(Run("Showcase"));
  // Without the stored copy the same run has to download, and only then does the lack of room
  // matter.
  AssetbundleManager::ClearCache();
  EXPECT_FALSE(Run("Showcase"));
  EXPECT_EQ(AssetbundleManager::ErrorMessage(), "Disk full");
  app->TakeErrors();
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

// A volume counts if it has a path and at least one of its flags is set, which drops the third and
// fourth. The root is what comes before "/Android", so the second gives "/storage/1A2B-3C4D"; a
// path without that part is kept whole.
TEST(StorageRoots, TakeTheVolumesRootsLastFirstAndSkipTheOnesThatDoNotCount) {
  const std::vector<StorageVolume> volumes = {
      {"/storage/emulated/0/Android/data/app/files", false, true},
      {"/storage/1A2B-3C4D/Android/data/app/files", true, false},
      {"/mnt/internal/Android/data/app/files", false, false},
      {"", true, false},
      {"/sdcard/files", true, false},
  };
  EXPECT_THAT(StorageRoots(volumes),
              ElementsAre("/sdcard/files", "/storage/1A2B-3C4D", "/storage/emulated/0"));
}

class WithoutWebService : public BundleDownload {
 protected:
  /// The served bundles, copied into a folder on the device that the content settings name.
  void UseTheFolderOnTheDevice() {
    for (const std::string& file : Files::ListFiles(ContentFolder() + "/served/Android")) {
      const std::optional<std::string> bytes =
          Files::Read(fmt::format("{}/served/Android/{}", ContentFolder(), file));
      if (!bytes) FAIL() << "cannot read " << file;
      Files::Replace(fmt::format("{}/{}", Folder(), file), *bytes);
    }
    // The address is a bare folder name, which the app has to resolve to Folder() below the data
    // directory.
    Configure(R"({"useWebServer": false, "useWebMasterData": false, "content": {"settingsInfos":
      [{"TargetPlatform": "Android", "DownloadUri": "TessloContent", "ManifestName": "Android"}]}})");
    // Content asked of the server would fail, so reaching home shows that the folder was enough.
    Service().AddFault({.path = "/content/", .times = Fault::kAlways, .status = 404});
  }
  std::string Folder() const { return DataDir() + "/TessloContent"; }
};

TEST_F(WithoutWebService, TheContentComesFromTheFolderOnTheDeviceAndNoVersionIsAsked) {
  UseTheFolderOnTheDevice();
  Start();
  app->Home();
  EXPECT_EQ(AssetbundleManager::Storage(), BundleStorage::LocalStorage);
  EXPECT_THAT(Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ), IsEmpty());
  EXPECT_THAT(Service().Journal(MsgType::BUCKET_GA_ASSET_GET_SIGNED_URL_REQ), IsEmpty());
}

// A folder on the device has no server behind it to fetch a good copy from, so the child is told,
// unlike with a damaged download.
TEST_F(WithoutWebService, ABundleThatDoesNotOpenInTheFolderIsToldAsMissingContent) {
  UseTheFolderOnTheDevice();
  Files::Replace(Folder() + "/exerciseicon", "bytes that are no bundle");
  Start();
  app->WaitText("Some of Tesslo’s content is missing from this device.");
  EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("cannot be opened")));
}

TEST_F(WithoutWebService, WithoutAFolderTheAppsOwnContentAddressServes) {
  Configure(R"({"useWebServer": false})");
  Start();
  app->Home();
  EXPECT_EQ(AssetbundleManager::Storage(), BundleStorage::Storage);
}

}  // namespace
}  // namespace tesslo
