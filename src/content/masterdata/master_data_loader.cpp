#include "content/masterdata/master_data_loader.h"

#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data.h"
#include "content/masterdata/master_data_hash_list.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "service/service_call.h"
#include "service/web_server_manager.h"
#include "shell/app_manager.h"
#include "shell/assetbundle_settings.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kHashListName = "master_data_hash.txt";
/// How often the bundle route looks whether the content manager is ready.
constexpr float kReadyPoll = 0.2f;
constexpr const char* kBundleName = "MasterData";
/// A database that came whole but could not be read, also once fetched again.
constexpr const char* kUnreadable = "POPUP_LESSONS_UNREADABLE";

/// The digest that the list gives, when it gives a usable one, must be that of the bytes.
bool MatchesList(const std::string& bytes, const std::string& listed) {
  const std::optional<std::string> expected = NormalisedMd5(listed);
  return !expected || ToHex(Md5(bytes)) == *expected;
}

/// Moves the stored database out of the way of a fresh copy, keeping it for support.
void SetAside(const std::string& dbPath, std::string_view why) {
  Log::Error("The stored master data {}; it is set aside", why);
  Guarded("setting the master data aside", [&] { Files::SetAside(dbPath); });
}

/// Empty when there is no stored database; one that cannot be read is set aside.
std::string StoredDigest(const std::string& dbPath) {
  try {
    return CalculateMD5FromFile(dbPath);
  } catch (const FileError& error) {
    SetAside(dbPath, fmt::format("cannot be read and is fetched again: {}", error.what()));
    return "";
  }
}

/// The stored database, loaded; false, logged, when there is none or it does not load.
bool LoadStored(const std::string& phase) {
  const std::string dbPath = MasterData::PathFor(phase);
  if (Files::IsFile(dbPath)) return MasterData::Load(phase);
  Log::Error("not found MasterData : {}", dbPath);
  return false;
}

}  // namespace

void MasterDataLoader::Initialize(const std::string& phase) {
  Log::Info("######### MasterDataLoader Initialize phase : {}", phase);
  // Rows are kept by pointer for the rest of the process, so a loaded database is never read
  // again, also when a later start-up of the content succeeds after a failed one.
  if (isLoaded) return;
  StopAllTasks();
  StartTask(Load(phase));
}

Task MasterDataLoader::Load(std::string phase) {
  // The intro waits for the tables, so whatever ends the route ends in a box.
  try {
    co_await (useAssetbundle ? LoadAssetBundle(phase) : LoadWebServer(phase));
  } catch (const std::exception& error) {
    Log::Error("The master data could not be had: {}", error.what());
    ShowTextBox(kUnreadable, AppManager::Restart);
  }
}

Task MasterDataLoader::LoadAssetBundle(std::string phase) {
  Log::Info("MasterDataLoader LoadAssetBundle");
  while (!AssetbundleManager::IsReady()) co_await Seconds(kReadyPoll);
  if (!co_await FetchBundle()) co_return;
  isLoaded = MasterData::LoadAssetbundle(phase);
  if (isLoaded) co_return;
  // The stored bundle can be damaged, or hold tables that break their rules: it is fetched once
  // more before the parent hears of it.
  SetAside(MasterData::PathFor(phase), "does not load and is fetched again");
  AssetbundleManager::UnloadAssetbundle(kBundleName);
  AssetbundleManager::ClearCachedVersion(kBundleName);
  if (!co_await FetchBundle()) co_return;
  isLoaded = MasterData::LoadAssetbundle(phase);
  if (isLoaded) co_return;
  SetAside(MasterData::PathFor(phase), "does not load once fetched again either");
  ShowTextBox(kUnreadable, AppManager::Restart);
}

TaskOf<bool> MasterDataLoader::FetchBundle() {
  const Completion<bool> ended;
  AssetbundleManager::OnFinished = [ended] { ended(true); };
  AssetbundleManager::OnFailedDownload = [ended] { ended(false); };
  AssetbundleManager::StartDownloadAssetbundle(kBundleName, false);
  const bool fetched = co_await ended;
  AssetbundleManager::OnFinished = {};
  AssetbundleManager::OnFailedDownload = {};
  if (fetched) co_return true;
  const std::string error = AssetbundleManager::ErrorMessage();
  Log::Error("MasterData assetbundle downlading is failed with {}.", error);
  ShowTextBox(error.find(kDiskFull) != std::string::npos ? "STORAGE_CAPACITY" : kDnsFailure,
              AppManager::Restart);
  co_return false;
}

Task MasterDataLoader::LoadWebServer(std::string phase) {
  Log::Info("MasterDataLoader LoadWebServer");
  const std::string folder = CommonGlobalStateData::assetbundleSettings().masterDataDownloadUri;
  if (!Files::IsSafeSegment(phase) || phase.find('\0') != std::string::npos) {
    Log::Error("not found MasterData : the phase \"{}\" cannot name a file", phase);
    co_return ShowTextBox(kDnsFailure, AppManager::Restart);
  }
  const std::string dbName = MasterData::FileName(phase);
  const std::string dbPath = MasterData::PathFor(phase);
  // A folder in the file's place would refuse every copy written over it.
  if (Files::Exists(dbPath) && !Files::IsFile(dbPath))
    SetAside(dbPath, "is no file and is fetched again");
  Log::Info("{}/{}", folder, kHashListName);

  const Completion<std::vector<std::string>> signedUrls;
  WebServerManager::Instance().BucketAssetSignedURL(
      {fmt::format("{}/{}", folder, kHashListName), fmt::format("{}/{}", folder, dbName)},
      signedUrls);
  const std::vector<std::string> urls = co_await signedUrls;

  WebFetch fetched = co_await FetchFromWeb(urls, dbName, dbPath);
  isLoaded = LoadStored(phase);
  if (!isLoaded && Files::IsFile(dbPath)) {
    // A copy whose digest is the listed one can still break the tables' rules, and a disk can
    // damage one: either is fetched once more before the parent hears of it.
    SetAside(dbPath, "does not load and is fetched again");
    fetched = co_await FetchFromWeb(urls, dbName, dbPath);
    isLoaded = LoadStored(phase);
    if (!isLoaded && Files::IsFile(dbPath)) {
      SetAside(dbPath, "does not load once fetched again either");
      co_return ShowTextBox(kUnreadable, AppManager::Restart);
    }
  }
  const std::string failure = fetched.diskError.empty() ? kDnsFailure : fetched.diskError;
  if (!isLoaded) co_return ShowTextBox(failure, AppManager::Restart);
  if (fetched.failed || !fetched.diskError.empty()) ShowTextBox(failure);
}

TaskOf<MasterDataLoader::WebFetch> MasterDataLoader::FetchFromWeb(std::vector<std::string> urls,
                                                                  std::string dbName,
                                                                  std::string dbPath) {
  WebFetch fetched;
  const HttpResponse hashReply = co_await Http::Get(urls[0]);
  std::map<std::string, std::string> hashList;
  if (hashReply.Ok()) {
    hashList = ReadMasterDataHashList(hashReply.body);
  } else {
    Log::Info("MasterDataLoader LoadWebServer hashRequest {}", hashReply.error);
    fetched.failed = true;
  }
  const auto listed = hashList.find(dbName);
  if (listed == hashList.end() || StoredDigest(dbPath) == listed->second) co_return fetched;
  const HttpResponse database = co_await Http::Get(urls[1]);
  if (!database.Ok() || !MatchesList(database.body, listed->second)) {
    Log::Info("MasterDataLoader LoadWebServer dbRequest {}",
              database.Ok() ? "the digest is not the listed one" : database.error);
    fetched.failed = true;
    co_return fetched;
  }
  try {
    Files::Replace(dbPath, database.body);
  } catch (const FileError& error) {
    Log::Error("MasterDataLoader cannot store the database: {}", error.what());
    fetched.diskError = error.IsDiskFull() ? "STORAGE_CAPACITY" : kDnsFailure;
  }
  co_return fetched;
}

}  // namespace tesslo
