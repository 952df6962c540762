/*
 * Finds, downloads and opens asset bundles from three places: the app's own folder, a folder
 * supplied from outside, and the device's bundle cache. Downloads and loads are coroutines that
 * reset the shared result fields, refuse names that cannot be a file, and leave their outcome in
 * assetBundle, errorMessage and isDone for the caller to watch. As those fields belong to the
 * object, it can serve one operation at a time. A bundle opened early by ReadAhead is picked up by
 * the next load of the same path.
 */
#include "content/bundles/assetbundle_info.h"

#include <filesystem>

#include "content/bundles/assetbundle_manager.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/store/bundle_cache.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"

namespace tesslo {
namespace {

constexpr std::string_view kLocalFolderScheme = "file://";
/// The hash text's length, written before it as one byte.
constexpr char kHashLengthPrefix = 0x20;

}  // namespace

// Early openings are kept, so that a ReadAhead made before a download or load is still there for
// it to use.
void IAssetbundleInfo::ResetState() {
  assetBundle = nullptr;
  isDone = false;
  progressValue = 0;
  errorMessage.clear();
  assetbundleSize = 0;
}

Task IAssetbundleInfo::Poll(HttpRequest request) {
  while (!request.IsDone()) {
    progressValue = request.Progress();
    co_await NextFrame();
  }
}

// A missing file sets errorMessage, but a file that exists and does not open leaves both
// assetBundle and errorMessage empty. The callers rely on that difference to decide whether to
// throw the stored copy away.
Task IAssetbundleInfo::LoadAsset(std::string path, std::string bundleName) {
  if (!Files::IsFile(path)) {
    errorMessage = fmt::format("Failed to load Asset [{}]", bundleName);
    Log::Error("{}", errorMessage);
    isDone = true;
    co_return;
  }
  const auto early = readAhead_.find(path);
  if (early == readAhead_.end()) {
    assetBundle = co_await Bundle::OpenAsync(path);
  } else {
    // The opening is copied and its entry erased before the wait, since the map may change while
    // this coroutine is suspended; each early opening is thus used once.
    const BundleRequest opening = early->second;
    readAhead_.erase(early);
    assetBundle = co_await opening;
  }
  progressValue = 1;
  isDone = true;
}

// Leaves isDone alone, because callers may still have work to do with the answer. On failure the
// size stays at 0.
Task IAssetbundleInfo::AskSize(std::string bundleName) {
  const HttpRequest request = Http::Send(
      {.url = AssetbundleManager::FindSignedURL(ToLowerAscii(bundleName)), .headersOnly = true});
  co_await Poll(request);
  const HttpResponse& response = request.Result();
  if (response.Ok()) assetbundleSize = response.ContentLength();
  errorMessage = response.error;
}

void IAssetbundleInfo::ReadAheadFile(const std::string& path) {
  // Tested first because the arguments of emplace are evaluated in any case, which would start a
  // second opening for a path already there.
  if (!readAhead_.contains(path)) readAhead_.emplace(path, Bundle::OpenAsync(path));
}

bool IAssetbundleInfo::RefuseUnsafeName(const std::string& bundleName) {
  if (Files::IsSafeSegment(bundleName)) return false;
  errorMessage = fmt::format("The bundle name \"{}\" cannot name a file", bundleName);
  Log::Error("{}", errorMessage);
  isDone = true;
  return true;
}

// The app's own folder.

StorageAssetbundleInfo::StorageAssetbundleInfo(bool isDownloadHandlerFile)
    : storagePath(Storage::PersistentFolder() + "/AssetData"),
      isDownloadHandlerFile(isDownloadHandlerFile) {
  Files::MakeFolder(storagePath);
}

std::string StorageAssetbundleInfo::Folder(const std::string& bundleName) const {
  return Files::Child(storagePath, bundleName);
}

// For a bundle named b1 this is AssetData/b1/b1, with its hash beside it in b1_hash.
std::string StorageAssetbundleInfo::File(const std::string& bundleName) const {
  return Files::Child(Folder(bundleName), bundleName);
}

bool StorageAssetbundleInfo::IsDownloaded(const std::string& bundleName, const std::string& hash) {
  if (!Files::IsSafeSegment(bundleName) || !Files::IsFolder(Folder(bundleName))) return false;
  return Files::IsFile(File(bundleName) + "_hash") && Files::IsFile(File(bundleName)) &&
         GetHash(bundleName) == hash;
}

void StorageAssetbundleInfo::ReadAhead(const std::string& bundleName, const std::string& hash) {
  if (IsDownloaded(bundleName, hash)) ReadAheadFile(File(bundleName));
}

std::string StorageAssetbundleInfo::GetHash(const std::string& bundleName) const {
  try {
    return std::string(Trim(Files::Read(File(bundleName) + "_hash").value_or("")));
  } catch (const FileError& error) {
    // An unreadable hash comes back as an empty text, which matches no non-empty hash, so the
    // bundle counts as not downloaded and is fetched again.
    Log::Warning("The hash of {} cannot be read: {}", bundleName, error.what());
    return "";
  }
}

bool StorageAssetbundleInfo::SaveHash(const std::string& bundleName,
                                      const std::string& hash) const {
  try {
    // The prefix 0x20 is also an ASCII space, which is why the Trim in GetHash takes it off again
    // and the comparison in IsDownloaded holds.
    Files::Replace(File(bundleName) + "_hash", kHashLengthPrefix + hash);
    return true;
  } catch (const FileError& error) {
    Log::Warning("The hash of {} cannot be saved: {}", bundleName, error.what());
    return false;
  }
}

bool StorageAssetbundleInfo::ClearCachedVersion(const std::string& bundleName, const std::string&) {
  // A replacement gets the same path, so an early opening of the old file must go or LoadAsset
  // would use it for the new one.
  DropReadAhead();
  if (!Files::IsSafeSegment(bundleName) || !Files::IsFolder(Folder(bundleName))) return false;
  Files::RemoveFolder(Folder(bundleName));
  Files::MakeFolder(Folder(bundleName));
  return true;
}

void StorageAssetbundleInfo::ClearCache() {
  DropReadAhead();
  if (!Files::IsFolder(storagePath)) return;
  Files::RemoveFolder(storagePath);
  Files::MakeFolder(storagePath);
}

void StorageAssetbundleInfo::CheckFileSize(const std::string& bundleName, const std::string& hash,
                                           int64_t size) {
  if (!Files::IsFile(File(bundleName))) return;
  const int64_t length = Files::Size(File(bundleName));
  // Only a file that is too short is cleared: with 1000 served, a stored 900 goes while 1000 or
  // 1200 stays. A size of 0 clears nothing.
  if (length >= size) return;
  Log::Info("fileSize : {} : {}", length, size);
  ClearCachedVersion(bundleName, hash);
}

Task StorageAssetbundleInfo::CheckAssetbundleSize(std::string bundleName, std::string hash) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  co_await AskSize(bundleName);
  Log::Info("request.error : {}", errorMessage);
  if (errorMessage.empty()) CheckFileSize(bundleName, hash, assetbundleSize);
  isDone = true;
}

Task StorageAssetbundleInfo::DownloadAssetbundle(std::string bundleName, std::string hash) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  const bool wasStored = IsDownloaded(bundleName, hash);
  if (!wasStored) {
    co_await Fetch(bundleName, hash);
    // Fetch sets isDone only when it fails, so isDone still false means that the file is ready to
    // load.
    if (isDone) co_return;
  }
  co_await LoadStored(bundleName, hash);
  // Only a copy that was there before and failed without an error gets a second try; a fresh
  // download that does not open is not fetched again, so a broken bundle on the server causes no
  // loop.
  if (assetBundle || !errorMessage.empty() || !wasStored) co_return;
  // A stored copy that does not open, damaged on the disk, is fetched again in this run.
  ResetState();
  // LoadAsset had set isDone; without the reset the test after this fetch would always skip the
  // load.
  co_await Fetch(bundleName, hash);
  if (!isDone) co_await LoadStored(bundleName, hash);
}

Task StorageAssetbundleInfo::Fetch(std::string bundleName, std::string hash) {
  try {
    // The old hash goes before the new bytes arrive, so that it cannot vouch for a half-written
    // file. Clearing does nothing when the folder is missing, hence the MakeFolder after it.
    ClearCachedVersion(bundleName, hash);
    Files::MakeFolder(Folder(bundleName));
  } catch (const FileError& error) {
    errorMessage = error.what();
    isDone = true;
    co_return;
  }
  const HttpRequest request =
      Http::Send({.url = AssetbundleManager::FindSignedURL(ToLowerAscii(bundleName)),
                  .toFile = isDownloadHandlerFile ? File(bundleName) : ""});
  co_await Poll(request);
  const HttpResponse& response = request.Result();
  if (!response.Ok()) {
    errorMessage = response.error;
    isDone = true;
    co_return;
  }
  assetbundleSize = response.ContentLength();
  try {
    if (!isDownloadHandlerFile) Files::Replace(File(bundleName), response.body);
    // The hash is written last, as IsDownloaded takes it as proof of a complete file; a download
    // cut short has none and starts over. If saving it fails, the bundle still loads now and is
    // fetched again next time.
    if (Files::IsFile(File(bundleName))) SaveHash(bundleName, hash);
  } catch (const FileError& error) {
    errorMessage = error.what();
    isDone = true;
  }
}

Task StorageAssetbundleInfo::LoadAssetbundle(std::string bundleName, std::string hash) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  co_await LoadStored(bundleName, hash);
}

Task StorageAssetbundleInfo::LoadStored(std::string bundleName, std::string hash) {
  co_await LoadAsset(File(bundleName), bundleName);
  if (assetBundle || !errorMessage.empty()) co_return;
  Log::Warning("The stored {} does not open, and is emptied out", bundleName);
  ClearCachedVersion(bundleName, hash);
}

// A folder of bundles from outside.

LocalStorageAssetbundleInfo::LocalStorageAssetbundleInfo(const std::string& path)
    : storagePath(ReplaceAll(path, kLocalFolderScheme, "")) {}

std::string LocalStorageAssetbundleInfo::PathOf(const std::string& bundleName) const {
  // The folder is filled from the server's, whose names are lower-case.
  const std::string asGiven = storagePath + "/" + bundleName;
  // The lower-case path is returned even when no file is there, so callers test it themselves.
  return Files::IsFile(asGiven) ? asGiven : storagePath + "/" + ToLowerAscii(bundleName);
}

bool LocalStorageAssetbundleInfo::IsDownloaded(const std::string& bundleName, const std::string&) {
  return Files::IsSafeSegment(bundleName) && Files::IsFile(PathOf(bundleName));
}

void LocalStorageAssetbundleInfo::ReadAhead(const std::string& bundleName,
                                            const std::string& hash) {
  if (IsDownloaded(bundleName, hash)) ReadAheadFile(PathOf(bundleName));
}

bool LocalStorageAssetbundleInfo::ClearCachedVersion(const std::string& bundleName,
                                                     const std::string&) {
  Log::Warning("{} stays: the bundle folder is not the app's to clear", bundleName);
  return false;
}

void LocalStorageAssetbundleInfo::ClearCache() {
  Log::Warning("The bundles in {} stay: the folder is not the app's to clear", storagePath);
}

Task LocalStorageAssetbundleInfo::CheckAssetbundleSize(std::string, std::string) {
  co_await NextFrame();
  isDone = true;
}

Task LocalStorageAssetbundleInfo::DownloadAssetbundle(std::string bundleName, std::string) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  const std::string path = PathOf(bundleName);
  if (!Files::IsFile(path)) {
    errorMessage = fmt::format("not found bundleFile : [{}]", path);
    isDone = true;
    co_return;
  }
  co_await LoadAsset(path, bundleName);
}

// A folder has nothing to download, so both operations are the same.
Task LocalStorageAssetbundleInfo::LoadAssetbundle(std::string bundleName, std::string hash) {
  co_await DownloadAssetbundle(std::move(bundleName), std::move(hash));
}

// The device's bundle cache.

std::string CacheAssetbundleInfo::AddressOf(const std::string& bundleName) {
  return AssetbundleManager::AssetBundleUri() + "/" + bundleName;
}

void CacheAssetbundleInfo::ClearCache() {
  DropReadAhead();
  BundleCache::ClearAll();
}

bool CacheAssetbundleInfo::ClearCachedVersion(const std::string& bundleName,
                                              const std::string& hash) {
  DropReadAhead();
  return BundleCache::ClearVersion(bundleName, hash);
}

void CacheAssetbundleInfo::ReadAhead(const std::string& bundleName, const std::string& hash) {
  // IsDownloaded does not check the name here, unlike in the folder classes, so it is done first.
  if (!Files::IsSafeSegment(bundleName) || !IsDownloaded(bundleName, hash)) return;
  const std::string path = BundleCache::PathOf(AddressOf(bundleName), hash);
  if (!path.empty() && Files::IsFile(path)) ReadAheadFile(path);
}

bool CacheAssetbundleInfo::IsDownloaded(const std::string& bundleName, const std::string& hash) {
  return BundleCache::IsCached(AddressOf(bundleName), hash);
}

Task CacheAssetbundleInfo::CheckAssetbundleSize(std::string bundleName, std::string) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  co_await AskSize(bundleName);
  isDone = true;
}

Task CacheAssetbundleInfo::DownloadAssetbundle(std::string bundleName, std::string hash) {
  ResetState();
  if (RefuseUnsafeName(bundleName)) co_return;
  const std::string path = BundleCache::PathOf(AddressOf(bundleName), hash);
  if (path.empty()) {
    errorMessage = fmt::format("The version \"{}\" of {} cannot name a file", hash, bundleName);
    isDone = true;
    co_return;
  }
  // A file already at the path of this version is opened without asking the server, and
  // assetbundleSize then stays 0.
  if (!Files::IsFile(path)) {
    try {
      Files::MakeFolder(std::filesystem::path(path).parent_path());
    } catch (const FileError& error) {
      errorMessage = error.what();
      isDone = true;
      co_return;
    }
    const HttpRequest request = Http::Send(
        {.url = AssetbundleManager::FindSignedURL(ToLowerAscii(bundleName)), .toFile = path});
    co_await Poll(request);
    const HttpResponse& response = request.Result();
    errorMessage = response.error;
    if (!response.Ok()) {
      isDone = true;
      co_return;
    }
    assetbundleSize = response.ContentLength();
  }
  co_await LoadAsset(path, bundleName);
  // A version that does not open goes, so that the next start fetches it anew.
  if (!assetBundle && errorMessage.empty()) BundleCache::ClearVersion(bundleName, hash);
}

// Downloading opens a cached file directly, so loading can share it; a bundle that is not cached
// is therefore fetched here too.
Task CacheAssetbundleInfo::LoadAssetbundle(std::string bundleName, std::string hash) {
  co_await DownloadAssetbundle(std::move(bundleName), std::move(hash));
}

}  // namespace tesslo
