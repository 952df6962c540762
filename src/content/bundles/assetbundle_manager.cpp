#include "content/bundles/assetbundle_manager.h"

#include "content/bundles/bundle_manifest.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "service/web_request_manager.h"
#include "service/web_server_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

constexpr std::string_view kLocalFolderScheme = "file://";

std::string_view StorageName(BundleStorage storage) {
  switch (storage) {
    case BundleStorage::Cache: return "CacheAssetbundleInfo";
    case BundleStorage::LocalStorage: return "LocalStorageAssetbundleInfo";
    case BundleStorage::Storage: return "StorageAssetbundleInfo";
  }
  return "";
}

}  // namespace

std::shared_ptr<Bundle> AssetbundleManager::GetAssetBundle(std::string_view bundleName) {
  if (!useAssetbundle) return nullptr;
  const auto found = assetBundles.find(ToLowerAscii(bundleName));
  return found != assetBundles.end() && found->second->IsLoaded() ? found->second : nullptr;
}

void AssetbundleManager::OnCreate() {
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void AssetbundleManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool AssetbundleManager::IsReady() {
  return instance && instance->initialized_ &&
         (!useAssetbundle || instance->assetBundleManifest_ != nullptr);
}

std::optional<BundleStorage> AssetbundleManager::Storage() {
  return instance ? instance->storage_ : std::nullopt;
}

const AssetbundleFileInfoManager* AssetbundleManager::FileInfos() {
  return instance && instance->fileInfos_ ? &*instance->fileInfos_ : nullptr;
}

void AssetbundleManager::Initialize(const AssetbundleSettings* settings) {
  if (!instance) return Log::Error("not found AssetbundleManager instance");
  AssetbundleManager& manager = *instance;
  manager.startUp_.Stop();
  manager.initialized_ = true;
  if (!useAssetbundle) return OnInitialize.Invoke(true);
  if (!settings) settings = &CommonGlobalStateData::assetbundleSettings();
  ConfigPlayerPrefs::setString(CONFIGIDX::JENKINS_BUILD_NUMBER, settings->jenkinsBuildNumber);
  const Platform platform = Device::Current().GetPlatform();
  const AssetbundleSettingsInfo* info = settings->GetSettingsInfo(platform);
  if (!info) return Log::Error("not found AssetbundleInfo [{}]", EnumName(platform));

  manager.storage_ = useCacheStorage ? BundleStorage::Cache
                     : info->DownloadUri.find(kLocalFolderScheme) != std::string::npos
                         ? BundleStorage::LocalStorage
                         : BundleStorage::Storage;
  Log::Info("AssetbundleManager::Initialize - instance.assetbundleInfo is {}.",
            StorageName(*manager.storage_));
  assetBundles.clear();
  manager.assetBundleUri = info->DownloadUri;
  manager.manifestName = info->ManifestName;
  // An earlier attempt's failure must not spoil this one.
  manager.errorMessage.clear();
  manager.startUp_ = manager.StartTask(manager.DownloadAssetbundleManifest());
}

Task AssetbundleManager::DownloadAssetbundleManifest() {
  bool complete = true;
  const std::string path = fmt::format("{}/{}", assetBundleUri, manifestName);
  Log::Info("AssetbundleManager::DownloadAssetbundleManifest - uri : {}", path);
  const Completion<std::vector<std::string>> signedUrl;
  WebServerManager::Instance().BucketAssetSignedURL({path}, signedUrl);
  const std::vector<std::string> urls = co_await signedUrl;
  const HttpResponse reply = co_await Http::Get(urls.front());
  std::shared_ptr<Bundle> bundle;
  if (reply.Ok()) bundle = co_await Bundle::OpenBytesAsync(manifestName, reply.body);
  const auto manifest = bundle ? bundle->Load<BundleManifest>(BundleManifest::kAssetName) : nullptr;
  if (manifest) {
    manifestBundle_ = bundle;
    assetBundleManifest_ = manifest;
  } else {
    complete = false;
    errorMessage = reply.Ok() ? "The manifest bundle holds no manifest" : reply.error;
    Log::Error("error download assetbundleManifest : {}", errorMessage);
  }
  co_await DownloadAssetbundleFileInfo();
  if (!errorMessage.empty()) complete = false;
  OnInitialize.Invoke(complete);
}

Task AssetbundleManager::DownloadAssetbundleFileInfo() {
  const std::string path = fmt::format("{}/fileInfo", assetBundleUri);
  Log::Info("AssetbundleManager::DownloadAssetbundleFileInfo - uri : {}", path);
  const Completion<std::vector<std::string>> signedUrl;
  WebServerManager::Instance().BucketAssetSignedURL({path}, signedUrl);
  const std::vector<std::string> urls = co_await signedUrl;
  const HttpResponse reply = co_await Http::Get(urls.front());
  if (!reply.Ok()) {
    errorMessage = reply.error;
    Log::Error("error download assetbundle fileinfo : {}", errorMessage);
    co_return;
  }
  Log::Info("FileInfo : {}", reply.body);
  fileInfos_ = TryFromJson<AssetbundleFileInfoManager>(reply.body);
  if (!fileInfos_) Log::Warning("The file list cannot be read");
}

void AssetBundleManagerInitializer::OnCreate() {
  // Each boot's first scene brings one; the first lasts.
  if (instance) return Owner().Destroy();
  instance = this;
  AssetbundleManager::useCacheStorage = false;
  AssetbundleManager::useAssetbundle = true;
  Owner().KeepAcrossScenes();
  AssetbundleManager::OnInitialize.Add(this, [this](bool done) { Initialize(done); });
}

void AssetBundleManagerInitializer::Initialize(bool done) {
  isInitialized = true;
  Log::Info("AssetBundle Manager is Initialized ? {}", done);
  StartTask(LoadMasterData());
}

Task AssetBundleManagerInitializer::LoadMasterData() {
  co_await Until([] {
    return Scenes::Find<MasterDataLoader>(Search::All) != nullptr && WebRequestManager::instance;
  });
  Scenes::Find<MasterDataLoader>(Search::All)->Initialize(WebRequestManager::instance->phase);
}

}  // namespace tesslo
