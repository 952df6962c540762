/// The content bundles: where they are served, what the server offers, and which are loaded. One
/// object lasts the whole process; restarts meet the same manager.
#pragma once

#include <map>

#include "content/bundles/assetbundle_file_info.h"
#include "content/bundles/assetbundle_info.h"
#include "engine/assets/bundle.h"
#include "engine/core/event.h"
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "shell/assetbundle_settings.h"

namespace tesslo {

class BundleManifest;

/// Where the downloaded bundles are kept: a folder of the app's own, or a folder that already holds
/// every bundle.
enum class BundleStorage { Storage, LocalStorage, Cache };

class AssetbundleManager : public Component {
 public:
  static inline Ref<AssetbundleManager> instance;
  /// Raised at the end of each start-up attempt, with whether it worked.
  static inline Event<bool> OnInitialize;
  static inline Action OnFinished;
  static inline Action OnFailedDownload;
  /// While false, every resource comes from the built-in ones.
  static inline bool useAssetbundle = false;
  static inline bool useCacheStorage = true;
  /// Downloads go straight into their file.
  static inline bool isDownloadHandlerFile = true;
  /// Keyed by the lower-cased bundle name.
  static inline std::map<std::string, std::shared_ptr<Bundle>> assetBundles;

  /// None while bundles are off and for a bundle that is not loaded. Ignores case.
  static std::shared_ptr<Bundle> GetAssetBundle(std::string_view bundleName);

  static bool IsReady();
  static std::string ErrorMessage() { return instance ? instance->errorMessage : ""; }
  static std::string AssetBundleUri() { return instance ? instance->assetBundleUri : ""; }
  static std::string ManifestName() { return instance ? instance->manifestName : ""; }

  /// Chooses the storage, then fetches the manifest and the file list, and raises OnInitialize.
  /// An attempt that is still running is stopped first. Without `settings` the app's are used.
  static void Initialize(const AssetbundleSettings* settings = nullptr);

  // The download list and its run. While the manager is not ready, all of these do nothing.

  static void ClearDownloadList();
  /// With `AddtiveDependencies`, the bundle's dependencies first. Names keep their case.
  static void AddDownloadList(const std::string& bundleName, bool AddtiveDependencies);
  /// Ignores case.
  static bool hasDownloadList(const std::string& bundleName);
  /// Fetches and opens each listed bundle in turn; raises OnFinished, or OnFailedDownload at the
  /// first failure, leaving the index on that bundle.
  static void StartDownloadAssetbundle();
  static void StartDownloadAssetbundle(const std::string& bundleName, bool AddtiveDependencies);
  static void StartDownloadAllAssetbundle();
  static std::string FindSignedURL(const std::string& bundleName);
  /// Stops every task of the manager, the start-up's too, and raises nothing.
  static void CancelDownload();

  static std::vector<std::string> DownloadBundleList();
  static int DownloadMaxCount();
  /// One-based.
  static int DownloadIndex();
  static std::string DownloadBundleName();
  static bool IsDone() { return instance && instance->isDone_; }
  /// How far the bundle being fetched has come, from 0 to 1: 0 until the run starts fetching it,
  /// whatever the request before it left, so that a bar drawn from it only grows within a run.
  static float Progress();
  static int64_t AssetbundleSize();
  static bool IsDownloading() { return isDownloading; }

  /// The bytes that the bundles would take to fetch, from the file list where it has them.
  static void CheckAllAssetbundleSize(const std::vector<std::string>& bundleNames,
                                      std::function<void(int64_t)> onComplete);
  static void CheckAssetbundleSize(const std::string& bundleName,
                                   std::function<void(int64_t)> onComplete);
  /// Opens a stored bundle without fetching it.
  static void StartLoadAssetbundle(const std::string& bundleName,
                                   std::function<void(bool)> onComplete);

  /// A bundle that was unloaded counts as not loaded.
  static bool IsLoadedBundle(const std::string& bundleName);
  static void UnloadAsset(const std::string& bundleName, bool unloadAllLoadedObjects);
  static void UnloadAssetbundle(const std::string& bundleName);
  /// Unloads every bundle and deletes what the storage holds.
  static void ClearCache();
  static bool ClearCachedVersion(const std::string& bundleName);
  static bool IsCached(const std::string& bundleName);
  static bool HasBundleNameInManifest(const std::string& bundleName);

  static inline bool isDownloading = false;

  /// Whether the last attempt reached its end, failed or not. A restart can cut one short, and
  /// then the boot starts it again: a stopped attempt has raised nothing.
  static bool HasStartUpEnded() {
    return instance && instance->initialized_ && instance->startUp_.End() == TaskEnd::Done;
  }
  static std::optional<BundleStorage> Storage();
  static const AssetbundleFileInfoManager* FileInfos();

  TESSLO_DESCRIBE(AssetbundleManager, (Component))

 private:
  void OnCreate() override;
  void OnDestroy() override;
  Task DownloadAssetbundleManifest();
  Task DownloadAssetbundleFileInfo();
  /// Into `fetched_`: through a signed address, or from the folder of bundles.
  Task Fetch(std::string path);
  Task DownloadRun();
  /// Fills the table of signed addresses for the names, by position.
  Task SignBundles(std::vector<std::string> names);
  /// Leaves its result in `bundleComplete_`.
  Task DownloadOne(std::string name);
  Task SizeTotal(std::vector<std::string> names, std::function<void(int64_t)> onComplete);
  Task SizeOne(std::string name, std::function<void(int64_t)> onComplete);
  Task LoadOnly(std::string name, std::function<void(bool)> onComplete);
  std::string HashOf(const std::string& bundleName) const;
  /// The file list's size of the bundle, or else a size request's, into `foundSize_`.
  Task FindSize(std::string name);
  /// Asks the service for the bundle's size, once for each manifest: the download prompt has
  /// asked already by the time its bundles are fetched.
  Task AskSize(std::string name);

  std::optional<BundleStorage> storage_;
  std::unique_ptr<IAssetbundleInfo> assetbundleInfo_;
  std::vector<std::string> downloadList_;
  int downloadIndex_ = 0;
  std::string bundleName_;
  bool isDone_ = true;
  /// The run's bundle is being fetched, so the back end's progress is that bundle's.
  bool fetching_ = false;
  std::map<std::string, std::string> signedURLDictionary_;
  HttpResponse fetched_;
  bool bundleComplete_ = false;
  int64_t foundSize_ = 0;
  /// The sizes that the service told, by lower-cased bundle name, for this manifest.
  std::map<std::string, int64_t> toldSizes_;
  std::shared_ptr<BundleManifest> assetBundleManifest_;
  /// Kept alive while the manifest is.
  std::shared_ptr<Bundle> manifestBundle_;
  std::optional<AssetbundleFileInfoManager> fileInfos_;
  std::string assetBundleUri;
  std::string manifestName;
  std::string errorMessage;
  bool initialized_ = false;
  TaskHandle startUp_;
};

/// Waits for the bundle manager's start-up and then loads the master data. It lives in the first
/// scene, once for the process.
class AssetBundleManagerInitializer : public Component {
 public:
  static inline Ref<AssetBundleManagerInitializer> instance;
  /// Set at the end of the first start-up attempt, failed or not; a failure leaves the manager not
  /// ready and its error text, which the intro shows.
  static inline bool isInitialized = false;
  static bool IsInitialized() { return isInitialized; }

  TESSLO_DESCRIBE(AssetBundleManagerInitializer, (Component))

 private:
  void OnCreate() override;
  void Initialize(bool isInitialized);
  Task LoadMasterData();
};

}  // namespace tesslo
