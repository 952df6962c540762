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

/// The digest that the list gives, when it gives a usable one, must be that of the bytes.
bool MatchesList(const std::string& bytes, const std::string& listed) {
  const std::optional<std::string> expected = NormalisedMd5(listed);
  return !expected || ToHex(Md5(bytes)) == *expected;
}

}  // namespace

void MasterDataLoader::Initialize(const std::string& phase) {
  Log::Info("######### MasterDataLoader Initialize phase : {}", phase);
  // Rows are kept by pointer for the rest of the process, so a loaded database is never read
  // again, also when a later start-up of the content succeeds after a failed one.
  if (isLoaded) return;
  StopAllTasks();
  StartTask(useAssetbundle ? LoadAssetBundle(phase) : LoadWebServer(phase));
}

Task MasterDataLoader::LoadAssetBundle(std::string phase) {
  Log::Info("MasterDataLoader LoadAssetBundle");
  while (!AssetbundleManager::IsReady()) co_await Seconds(kReadyPoll);
  AssetbundleManager::OnFinished = [phase] {
    AssetbundleManager::OnFinished = {};
    isLoaded = MasterData::LoadAssetbundle(phase);
    if (!isLoaded) ShowTextBox(kDnsFailure, AppManager::Restart);
  };
  AssetbundleManager::OnFailedDownload = [] {
    AssetbundleManager::OnFailedDownload = {};
    const std::string error = AssetbundleManager::ErrorMessage();
    Log::Error("MasterData assetbundle downlading is failed with {}.", error);
    ShowTextBox(error.find(kDiskFull) != std::string::npos ? "STORAGE_CAPACITY" : kDnsFailure,
                AppManager::Restart);
  };
  AssetbundleManager::StartDownloadAssetbundle("MasterData", false);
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
  Log::Info("{}/{}", folder, kHashListName);

  const Completion<std::vector<std::string>> signedUrls;
  WebServerManager::Instance().BucketAssetSignedURL(
      {fmt::format("{}/{}", folder, kHashListName), fmt::format("{}/{}", folder, dbName)},
      signedUrls);
  const std::vector<std::string> urls = co_await signedUrls;

  bool failed = false;
  const HttpResponse hashReply = co_await Http::Get(urls[0]);
  std::map<std::string, std::string> hashList;
  if (hashReply.Ok()) {
    hashList = ReadMasterDataHashList(hashReply.body);
  } else {
    Log::Info("MasterDataLoader LoadWebServer hashRequest {}", hashReply.error);
    failed = true;
  }

  std::string diskError;
  const auto listed = hashList.find(dbName);
  if (listed != hashList.end() && CalculateMD5FromFile(dbPath) != listed->second) {
    const HttpResponse database = co_await Http::Get(urls[1]);
    if (!database.Ok() || !MatchesList(database.body, listed->second)) {
      Log::Info("MasterDataLoader LoadWebServer dbRequest {}",
                database.Ok() ? "the digest is not the listed one" : database.error);
      failed = true;
    } else {
      try {
        Files::Replace(dbPath, database.body);
      } catch (const FileError& error) {
        Log::Error("MasterDataLoader cannot store the database: {}", error.what());
        diskError = error.IsDiskFull() ? "STORAGE_CAPACITY" : kDnsFailure;
      }
    }
  }

  if (Files::IsFile(dbPath)) {
    isLoaded = MasterData::Load(phase);
  } else {
    Log::Error("not found MasterData : {}", dbPath);
  }
  if (!isLoaded) {
    co_return ShowTextBox(diskError.empty() ? kDnsFailure : diskError, AppManager::Restart);
  }
  if (failed || !diskError.empty()) ShowTextBox(diskError.empty() ? kDnsFailure : diskError);
}

}  // namespace tesslo
