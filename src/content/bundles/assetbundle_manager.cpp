/*
 * Drives the content bundles from start-up to unloading, through one lasting manager whose static
 * calls check readiness and then start a member task. A task leaves its result in a shared member
 * or in the back end's state, and the awaiting task reads it at once, before another request
 * overwrites it. Initialize has to come first: it picks the back end, fetches the manifest and the
 * file list, and raises OnInitialize. A download run then signs the listed names, sizes and opens
 * them one after another, and records each opened bundle in `assetBundles` by its lower-cased
 * name. The initializer component sets the mode and answers OnInitialize by loading the master
 * data.
 */
#include "content/bundles/assetbundle_manager.h"

#include "content/bundles/bundle_manifest.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "service/web_request_manager.h"
#include "service/web_server_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr std::string_view kLocalFolderScheme = "file://";

std::string_view StorageName(BundleStorage storage) {
  switch (storage) {
    case BundleStorage::LocalStorage: return "LocalStorageAssetbundleInfo";
    case BundleStorage::Storage: return "StorageAssetbundleInfo";
    case BundleStorage::Cache: return "CacheAssetbundleInfo";
  }
  // Reached only by a value outside the enumerators. Without a default case, the compiler can warn
  // here when a new storage kind is added.
  return "";
}

}  // namespace

std::shared_ptr<Bundle> AssetbundleManager::GetAssetBundle(std::string_view bundleName) {
  if (!useAssetbundle) return nullptr;
  const auto found = assetBundles.find(ToLowerAscii(bundleName));
  // Being in the map is not enough, because UnloadAsset closes a bundle and leaves its entry in
  // place.
  return found != assetBundles.end() && found->second->IsLoaded() ? found->second : nullptr;
}

void AssetbundleManager::OnCreate() {
  // A second manager removes its own object and leaves the first one in charge.
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void AssetbundleManager::OnDestroy() {
  // A duplicate that OnCreate turned away is destroyed too, and it must not clear the pointer to
  // the lasting manager.
  if (instance == this) instance = nullptr;
}

// With bundles off, a call to Initialize is enough; with them on, the manifest must have arrived
// as well. The file list is not required. Code behind this check may therefore use the manifest
// unchecked only once it knows that bundles are on.
bool AssetbundleManager::IsReady() {
  return instance && instance->initialized_ &&
         (!useAssetbundle || instance->assetBundleManifest_ != nullptr);
}

std::optional<BundleStorage> AssetbundleManager::Storage() {
  return instance ? instance->storage_ : std::nullopt;
}

// The pointer leads into the manager's own member, which the next start-up assigns anew, so do not
// keep it across one.
const AssetbundleFileInfoManager* AssetbundleManager::FileInfos() {
  if (!instance) return nullptr;
  const auto& infos = instance->fileInfos_;
  return infos ? &*infos : nullptr;
}

void AssetbundleManager::Initialize(const AssetbundleSettings* settings) {
  if (!instance) return Log::Error("not found AssetbundleManager instance");
  AssetbundleManager& manager = *instance;
  // The back end is replaced below, and a task of the last attempt may still use it.
  manager.StopAllTasks();
  // Set before anything is fetched, so on its own it does not mean that the manifest is there;
  // IsReady tests both.
  manager.initialized_ = true;
  // With bundles off the event is raised within this very call, so listeners must have been added
  // before it.
  if (!useAssetbundle) return OnInitialize.Invoke(true);
  if (!settings) settings = &CommonGlobalStateData::assetbundleSettings();
  ConfigPlayerPrefs::setString(CONFIGIDX::JENKINS_BUILD_NUMBER, settings->jenkinsBuildNumber);
  const Platform platform = Device::Current().GetPlatform();
  const AssetbundleSettingsInfo* info = settings->GetSettingsInfo(platform);
  if (!info) return Log::Error("not found AssetbundleInfo [{}]", EnumName(platform));

  if (info->DownloadUri.find(kLocalFolderScheme) != std::string::npos) {
    manager.storage_ = BundleStorage::LocalStorage;
  } else {
    manager.storage_ = useCacheStorage ? BundleStorage::Cache : BundleStorage::Storage;
  }
  Log::Info("AssetbundleManager::Initialize - instance.assetbundleInfo is {}.",
            StorageName(*manager.storage_));
  switch (*manager.storage_) {
    case BundleStorage::LocalStorage:
      manager.assetbundleInfo_ = std::make_unique<LocalStorageAssetbundleInfo>(info->DownloadUri);
      break;
    case BundleStorage::Cache:
      manager.assetbundleInfo_ = std::make_unique<CacheAssetbundleInfo>();
      break;
    case BundleStorage::Storage:
      manager.assetbundleInfo_ = std::make_unique<StorageAssetbundleInfo>(isDownloadHandlerFile);
      break;
  }
  // On a first start no manifest exists, so this returns without doing anything. On a restart the
  // earlier manifest still makes the manager ready, and the old list, index and signed addresses
  // go.
  ClearDownloadList();
  assetBundles.clear();
  manager.assetBundleUri = info->DownloadUri;
  manager.manifestName = info->ManifestName;
  // An earlier attempt's failure must not spoil this one.
  manager.errorMessage.clear();
  // Sizes hold for one manifest only, since the next may serve other content under the same names.
  manager.toldSizes_.clear();
  // The handle is kept so that HasStartUpEnded can tell an attempt that ran to its end from one
  // that was stopped.
  manager.startUp_ = manager.StartTask(manager.DownloadAssetbundleManifest());
}

// Fetches the manifest bundle, then the file list even if the first step failed, and raises
// OnInitialize once for both. When both requests fail, the file list's error replaces the
// manifest's in `errorMessage`.
Task AssetbundleManager::DownloadAssetbundleManifest() {
  bool complete = true;
  const std::string path = fmt::format("{}/{}", assetBundleUri, manifestName);
  Log::Info("AssetbundleManager::DownloadAssetbundleManifest - uri : {}", path);
  co_await Fetch(path);
  // Moved out because the file list's Fetch further down reuses `fetched_`.
  const HttpResponse reply = std::move(fetched_);
  std::shared_ptr<Bundle> bundle;
  if (reply.Ok()) bundle = co_await Bundle::OpenBytesAsync(manifestName, reply.body);
  // The bundle is null when the request failed and also when the bytes did not open as one, so
  // both cases end in the branch for a missing manifest.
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
  // Initialize emptied the message, so any text in it now comes from this attempt.
  if (!errorMessage.empty()) complete = false;
  OnInitialize.Invoke(complete);
}

Task AssetbundleManager::DownloadAssetbundleFileInfo() {
  const std::string path = fmt::format("{}/fileInfo", assetBundleUri);
  Log::Info("AssetbundleManager::DownloadAssetbundleFileInfo - uri : {}", path);
  co_await Fetch(path);
  const HttpResponse reply = std::move(fetched_);
  if (!reply.Ok()) {
    errorMessage = reply.error;
    Log::Error("error download assetbundle fileinfo : {}", errorMessage);
    co_return;
  }
  Log::Info("FileInfo : {}", reply.body);
  fileInfos_ = TryFromJson<AssetbundleFileInfoManager>(reply.body);
  // An unreadable list sets no error, so the start-up can still succeed. Sizes are then asked for
  // bundle by bundle.
  if (!fileInfos_) Log::Warning("The file list cannot be read");
}

Task AssetbundleManager::Fetch(std::string path) {
  fetched_ = {};
  // A folder of bundles is read where it lies, without the service.
  if (storage_ == BundleStorage::LocalStorage) {
    const std::string file = ReplaceAll(path, kLocalFolderScheme, "");
    const std::optional<std::string> bytes = Files::IsFile(file) ? Files::Read(file) : std::nullopt;
    // The outcome of the file read takes the form of a web reply, so callers treat both sources
    // alike. An empty file is a success with an empty body; only a file that is missing or cannot
    // be read sets the error.
    fetched_.error = bytes ? "" : fmt::format("not found bundleFile : [{}]", file);
    fetched_.body = bytes.value_or("");
    co_return;
  }
  const Completion<std::vector<std::string>> signedUrl;
  WebServerManager::Instance().BucketAssetSignedURL({path}, signedUrl);
  const std::vector<std::string> urls = co_await signedUrl;
  fetched_ = co_await Http::Get(urls.front());
}

// The download list and its run.

void AssetbundleManager::ClearDownloadList() {
  // Clears the error text and the signed addresses along with the list, so the message of a failed
  // run lasts until the next list is begun.
  if (!IsReady()) return;
  instance->downloadIndex_ = 0;
  instance->downloadList_.clear();
  instance->errorMessage.clear();
  instance->bundleName_.clear();
  instance->signedURLDictionary_.clear();
}

// Adds to the end without looking for duplicates, and takes only the entry's own dependencies, not
// theirs in turn. If A and B both depend on C, adding both gives C, A, C, B and a maximum count of
// 4. The second C costs no fetch, as DownloadOne finishes at once for a loaded bundle.
void AssetbundleManager::AddDownloadList(const std::string& bundleName, bool AddtiveDependencies) {
  if (!IsReady()) return;
  Log::Info("############# bundleName : {}", bundleName);
  Log::Info("############# AddtiveDependencies : {}", AddtiveDependencies);
  // With bundles off the manager is ready without a manifest, and a bundle has no dependencies.
  const auto& manifest = instance->assetBundleManifest_;
  const BundleManifest::Entry* entry = manifest ? manifest->Find(bundleName) : nullptr;
  if (AddtiveDependencies && entry) {
    for (const std::string& dependency : entry->dependencies) {
      instance->downloadList_.push_back(dependency);
    }
  }
  instance->downloadList_.push_back(bundleName);
}

bool AssetbundleManager::hasDownloadList(const std::string& bundleName) {
  if (!IsReady()) return false;
  return std::ranges::any_of(instance->downloadList_, [&](const std::string& entry) {
    return ToLowerAscii(entry) == ToLowerAscii(bundleName);
  });
}

// Neither this call nor the run resets the index. If the third of five bundles failed, the index
// stays at 2, and calling this again resumes with that bundle. Clear the list first to start from
// the beginning.
void AssetbundleManager::StartDownloadAssetbundle() {
  if (!IsReady()) return;
  if (!useAssetbundle) return CallIfSet(OnFinished);
  instance->StartTask(instance->DownloadRun());
}

void AssetbundleManager::StartDownloadAssetbundle(const std::string& bundleName,
                                                  bool AddtiveDependencies) {
  if (!IsReady()) return;
  ClearDownloadList();
  AddDownloadList(bundleName, AddtiveDependencies);
  StartDownloadAssetbundle();
}

void AssetbundleManager::StartDownloadAllAssetbundle() {
  if (!IsReady()) return;
  if (!useAssetbundle) return CallIfSet(OnFinished);
  ClearDownloadList();
  // The manifest cannot be null here: the manager is ready and bundles are on. Dependencies need
  // no separate step, because the manifest's bundles are all listed.
  for (const BundleManifest::Entry& entry : instance->assetBundleManifest_->bundles) {
    instance->downloadList_.push_back(entry.name);
  }
  StartDownloadAssetbundle();
}

// The table's keys are lower-cased and the name is looked up as given, so pass it in lower case. A
// name that was not signed gives an empty string.
std::string AssetbundleManager::FindSignedURL(const std::string& bundleName) {
  if (!IsReady()) return "";
  const auto found = instance->signedURLDictionary_.find(bundleName);
  return found == instance->signedURLDictionary_.end() ? "" : found->second;
}

void AssetbundleManager::CancelDownload() {
  // Also while the start-up still fetches the manifest: the next boot starts it again.
  if (!instance) return;
  // The stopped tasks drop their requests, and a dropped download takes its unfinished file.
  instance->StopAllTasks();
  if (instance->assetbundleInfo_) instance->assetbundleInfo_->DropReadAhead();
  // A load stopped midway never reaches the line in LoadOnly that resets this flag.
  isDownloading = false;
}

std::vector<std::string> AssetbundleManager::DownloadBundleList() {
  return instance ? instance->downloadList_ : std::vector<std::string>();
}
int AssetbundleManager::DownloadMaxCount() {
  return instance ? static_cast<int>(instance->downloadList_.size()) : 0;
}
// Counts from the run's index, so a finished run of 3 bundles reports 4, one more than the maximum
// count.
int AssetbundleManager::DownloadIndex() { return instance ? instance->downloadIndex_ + 1 : 0; }
std::string AssetbundleManager::DownloadBundleName() {
  return instance && !instance->isDone_ ? instance->bundleName_ : "";
}
float AssetbundleManager::Progress() {
  if (!instance || !instance->fetching_ || !instance->assetbundleInfo_) return 0;
  return instance->assetbundleInfo_->Progress();
}
int64_t AssetbundleManager::AssetbundleSize() {
  return instance && instance->assetbundleInfo_ ? instance->assetbundleInfo_->AssetbundleSize() : 0;
}

// The hash tells the back end which version of the bundle the manifest expects. It is empty for a
// name the manifest does not list.
std::string AssetbundleManager::HashOf(const std::string& bundleName) const {
  const BundleManifest::Entry* entry =
      assetBundleManifest_ ? assetBundleManifest_->Find(bundleName) : nullptr;
  return entry ? entry->hash : "";
}

// Replaces the whole table with one request for all the names. They are taken by value because the
// task waits for the service, and the caller's list may change meanwhile.
Task AssetbundleManager::SignBundles(std::vector<std::string> names) {
  signedURLDictionary_.clear();
  // The folder of bundles needs no addresses.
  if (storage_ == BundleStorage::LocalStorage) co_return;
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) {
    paths.push_back(fmt::format("{}/{}", assetBundleUri, ToLowerAscii(name)));
  }
  const Completion<std::vector<std::string>> signedUrls;
  WebServerManager::Instance().BucketAssetSignedURL(paths, signedUrls);
  const std::vector<std::string> urls = co_await signedUrls;
  // Stops at the shorter of the two lists, so a name without an answer simply has no entry.
  for (size_t index = 0; index < names.size() && index < urls.size(); ++index) {
    signedURLDictionary_.emplace(ToLowerAscii(names[index]), urls[index]);
  }
}

// Works from the current index to the end of the list and stops at the first failure. An empty
// list counts as success and raises OnFinished.
Task AssetbundleManager::DownloadRun() {
  isDone_ = false;
  fetching_ = false;
  // Stored bundles open while the addresses are being signed.
  for (const std::string& name : downloadList_) {
    if (!IsLoadedBundle(name)) assetbundleInfo_->ReadAhead(name, HashOf(name));
  }
  co_await SignBundles(downloadList_);
  bool complete = true;
  while (downloadIndex_ < DownloadMaxCount() && complete) {
    bundleName_ = downloadList_[downloadIndex_];
    co_await DownloadOne(bundleName_);
    // The next bundle's progress starts from nothing, not from this one's end.
    fetching_ = false;
    complete = bundleComplete_;
    if (complete) ++downloadIndex_;
  }
  // After a failure, the bundles behind the failed one may have been opened ahead with no load
  // left to take them.
  assetbundleInfo_->DropReadAhead();
  // Set before the callback, so that a listener already sees the run as ended.
  isDone_ = true;
  CallIfSet(complete ? OnFinished : OnFailedDownload);
}

// The file list answers without a request; only a bundle it lacks goes to the back end.
Task AssetbundleManager::FindSize(std::string name) {
  const std::string key = ToLowerAscii(name);
  const AssetbundleFileInfo* info = fileInfos_ ? fileInfos_->GetFileInfo(key) : nullptr;
  if (info) {
    foundSize_ = info->fileSize;
    co_return;
  }
  co_await AskSize(name);
}

Task AssetbundleManager::AskSize(std::string name) {
  const std::string key = ToLowerAscii(name);
  if (const auto told = toldSizes_.find(key); told != toldSizes_.end()) {
    foundSize_ = told->second;
    co_return;
  }
  co_await assetbundleInfo_->CheckAssetbundleSize(name, HashOf(name));
  foundSize_ = assetbundleInfo_->AssetbundleSize();
  // Only a size that came without an error is remembered, so a failed request is made again next
  // time.
  if (assetbundleInfo_->Error().empty()) toldSizes_[key] = foundSize_;
}

Task AssetbundleManager::DownloadOne(std::string name) {
  // Failure is assumed from the outset, so each early exit counts as one unless it sets the flag
  // itself.
  bundleComplete_ = false;
  const std::string key = ToLowerAscii(name);
  if (IsLoadedBundle(key)) {
    bundleComplete_ = true;
    co_return;
  }
  const std::string hash = HashOf(name);
  co_await FindSize(name);
  Log::Info("Assetbundle Name : {}, Size : {}", name, foundSize_);
  // Stored content needs no room, also on a full device.
  if (!assetbundleInfo_->IsDownloaded(name, hash)) {
    // The device reports megabytes while bundle sizes are in bytes, hence the conversion. Free
    // space exactly equal to the bundle's size is enough.
    const int64_t free = MegabytesToBytes(Device::Current().Space().freeMegabytes);
    if (free < foundSize_) {
      errorMessage = std::string(kDiskFull);
      Log::Error("error check assetbundleSize : {} [disk {} / bundleSize {}]", errorMessage, free,
                 foundSize_);
      co_return;
    }
  }
  fetching_ = true;
  co_await assetbundleInfo_->DownloadAssetbundle(name, hash);
  // The bundle itself is tested too, because a file that does not open as a bundle can leave no
  // error text behind.
  if (assetbundleInfo_->IsDone() && assetbundleInfo_->Error().empty() &&
      assetbundleInfo_->Assetbundle()) {
    assetBundles[key] = assetbundleInfo_->Assetbundle();
    bundleComplete_ = true;
    co_return;
  }
  errorMessage = assetbundleInfo_->Error();
  Log::Error("error download assetbundle : {}", errorMessage);
}

void AssetbundleManager::CheckAllAssetbundleSize(const std::vector<std::string>& bundleNames,
                                                 std::function<void(int64_t)> onComplete) {
  if (!IsReady()) return;
  if (!useAssetbundle) return CallIfSet(onComplete, int64_t{0});
  instance->StartTask(instance->SizeTotal(bundleNames, std::move(onComplete)));
}

// With the file list the total is ready without any request, and a bundle the list lacks adds 0:
// sizes 300, unlisted and 200 give 500. Without the list, the names are signed first and then
// asked for one at a time, because each answer arrives in the same `foundSize_`.
Task AssetbundleManager::SizeTotal(std::vector<std::string> names,
                                   std::function<void(int64_t)> onComplete) {
  int64_t total = 0;
  if (fileInfos_) {
    for (const std::string& name : names) {
      const AssetbundleFileInfo* info = fileInfos_->GetFileInfo(ToLowerAscii(name));
      total += info ? info->fileSize : 0;
    }
    co_return CallIfSet(onComplete, total);
  }
  co_await SignBundles(names);
  for (const std::string& name : names) {
    co_await AskSize(name);
    total += foundSize_;
  }
  CallIfSet(onComplete, total);
}

void AssetbundleManager::CheckAssetbundleSize(const std::string& bundleName,
                                              std::function<void(int64_t)> onComplete) {
  if (!IsReady()) return;
  if (!useAssetbundle) return CallIfSet(onComplete, int64_t{0});
  instance->StartTask(instance->SizeOne(bundleName, std::move(onComplete)));
}

// Goes straight to the back end, consulting neither the file list nor the remembered sizes.
Task AssetbundleManager::SizeOne(std::string name, std::function<void(int64_t)> onComplete) {
  co_await assetbundleInfo_->CheckAssetbundleSize(name, HashOf(name));
  CallIfSet(onComplete, assetbundleInfo_->AssetbundleSize());
}

void AssetbundleManager::StartLoadAssetbundle(const std::string& bundleName,
                                              std::function<void(bool)> onComplete) {
  if (!IsReady()) return;
  if (!useAssetbundle) return CallIfSet(onComplete, true);
  instance->StartTask(instance->LoadOnly(bundleName, std::move(onComplete)));
}

// Opens a bundle outside the download run, leaving the list and its index alone. One that is
// already loaded is reported as a success without touching the back end.
Task AssetbundleManager::LoadOnly(std::string name, std::function<void(bool)> onComplete) {
  isDownloading = true;
  bool loaded = IsLoadedBundle(name);
  if (!loaded) {
    co_await assetbundleInfo_->LoadAssetbundle(name, HashOf(name));
    loaded = assetbundleInfo_->IsDone() && assetbundleInfo_->Error().empty() &&
             assetbundleInfo_->Assetbundle();
    if (loaded) {
      assetBundles[ToLowerAscii(name)] = assetbundleInfo_->Assetbundle();
    } else {
      errorMessage = assetbundleInfo_->Error();
      Log::Error("error load assetbundle : {}", errorMessage);
    }
  }
  // The callback runs while `isDownloading` is still true, so a listener that checks the flag sees
  // the load as under way.
  CallIfSet(onComplete, loaded);
  isDownloading = false;
}

bool AssetbundleManager::IsLoadedBundle(const std::string& bundleName) {
  if (!useAssetbundle) return true;
  const auto found = assetBundles.find(ToLowerAscii(bundleName));
  // The map is static and can outlive the manager, so its entries count only while an instance
  // exists.
  return instance && found != assetBundles.end() && found->second->IsLoaded();
}

void AssetbundleManager::UnloadAsset(const std::string& bundleName, bool) {
  if (!IsReady() || !useAssetbundle) return;
  const auto found = assetBundles.find(ToLowerAscii(bundleName));
  // The entry stays in the map, now closed. The next load or download of that name puts a new
  // bundle in its place.
  if (found != assetBundles.end()) found->second->Unload();
}

void AssetbundleManager::UnloadAssetbundle(const std::string& bundleName) {
  if (!IsReady() || !useAssetbundle) return;
  // Closed explicitly before the entry goes: erasing only drops the map's share, and another
  // holder would keep the bundle open.
  UnloadAsset(bundleName, true);
  assetBundles.erase(ToLowerAscii(bundleName));
}

void AssetbundleManager::ClearCache() {
  if (!IsReady() || !useAssetbundle) return;
  // Open bundles are closed before the back end is told to delete what it holds.
  for (auto& [name, bundle] : assetBundles) bundle->Unload();
  assetBundles.clear();
  instance->assetbundleInfo_->ClearCache();
}

bool AssetbundleManager::ClearCachedVersion(const std::string& bundleName) {
  if (!IsReady()) return false;
  if (!useAssetbundle) return true;
  // Passes the hash from the current manifest, so the request is for that version.
  return instance->assetbundleInfo_->ClearCachedVersion(bundleName, instance->HashOf(bundleName));
}

bool AssetbundleManager::IsCached(const std::string& bundleName) {
  if (!IsReady()) return false;
  if (!useAssetbundle) return true;
  return instance->assetbundleInfo_->IsDownloaded(bundleName, instance->HashOf(bundleName));
}

bool AssetbundleManager::HasBundleNameInManifest(const std::string& bundleName) {
  if (!IsReady()) return false;
  if (!useAssetbundle) return true;
  return instance->assetBundleManifest_->Find(ToLowerAscii(bundleName)) != nullptr;
}

void AssetBundleManagerInitializer::OnCreate() {
  // Each boot's first scene brings one; the first lasts.
  if (instance) return Owner().Destroy();
  instance = this;
  // These replace the defaults declared in the manager and must be in place before its Initialize
  // reads them. Unless the address names a folder, bundles then go into the app's own files.
  AssetbundleManager::useCacheStorage = false;
  AssetbundleManager::useAssetbundle = true;
  Owner().KeepAcrossScenes();
  AssetbundleManager::OnInitialize.Add(this, [this](bool done) { Initialize(done); });
}

// Runs each time the manager raises OnInitialize. The result is only logged, so loading the master
// data starts after a failed attempt as well.
void AssetBundleManagerInitializer::Initialize(bool done) {
  isInitialized = true;
  Log::Info("AssetBundle Manager is Initialized ? {}", done);
  StartTask(LoadMasterData());
}

Task AssetBundleManagerInitializer::LoadMasterData() {
  // Either object may appear later than the manager's start-up ends, so this waits for both,
  // without a time limit.
  co_await Until([] {
    return Scenes::Find<MasterDataLoader>(Search::All) != nullptr && WebRequestManager::instance;
  });
  Scenes::Find<MasterDataLoader>(Search::All)->Initialize(WebRequestManager::instance->phase);
}

}  // namespace tesslo
