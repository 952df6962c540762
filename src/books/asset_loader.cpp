/*
 * Loads book assets for links and shares them by path: a load looks among the assets already
 * loaded, then in the registered bundles, then in the resources. AssetLoader keeps one state for
 * the whole process, while an AssetLink holds at most one asset and one request, and counts one
 * reference for the asset it holds. AssetLoadRequest wraps one source and moves on when IsDone or
 * Result is called, so it has to be polled to finish. An asset is released when its last counted
 * reference goes.
 */
#include "books/asset_loader.h"

#include "books/reference_counts.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace tesslo {
namespace {

// Both maps are keyed by the link's path, not its guid. An asset can be in loadedAssets before a
// reference to it is counted.
struct LoaderState {
  std::vector<AssetLoader::RegisteredBundle> bundles;
  std::map<std::string, AssetRequestPtr> loadingAssets;
  std::map<std::string, std::shared_ptr<Asset>> loadedAssets;
  ReferenceCounts<Asset> referencedAssets;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

bool IsUsable(const AssetLoader::RegisteredBundle& entry) {
  return entry.bundle && entry.bundle->IsLoaded();
}

const BundleEntry* FindByPath(Bundle& bundle, const std::string& path, std::string_view type) {
  return bundle.Find(path, type);
}

// Drops the cache entry before the release, so that a later load can't be handed a released asset.
// The map is keyed by path, hence the search by value, which ends at the erase because that
// invalidates the iterator.
void LetGo(const std::shared_ptr<Asset>& asset) {
  LoaderState& state = State();
  for (auto entry = state.loadedAssets.begin(); entry != state.loadedAssets.end(); ++entry) {
    if (entry->second == asset) {
      state.loadedAssets.erase(entry);
      break;
    }
  }
  Assets::Release(*asset);
}

}  // namespace

// The request.

AssetLoadRequest::AssetLoadRequest(std::shared_ptr<Asset> completed)
    : asset_(std::move(completed)), isDone_(true), isFullyDone_(true) {}

AssetLoadRequest::AssetLoadRequest(AssetRequest bundleRequest)
    : bundleRequest_(std::move(bundleRequest)) {}

AssetLoadRequest::AssetLoadRequest(ResourceOperation resourceRequest)
    : resourceRequest_(std::move(resourceRequest)) {}

AssetLoadRequest::AssetLoadRequest(std::shared_ptr<AssetLoadRequest> other, Convert convert)
    : otherRequest_(std::move(other)), convert_(std::move(convert)) {}

Wait UntilDone(AssetRequestPtr request) {
  return Until([request = std::move(request)] { return request->IsDone(); });
}

bool AssetLoadRequest::IsDone() {
  CheckIfDone();
  return isDone_;
}

std::shared_ptr<Asset> AssetLoadRequest::Result() {
  CheckIfDone();
  return asset_;
}

float AssetLoadRequest::Progress() {
  if (isDone_) return 1;
  if (bundleRequest_) return bundleRequest_->IsDone() ? 1 : 0;
  if (resourceRequest_) return resourceRequest_->Progress();
  if (otherRequest_) return otherRequest_->Progress();
  return 1;
}

// Callers see the request done at once, with no asset, but isFullyDone_ stays false: the source
// may still deliver, and a later CheckIfDone then unloads what arrives.
void AssetLoadRequest::Abort() {
  if (isDone_ || isAborted_) return;
  isAborted_ = true;
  asset_ = nullptr;
  Finish(false);
}

// A request already done runs the callback before OnDone returns, so callers must have their own
// state ready first.
void AssetLoadRequest::OnDone(std::function<void()> callback) {
  if (isDone_) {
    callback();
    return;
  }
  doneCallbacks_.push_back(std::move(callback));
}

void AssetLoadRequest::UnloadAbortedAsset(const std::shared_ptr<Asset>& asset) {
  AssetLoader::UnloadAssetWithoutReferences(asset);
}

void AssetLoadRequest::CheckIfDone() {
  if (isFullyDone_) return;
  std::shared_ptr<Asset> result;
  if (bundleRequest_) {
    if (!bundleRequest_->IsDone()) return;
    result = bundleRequest_->Result();
  } else if (resourceRequest_) {
    if (!resourceRequest_->IsDone()) return;
    result = resourceRequest_->Result();
  } else if (otherRequest_) {
    if (!otherRequest_->IsDone()) return;
    const std::shared_ptr<Asset> source = otherRequest_->Result();
    result = source;
    if (source && convert_) {
      try {
        result = convert_(source);
      } catch (const std::exception& failure) {
        Log::Error("Failed to convert asset: {}\nSee below for more details.", failure.what());
        Log::Error("{}", failure.what());
        result = nullptr;
      }
      // The source was needed only for the conversion, also when that failed and `result` is null.
      // A convert that hands back the source itself keeps it.
      if (result != source) AssetLoader::UnloadAssetWithoutReferences(source);
    }
    otherRequest_ = nullptr;
  }
  if (!isAborted_) asset_ = std::move(result);
  if (isAborted_ && result) UnloadAbortedAsset(result);
  // After an abort isDone_ is already set, so this only closes the request and doesn't run the
  // callbacks twice.
  Finish(true);
}

void AssetLoadRequest::Finish(bool fullyDone) {
  // Keeps the request alive through callbacks that let go of it.
  const std::shared_ptr<AssetLoadRequest> self = weak_from_this().lock();
  if (fullyDone && !isFullyDone_) {
    isFullyDone_ = true;
    if (isAborted_) asset_ = nullptr;
  }
  if (isDone_) return;
  // Set before the callbacks run, so one that calls OnDone again is answered at once instead of
  // adding to the list.
  isDone_ = true;
  const std::vector<std::function<void()>> callbacks = std::move(doneCallbacks_);
  doneCallbacks_.clear();
  for (const auto& callback : callbacks) Guarded("a book asset's load", callback);
}

// The link.

AssetLink::AssetLink(std::string assetPath, std::string assetGuid)
    : path(std::move(assetPath)), guid(std::move(assetGuid)) {}

// Copies only where to load from. The loaded asset and running request stay as they are, so
// reference counts remain matched and LoadAny answers the old asset until Unload.
AssetLink& AssetLink::operator=(const AssetLink& other) {
  if (this == &other) return *this;
  path = other.path;
  guid = other.guid;
  return *this;
}

AssetLink::~AssetLink() {
  // A load that outlives its link must not complete into it.
  if (AssetRequestPtr request = std::exchange(loadRequest_, nullptr)) request->Abort();
}

// Counts one reference however often it is called, to match the single release in Unload. A
// failure or an asset of the wrong type isn't remembered, so the next call tries again.
std::shared_ptr<Asset> AssetLink::LoadAny() {
  if (loadedAsset_) return loadedAsset_;
  std::shared_ptr<Asset> asset = AssetLoader::LoadAsset(*this, AssetType());
  if (asset && !Fits(*asset)) asset = nullptr;
  loadedAsset_ = asset;
  if (loadedAsset_) AssetLoader::RegisterReferencedAsset(*loadedAsset_);
  return loadedAsset_;
}

AssetRequestPtr AssetLink::LoadAnyAsync() {
  if (loadedAsset_) return std::make_shared<AssetLoadRequest>(loadedAsset_);
  if (loadRequest_) return loadRequest_;
  AssetRequestPtr request = AssetLoader::LoadAssetAsync(
      *this, AssetType(), [this](const Asset& asset) { return Fits(asset); });
  if (!request) return nullptr;
  // Has to come before OnDone, which may call back at once: OnAsyncLoadDone ignores a request that
  // isn't loadRequest_.
  loadRequest_ = request;
  // The link outlives its requests only while it holds them; Unload aborts the one it holds.
  request->OnDone([this, weak = std::weak_ptr(request)] {
    if (const AssetRequestPtr done = weak.lock()) OnAsyncLoadDone(done);
  });
  return request;
}

void AssetLink::OnAsyncLoadDone(const AssetRequestPtr& request) {
  if (request != loadRequest_) return;
  loadRequest_ = nullptr;
  std::shared_ptr<Asset> asset = request->Result();
  if (asset && !Fits(*asset)) asset = nullptr;
  loadedAsset_ = asset;
  if (loadedAsset_) AssetLoader::RegisterReferencedAsset(*loadedAsset_);
}

void AssetLink::Unload() {
  // Cleared before Abort, which runs the callbacks at once; OnAsyncLoadDone then finds no match
  // and leaves the link alone.
  if (AssetRequestPtr request = std::exchange(loadRequest_, nullptr)) request->Abort();
  if (std::shared_ptr<Asset> asset = std::exchange(loadedAsset_, nullptr)) {
    AssetLoader::UnloadAsset(asset);
  }
}

std::shared_ptr<Asset> AssetLink::LoadForEditor() const {
  return AssetLoader::LoadAssetForEditor(*this, AssetType());
}

// The loader.

std::shared_ptr<Asset> AssetLoader::LoadAssetForEditor(const AssetLink& link,
                                                       std::string_view type) {
  return loadAssetEditor ? loadAssetEditor(link.path, type) : nullptr;
}

// Order counts: LoadAsset and LoadCompanion take the first usable bundle that has the asset.
void AssetLoader::AddAssetBundle(std::string name, std::shared_ptr<Bundle> bundle) {
  State().bundles.push_back({std::move(name), std::move(bundle)});
}

void AssetLoader::ClearAssetBundle() { State().bundles.clear(); }

const std::vector<AssetLoader::RegisteredBundle>& AssetLoader::AssetBundles() {
  return State().bundles;
}

std::shared_ptr<Asset> AssetLoader::FindLoadedAsset(const AssetLink& link) {
  const auto found = State().loadedAssets.find(link.path);
  return found == State().loadedAssets.end() ? nullptr : found->second;
}

// A cached asset is returned without a look at `type`; AssetLink::LoadAny tests it with Fits. What
// comes from Resources is cached here, while a bundle's asset is returned without being entered.
std::shared_ptr<Asset> AssetLoader::LoadAsset(const AssetLink& link, std::string_view type) {
  if (std::shared_ptr<Asset> loaded = FindLoadedAsset(link)) return loaded;
  for (const RegisteredBundle& entry : State().bundles) {
    if (!IsUsable(entry)) continue;
    if (const BundleEntry* found = FindByPath(*entry.bundle, link.path, type)) {
      return entry.bundle->Load(found);
    }
  }
  const std::optional<std::string> resourcePath = link.ResourcePath();
  if (!resourcePath) {
    Log::Error("Unable to load the asset from resources: {}", link.path);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = Resources::Load(*resourcePath, type);
  if (asset) State().loadedAssets[link.path] = asset;
  return asset;
}

std::shared_ptr<Asset> AssetLoader::LoadCompanion(const AssetLink& link, std::string_view type) {
  const std::optional<std::string> resourcePath = link.ResourcePath();
  if (!resourcePath) return nullptr;
  for (const RegisteredBundle& entry : State().bundles) {
    if (!IsUsable(entry)) continue;
    if (const BundleEntry* found = entry.bundle->FindPath(*resourcePath, type)) {
      return entry.bundle->Load(found);
    }
  }
  return Resources::Load(*resourcePath, type);
}

AssetRequestPtr AssetLoader::LoadAssetAsync(const AssetLink& link, std::string_view type,
                                            const std::function<bool(const Asset&)>& fits) {
  LoaderState& state = State();
  // A loaded asset of the wrong kind neither answers nor joins a running load: a new load starts
  // and, if it succeeds, takes over the path's cache entry. `fits` isn't kept after the call, so
  // it may capture its caller.
  if (std::shared_ptr<Asset> loaded = FindLoadedAsset(link); loaded && fits(*loaded)) {
    return std::make_shared<AssetLoadRequest>(loaded);
  } else if (!loaded) {
    const auto loading = state.loadingAssets.find(link.path);
    if (loading != state.loadingAssets.end()) return loading->second;
  }

  std::vector<std::string> names;
  names.reserve(state.bundles.size());
  for (const RegisteredBundle& entry : state.bundles) {
    // An unusable bundle keeps its place in the list, so that the index from ChooseBundle also
    // fits state.bundles.
    names.push_back(IsUsable(entry) ? entry.name : std::string());
  }
  const int chosen = ChooseBundle(names, link.path, [&](int index) {
    return FindByPath(*state.bundles[index].bundle, link.path, type) != nullptr;
  });
  AssetRequestPtr request;
  if (chosen >= 0) {
    Bundle& bundle = *state.bundles[chosen].bundle;
    // The very path first, so that Page2/bg is never taken for Page1/bg.
    const BundleEntry* entry = FindByPath(bundle, link.path, type);
    if (!entry) entry = bundle.Find(link.AssetName(), type);
    if (entry) request = std::make_shared<AssetLoadRequest>(bundle.LoadAsync(entry));
  }
  if (!request) {
    const std::optional<std::string> resourcePath = link.ResourcePath();
    if (!resourcePath) {
      Log::Error("Unable to load the asset from resources: {}", link.path);
      return nullptr;
    }
    request = std::make_shared<AssetLoadRequest>(Resources::LoadAsync(*resourcePath, type));
  }
  SaveLoadRequest(link, request);
  return request;
}

void AssetLoader::SaveLoadRequest(const AssetLink& link, const AssetRequestPtr& request) {
  LoaderState& state = State();
  if (request->IsDone()) {
    if (std::shared_ptr<Asset> asset = request->Result()) state.loadedAssets[link.path] = asset;
    return;
  }
  state.loadingAssets[link.path] = request;
  // A strong pointer here would make the request own itself through its own callback list.
  request->OnDone([path = link.path, weak = std::weak_ptr(request)] {
    LoaderState& later = State();
    const AssetRequestPtr done = weak.lock();
    const auto loading = later.loadingAssets.find(path);
    // Another request may have taken over this path meanwhile; its entry must stay.
    if (loading != later.loadingAssets.end() && loading->second == done) {
      later.loadingAssets.erase(loading);
    }
    // An aborted load has no result and so caches nothing.
    if (done && done->Result()) later.loadedAssets[path] = done->Result();
  });
}

void AssetLoader::RegisterReferencedAsset(const Asset& asset) {
  State().referencedAssets.Add(asset);
}

void AssetLoader::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  // Two links on one picture count 2: the first unload leaves 1, the second leaves 0 and lets it
  // go. An asset with no count is logged and not released.
  const std::optional<int> left = State().referencedAssets.Release(*asset);
  if (!left) {
    Log::Error("Attempted to unload an asset that was not referenced in the first place: {}",
               asset->name);
  } else if (*left < 1) {
    LetGo(asset);
  }
}

bool AssetLoader::UnloadAssetWithoutReferences(const std::shared_ptr<Asset>& asset) {
  // Spares an asset that a link still counts, as when an aborted load and a live link share it.
  if (!asset || ReferenceCount(*asset) > 0) return false;
  LetGo(asset);
  return true;
}

int AssetLoader::ReferenceCount(const Asset& asset) {
  return State().referencedAssets.Count(asset);
}

void AssetLoader::Reset() { State() = {}; }

const std::shared_ptr<Template>& BookAsset::GetPage(int index) const {
  // With 3 pages, 0 to 2 are valid; other indexes throw instead of answering null.
  if (index < 0 || index >= PageCount()) throw std::out_of_range("index");
  return pages[index];
}

}  // namespace tesslo
