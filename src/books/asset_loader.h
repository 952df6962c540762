/// How a book finds its pictures and sounds. A page stores links, each an asset's project path;
/// the loader resolves a link in the bundles registered for the open book, else through the
/// resources, shares one copy and one load per path, and counts who holds each asset so that it
/// is let go when the last link does.
#pragma once

#include <map>
#include <unordered_map>

#include "books/asset_path.h"
#include "content/bundles/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/template.h"

namespace tesslo {

/// An asynchronous load, which a task waits for with `co_await UntilDone(request)`. It may wrap
/// another request with a conversion, which is how a picture's file becomes a texture.
class AssetLoadRequest : public std::enable_shared_from_this<AssetLoadRequest> {
 public:
  using Convert = std::function<std::shared_ptr<Asset>(const std::shared_ptr<Asset>& source)>;

  AssetLoadRequest() = default;
  explicit AssetLoadRequest(std::shared_ptr<Asset> completed);
  explicit AssetLoadRequest(AssetRequest bundleRequest);
  explicit AssetLoadRequest(ResourceOperation resourceRequest);
  AssetLoadRequest(std::shared_ptr<AssetLoadRequest> other, Convert convert);
  virtual ~AssetLoadRequest() = default;

  /// Finished or aborted, with the done callbacks run.
  bool IsDone();
  std::shared_ptr<Asset> Result();
  bool IsAborted() const { return isAborted_; }
  /// The underlying load has finished too, which after an abort comes later.
  bool IsFullyDone() const { return isFullyDone_; }
  float Progress();
  /// Every holder of the request sees it done with nothing; what the load makes later is let go.
  void Abort();
  /// Runs once it is done, at once when it is.
  void OnDone(std::function<void()> callback);

 protected:
  virtual void UnloadAbortedAsset(const std::shared_ptr<Asset>& asset);

 private:
  void CheckIfDone();
  void Finish(bool fullyDone);

  std::optional<AssetRequest> bundleRequest_;
  std::optional<ResourceOperation> resourceRequest_;
  std::shared_ptr<AssetLoadRequest> otherRequest_;
  Convert convert_;
  std::shared_ptr<Asset> asset_;
  std::vector<std::function<void()>> doneCallbacks_;
  bool isDone_ = false;
  bool isAborted_ = false;
  bool isFullyDone_ = false;
};

using AssetRequestPtr = std::shared_ptr<AssetLoadRequest>;

/// Goes on once `request` is done.
Wait UntilDone(AssetRequestPtr request);

/// A link from a page to one asset, by its project path, such as
/// `Assets/AssetBundle/Books/Resources/Tiger/Page1/bg.bytes`. `guid` is carried and plays no part.
class AssetLink {
 public:
  AssetLink() = default;
  AssetLink(std::string assetPath, std::string assetGuid);
  AssetLink(const AssetLink& other) : path(other.path), guid(other.guid) {}
  AssetLink& operator=(const AssetLink& other);
  virtual ~AssetLink();

  const std::string& AssetPath() const { return path; }
  void SetAssetPath(std::string value) { path = std::move(value); }
  AssetPathDetails Details() const { return DetailsFromPath(path); }
  std::string AssetName() const { return Details().name; }
  std::string AssetExtension() const { return Details().extension; }
  std::optional<std::string> ResourcePath() const { return Details().resourcePath; }
  bool IsSet() const { return !path.empty(); }

  /// The asset held, loading it at once when there is none.
  virtual std::shared_ptr<Asset> LoadAny();
  /// The same load for everyone who asks while it runs; none when there is nothing to load.
  virtual AssetRequestPtr LoadAnyAsync();
  /// Lets go of the asset, and aborts a load that still runs.
  virtual void Unload();
  /// Through the authoring loader, which the app has none of.
  std::shared_ptr<Asset> LoadForEditor() const;
  const std::shared_ptr<Asset>& Held() const { return loadedAsset_; }

  std::string path;
  std::string guid;

  TESSLO_DESCRIBE(AssetLink, (), path, guid)

 protected:
  /// The type that the link loads.
  virtual std::string_view AssetType() const = 0;
  virtual bool Fits(const Asset& asset) const = 0;

 private:
  void OnAsyncLoadDone(const AssetRequestPtr& request);

  AssetRequestPtr loadRequest_;
  std::shared_ptr<Asset> loadedAsset_;
};

template <class T>
class TypedAssetLink : public AssetLink {
 public:
  using AssetLink::AssetLink;
  std::shared_ptr<T> Load() { return std::dynamic_pointer_cast<T>(LoadAny()); }
  AssetRequestPtr LoadAsync() { return LoadAnyAsync(); }

 protected:
  std::string_view AssetType() const override { return T::kAssetType; }
  bool Fits(const Asset& asset) const override { return dynamic_cast<const T*>(&asset); }
};

class AudioAssetLink : public TypedAssetLink<AudioClip> {
 public:
  using TypedAssetLink::TypedAssetLink;
  TESSLO_DESCRIBE(AudioAssetLink, (AssetLink))
};

namespace AssetLoader {

/// A bundle registered for the open book; `bundle` is none for one that was not loaded.
struct RegisteredBundle {
  std::string name;
  std::shared_ptr<Bundle> bundle;
};

/// Loads an asset while a page is being made, outside the app; none in the app.
inline std::function<std::shared_ptr<Asset>(const std::string& path, std::string_view type)>
    loadAssetEditor;
std::shared_ptr<Asset> LoadAssetForEditor(const AssetLink& link, std::string_view type);

void AddAssetBundle(std::string name, std::shared_ptr<Bundle> bundle);
/// Caches and counts stay.
void ClearAssetBundle();
const std::vector<RegisteredBundle>& AssetBundles();

/// The cached asset of the path, else from the first registered bundle that holds that very path,
/// else through the resources. `type` empty stands for any.
std::shared_ptr<Asset> LoadAsset(const AssetLink& link, std::string_view type = {});
/// A load shared with everyone who asks for the path while it runs. `fits` tells whether a cached
/// asset has the type asked for; one that has not is loaded anew.
AssetRequestPtr LoadAssetAsync(const AssetLink& link, std::string_view type,
                               const std::function<bool(const Asset&)>& fits);

/// An asset of another type at the link's resource path, such as a recording's word times: from
/// the registered bundles, else through the resources. Neither cached nor counted.
std::shared_ptr<Asset> LoadCompanion(const AssetLink& link, std::string_view type);

std::shared_ptr<Asset> FindLoadedAsset(const AssetLink& link);
void SaveLoadRequest(const AssetLink& link, const AssetRequestPtr& request);

void RegisterReferencedAsset(const Asset& asset);
/// Drops one reference, and lets go of the asset at none.
void UnloadAsset(const std::shared_ptr<Asset>& asset);
/// Lets go of an asset that nobody references; false when somebody does.
bool UnloadAssetWithoutReferences(const std::shared_ptr<Asset>& asset);
int ReferenceCount(const Asset& asset);
/// Forgets every cache, count and bundle, as at the start of the process.
void Reset();

}  // namespace AssetLoader

/// One book: its name and its page templates, in order.
class BookAsset {
 public:
  int PageCount() const { return static_cast<int>(pages.size()); }
  /// Throws std::out_of_range outside the pages.
  const std::shared_ptr<Template>& GetPage(int index) const;

  std::string displayName = "New Book";
  std::vector<std::shared_ptr<Template>> pages;
};

}  // namespace tesslo
