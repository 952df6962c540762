/// Where the bundle manager keeps the bundles it has fetched. One back end is chosen at start-up:
/// files of the app's own with a hash file each, a folder that already holds every bundle, or a
/// cache keyed by address and version. A task leaves its result in the back end's state, which the
/// manager reads once the task has ended.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/core/task.h"
#include "engine/net/http.h"

namespace tesslo {

class IAssetbundleInfo {
 public:
  virtual ~IAssetbundleInfo() = default;

  float Progress() const { return progressValue; }
  bool IsDone() const { return isDone; }
  const std::string& Error() const { return errorMessage; }
  int64_t AssetbundleSize() const { return assetbundleSize; }
  const std::shared_ptr<Bundle>& Assetbundle() const { return assetBundle; }

  virtual void ClearCache() = 0;
  /// True when something was deleted.
  virtual bool ClearCachedVersion(const std::string& bundleName, const std::string& hash) = 0;
  /// Makes the bundle present, fetching it when needed, and opens it.
  virtual Task DownloadAssetbundle(std::string bundleName, std::string hash) = 0;
  virtual Task CheckAssetbundleSize(std::string bundleName, std::string hash) = 0;
  /// Opens a present bundle.
  virtual Task LoadAssetbundle(std::string bundleName, std::string hash) = 0;
  virtual bool IsDownloaded(const std::string& bundleName, const std::string& hash) = 0;
  /// Starts opening a bundle that is already present, so that its load later in the run finds it
  /// open or nearly so. Nothing for one that would have to be fetched.
  virtual void ReadAhead(const std::string& bundleName, const std::string& hash) = 0;
  /// Lets go of the bundles read ahead that no load took.
  void DropReadAhead() { readAhead_.clear(); }

 protected:
  void ResetState();
  /// Follows the request's progress until it is done.
  Task Poll(HttpRequest request);
  /// Asks the server for the bundle's size, which only the headers of a GET tell; leaves the size
  /// or the request's error in the state.
  Task AskSize(std::string bundleName);
  /// Opens the file; a file that is no bundle leaves `assetBundle` none and no error.
  Task LoadAsset(std::string path, std::string bundleName);
  /// A name that cannot stand as one path segment is an ordinary failure.
  bool RefuseUnsafeName(const std::string& bundleName);
  /// Starts opening the file, unless that has begun already.
  void ReadAheadFile(const std::string& path);

  std::shared_ptr<Bundle> assetBundle;
  float progressValue = 0;
  bool isDone = true;
  std::string errorMessage;
  int64_t assetbundleSize = 0;

 private:
  /// Files being opened ahead of their load, by path.
  std::map<std::string, BundleRequest, std::less<>> readAhead_;
};

/// Each bundle as a file beside a hash file, under AssetData in the persistent folder.
class StorageAssetbundleInfo : public IAssetbundleInfo {
 public:
  explicit StorageAssetbundleInfo(bool isDownloadHandlerFile);

  void ClearCache() override;
  bool ClearCachedVersion(const std::string& bundleName, const std::string& hash) override;
  Task DownloadAssetbundle(std::string bundleName, std::string hash) override;
  Task CheckAssetbundleSize(std::string bundleName, std::string hash) override;
  Task LoadAssetbundle(std::string bundleName, std::string hash) override;
  bool IsDownloaded(const std::string& bundleName, const std::string& hash) override;
  void ReadAhead(const std::string& bundleName, const std::string& hash) override;

  std::string GetHash(const std::string& bundleName) const;
  bool SaveHash(const std::string& bundleName, const std::string& hash) const;
  /// Empties the bundle's folder when its file is shorter than the served size.
  void CheckFileSize(const std::string& bundleName, const std::string& hash, int64_t size);

  const std::string storagePath;
  bool isDownloadHandlerFile = true;

 private:
  std::string Folder(const std::string& bundleName) const;
  std::string File(const std::string& bundleName) const;
  /// Downloads the bundle into its emptied folder, with its hash file; ends with `isDone` set only
  /// when it failed.
  Task Fetch(std::string bundleName, std::string hash);
  /// A stored file that does not open is emptied out, so that it is fetched anew.
  Task LoadStored(std::string bundleName, std::string hash);
};

/// A folder, named by a "file://" address, that holds every bundle. Nothing is fetched, and
/// nothing in it is ever deleted: it may hold the only copy.
class LocalStorageAssetbundleInfo : public IAssetbundleInfo {
 public:
  explicit LocalStorageAssetbundleInfo(const std::string& path);

  void ClearCache() override;
  bool ClearCachedVersion(const std::string& bundleName, const std::string& hash) override;
  Task DownloadAssetbundle(std::string bundleName, std::string hash) override;
  Task CheckAssetbundleSize(std::string bundleName, std::string hash) override;
  Task LoadAssetbundle(std::string bundleName, std::string hash) override;
  bool IsDownloaded(const std::string& bundleName, const std::string& hash) override;
  void ReadAhead(const std::string& bundleName, const std::string& hash) override;

  const std::string storagePath;

 private:
  /// The bundle's file, by its name as given or else lower-cased.
  std::string PathOf(const std::string& bundleName) const;
};

/// Leaves the keeping to the device's versioned bundle cache, which fetches each version once.
class CacheAssetbundleInfo : public IAssetbundleInfo {
 public:
  void ClearCache() override;
  bool ClearCachedVersion(const std::string& bundleName, const std::string& hash) override;
  Task DownloadAssetbundle(std::string bundleName, std::string hash) override;
  Task CheckAssetbundleSize(std::string bundleName, std::string hash) override;
  /// The cache serves a cached version without a transfer.
  Task LoadAssetbundle(std::string bundleName, std::string hash) override;
  bool IsDownloaded(const std::string& bundleName, const std::string& hash) override;
  void ReadAhead(const std::string& bundleName, const std::string& hash) override;

 private:
  /// The unsigned address by which the cache knows the bundle.
  static std::string AddressOf(const std::string& bundleName);
};

}  // namespace tesslo
