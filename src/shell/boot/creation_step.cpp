// The app manager's first two steps: the managers that every later screen relies on, and the
// launch, which asks the service for the regions and opens the intro without waiting for it.
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "learning/datacollection/data_collection_manager.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/log_manager.h"
#include "learning/storage_data_controller.h"
#include "learning/web_data_controller.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/messages/codes.h"
#include "service/web_request_manager.h"
#include "service/web_server_manager.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/config_player_prefs.h"
#include "shell/debug.h"
#include "shell/debug_log_manager.h"
#include "shell/file_debug_log.h"
#include "shell/fps_label.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/sound_manager.h"
#include "shell/storage_notice.h"
#include "shell/url_scheme_manager.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

/// Only this phase replaces the transport's own; any other stored one is a test's leftover.
constexpr const char* kReleasePhase = "prod";
constexpr const char* kIntroScene = "IntroScene";

/// A restart leaves the last boot's managers in place; only what is gone is made again.
template <class Manager>
void CreateMissing(const char* name) {
  if (Scenes::Find<Manager>(Search::All)) return;
  Object::Create(name).Add<Manager>().Owner().KeepAcrossScenes();
}

void SetAppIdentity() {
  State::appIdentificationMid = "Tesslo2_Stem";
  State::appProductId = "app.wendlecast.wuzz-tesslo-stem";
  State::identification = "com.trelvo.wendlecast.wuzztesslostem";
  State::google_play_uri = "market://details?id=" + State::identification;
  State::app_store_uri = "https://tesslo.example/apps/tesslo";
}

/// The Korea edition keeps no play log and hides the account pages, which its launcher owns.
void ApplyEdition() {
  State::accountType = AppSettings::Current().content.accountType;
  if (State::accountType != AccountType::KoreaEmbed) return;
  if (LogManager::instance) LogManager::instance->logEnabled = false;
  State::settings_Account = false;
  State::settings_UserProfile = false;
}

/// The service's refusals are shown as the texts of their codes' names.
void AddServiceTroubles() {
  std::vector<std::string> keys;
  for (const EnumEntry& code : EnumEntries(ErrCode{})) {
    if (code.value != static_cast<int64_t>(ErrCode::NONE)) keys.emplace_back(code.name);
  }
  MessageBoxPopup::AddTroubleKeys(keys);
}

}  // namespace

void CommonAppManager::CreatePersistentManagers() {
  CreateMissing<LogManager>("LogManager");
  CreateMissing<FileDebugLog>("FileDebugLog");
  CreateMissing<StorageNotice>("StorageNotice");
  CreateMissing<ProfileManager>("ProfileManager");
  CreateMissing<AssetbundleManager>("AssetBundleManagaer");
  CreateMissing<DataCollectionSender>("DataCollectionSender");
  // A run of the last boot would share the list, the index and the handlers with this boot's.
  AssetbundleManager::CancelDownload();
  AssetbundleManager::OnFinished = {};
  AssetbundleManager::OnFailedDownload = {};
  if (!MasterDataLoader::IsLoaded()) {
    CreateMissing<MasterDataLoader>("MasterDataLoader");
    MasterDataLoader::useAssetbundle = !useWebMasterData;
  }
  if (useFPS) FPSLabel::Create();
}

void CommonAppManager::OnCreate() {
  Owner().KeepAcrossScenes();
  if (!boot) {
    Owner().Add<SoundManager>();
    PushScene(currentScene);
    return;
  }
  Log::SetEnabled(AppSettings::Current().debug);
  AssetbundleManager::useAssetbundle = true;
  loginFinish = false;
  const AppSettings& settings = AppSettings::Current();
  useWebServer = settings.useWebServer;
  useWebMasterData = settings.useWebMasterData;
  useFPS = settings.useFPS;
  assetbundleSettings = settings.content;
  CreatePersistentManagers();
  Owner().Add<WebRequestManager>();
  if (Debug::IsEnabled()) Owner().Add<DebugLogManager>();
  if (ConfigPlayerPrefs::getString(CONFIGIDX::SERVER_PHASE) == kReleasePhase) {
    WebRequestManager::instance->phase = kReleasePhase;
  }
  Owner().Add<SoundManager>();
  if (!Scenes::Find<UrlSchemeManager>(Search::All)) {
    Object::Create("UrlSchemeManager").Add<UrlSchemeManager>().Owner().KeepAcrossScenes();
  }
  Scenes::Find<UrlSchemeManager>(Search::All)
      ->sendMassage.Add(this, [this](const std::string& msg) { ReceiveMessage(msg); });
  PushScene(currentScene);
  // The window keeps the screen awake and paces frames at 60 a second without vertical sync.
  Input::SetMultiTouch(false);
  State::version = "v" + Device::Current().Identity().appVersion;
  if (!useWebServer) {
    InitAssetbundleSetting();
    State::profileSettings_UseHomeUI = true;
  }
  ApplyEdition();
}

void AppManager::OnCreate() {
  instance = this;
  CommonAppManager::OnCreate();
  if (!boot) return;
  SetAppIdentity();
  AddServiceTroubles();
  CommonDataCollectionManager::instance = std::make_unique<DataCollectionManager>();
}

void CommonAppManager::OnStart() {
  if (!boot) return;
  if (useWebServer) {
    WebServerManager::Instance().versionCheckEnd.Add(
        this, [this](std::string errCode, std::string phase, std::vector<regionURL> regions) {
          StartTask(
              AnswerOnceTheIntroShows(std::move(errCode), std::move(phase), std::move(regions)));
        });
    WebServerManager::Instance().VersionCheck();
  } else {
    EmbeddedLogin();
  }
  NextSceneChange(SceneLevel::IntroScene);
  firstRun = false;
}

void AppManager::OnStart() {
  if (boot && ProfileManager::Instance()) {
    ProfileManager::Instance()->OnCurrentProfileChanged = Bind(this, [this] {
      Log::Info("OnCurrentProfileChanged");
      ReloadStorageController({});
      RemoveLearningStepsInList();
    });
  }
  CommonAppManager::OnStart();
}

void AppManager::InitStorageController() {
  if (State::accessToken.empty()) return UseDeviceStore();
  useStorageData = false;
  dataController = std::make_shared<WebDataController>();
}

void AppManager::UseDeviceStore() {
  useStorageData = true;
  dataController = std::make_shared<StorageDataController>(ProfileManager::CurrentProfileId());
}

void AppManager::KeepProgressOnDevice(Action onComplete) {
  Log::Warning("The account holds no kid {}; its progress stays on the device",
               ProfileManager::CurrentProfileId());
  UseDeviceStore();
  dataController->Load(std::move(onComplete));
}

Task AppManager::ReloadStorage(Action onComplete) {
  co_await Until(MasterDataLoader::IsLoaded);
  InitStorageController();
  const Completion<> loaded;
  dataController->Load(loaded);
  co_await loaded;
  Log::Info("Load StorageData");
  CallIfSet(onComplete);
}

/// The intro's load would take away a box that came up before it.
Task CommonAppManager::AnswerOnceTheIntroShows(std::string errCode, std::string phase,
                                               std::vector<regionURL> regions) {
  co_await Until([] { return Scenes::IsLoaded(kIntroScene) && !Scenes::IsPending(); });
  VerSionCheck(errCode, phase, regions);
}

void CommonAppManager::OnDestroy() {
  if (!boot) return;
  // The next boot makes these anew for its edition and its kid; their objects stay, empty.
  if (ProfileManager* profiles = Scenes::Find<ProfileManager>(Search::All)) profiles->Destroy();
  if (LogManager* playLog = Scenes::Find<LogManager>(Search::All)) playLog->Destroy();
  AccountManager::Reset();
  // The hook belongs to the boot whose intro set it. Left in place, the next boot's own sign-in
  // would fire it and start the profiles a second time beside the ones its intro starts.
  AccountManager::OnAccountChanged = {};
}

void CommonAppManager::ReceiveMessage(const std::string& msg) {
  // The message carries the launcher's refresh token, so only its size is logged.
  Log::Info("###### ReceiveMessage msg : {} bytes", msg.size());
  if (!firstRun && !msg.empty()) ReStartApplication();
}

void CommonAppManager::CreateAccountAndProfile() {
  if (State::accountType != AccountType::KoreaEmbed) AccountManager::Reset();
}

}  // namespace tesslo
