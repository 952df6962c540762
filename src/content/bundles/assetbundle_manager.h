/// The content bundles: where they are served, what the server offers, and which are loaded. One
/// object lasts the whole process; restarts meet the same manager.
#pragma once

#include <map>

#include "content/bundles/assetbundle_file_info.h"
#include "engine/assets/bundle.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "shell/assetbundle_settings.h"

namespace tesslo {

class BundleManifest;

/// Where the downloaded bundles are kept: the platform's cache, a folder of the app's own, or a
/// folder that already holds every bundle.
enum class BundleStorage { Cache, Storage, LocalStorage };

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

  /// Whether the last attempt reached its end, failed or not. A restart can cut one short, and
  /// then the boot starts it again.
  static bool HasStartUpEnded() {
    return instance && instance->initialized_ && instance->startUp_.IsDone();
  }
  static std::optional<BundleStorage> Storage();
  static const AssetbundleFileInfoManager* FileInfos();

  TESSLO_DESCRIBE(AssetbundleManager, (Component))

 private:
  void OnCreate() override;
  void OnDestroy() override;
  Task DownloadAssetbundleManifest();
  Task DownloadAssetbundleFileInfo();

  std::optional<BundleStorage> storage_;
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
