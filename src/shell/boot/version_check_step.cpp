// The version check's answer, the choice of region and the account step that follows it; and the
// sign-in of the editions that run without the web service.
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/profile_folder.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/accounts/session_files.h"
#include "service/accounts/session_info_data.h"
#include "service/service_call.h"
#include "service/web_request_manager.h"
#include "service/web_server_manager.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/boot/region_choice.h"
#include "shell/boot/region_selection_popup.h"
#include "shell/boot/storage_roots.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/kids_apps_message.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"
#include "shell/url_scheme_manager.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

/// Plain keys, kept without the integrity record.
constexpr const char* kCurrentRegionKey = "CURRENT_REGION";
constexpr const char* kUseCellularKey = "USE_CELLULAR";

void StoreRegion(const regionURL& region) {
  Storage::Preferences().SetString(kCurrentRegionKey, region.regionName);
}

/// The launcher writes which kid was chosen last, signed in or not.
void LoadLauncherCurrentProfile() {
  const bool signedOut = State::sessionSet.IsNullOrEmpty();
  const std::string folder = LauncherProfileFolder() + (signedOut ? "/NotAccount/" : "/Account/");
  const std::string file =
      signedOut ? ProfileFolder::kSignedOutCurrentFile : ProfileFolder::kSignedInCurrentFile;
  // A damaged file leaves the id remembered here.
  const std::optional<std::string> profileId = ProfileFolder::CurrentIdIn(folder + file);
  if (!profileId) return;
  ConfigPlayerPrefs::setString(signedOut ? CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED
                                         : CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED_EMAIL,
                               *profileId);
}

/// The sign-in as the launcher hands it over: JSON on Android; on iOS, inside the address that
/// opened the app, as escaped Base64 after "message=". None when it holds no sign-in record.
std::optional<SessionInfoData> LauncherSignIn(std::string_view message) {
  const bool onIos = Device::Current().GetPlatform() == Platform::Ios;
  if (!onIos) return TryFromJson<SessionInfoData>(message);
  constexpr std::string_view kMessageKey = "message=";
  if (!Contains(message, UnpackPindoraMessage::kidsAppKey)) return std::nullopt;
  const size_t at = message.find(kMessageKey);
  if (at == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> text =
      FromBase64(UnescapeUrl(message.substr(at + kMessageKey.size())));
  return text ? TryFromJson<SessionInfoData>(*text) : std::nullopt;
}

}  // namespace

void CommonAppManager::VerSionCheck(const std::string& errCode, const std::string& phase,
                                    const std::vector<regionURL>& regionURLs) {
  if (errCode == WebServerManager::kNoReply) {
    Log::Info("############ errCode: {}", errCode);
    return ShowTextBox("DNS_FAILURE_RECONNECT", AppManager::Restart);
  }
  if (errCode != EnumName(ErrCode::NONE)) {
    Log::Info("############ errCode: {}", errCode);
    if (errCode == EnumName(ErrCode::SYS_VERSION_UPGRADE_REQUIRED)) {
      return ShowTextBox("NEW_VERSION", Bind(this, [this] { OpenMarket(); }));
    }
    return ShowTextBox(errCode, AppManager::Restart);
  }
  const std::string stored = Storage::Preferences().GetString(kCurrentRegionKey);
  const RegionChoice choice = ChooseRegion(regionURLs, stored);
  switch (choice.kind) {
    case RegionChoice::Kind::Use:
      if (stored.empty()) {
        Log::Info("Received region is only one: [{}]", choice.region->regionName);
        StoreRegion(*choice.region);
      }
      return VerSionCheckFinishState(phase, *choice.region);
    case RegionChoice::Kind::Missing:
      if (regionURLs.empty()) Log::Info("There are no region URL list");
      return ShowTextBox("COMMON_POPUP_NETWORK_REGION_ISSUE", AppManager::Restart);
    case RegionChoice::Kind::Ask:
      return RegionSelectionPopup::Show(regionURLs,
                                        Bind(this, [this, phase](const regionURL& region) {
                                          StoreRegion(region);
                                          VerSionCheckFinishState(phase, region);
                                        }));
  }
}

void CommonAppManager::VerSionCheckFinishState(const std::string& phase, const regionURL& region) {
  Log::Info("############ VerSionCheck phase: {}", phase);
  ConfigPlayerPrefs::setString(CONFIGIDX::SERVER_PHASE, phase);
  WebRequestManager& transport = *WebRequestManager::instance;
  transport.uri = region.URI;
  transport.datacollectionUri = region.DataCollectionURI;
  transport.phase = phase;
  StartContent();
  CheckKidsAppLogin();
  // The launcher's sign-in holds on this road too: its session comes before the account's start.
  if (EmbeddedChecker::IsEmbeded()) LoadLauncherSession();
  AccountManager::Instance().Initialize(Bind(this, [this](bool signedIn, SystemLanguage language) {
    if (signedIn) {
      LocalizedTextManager::systemLanguage = language;
    } else {
      CreateAccountAndProfile();
    }
    State::usingCellular = Storage::Preferences().GetInt(kUseCellularKey) != 0;
    State::block_IntroBeforeRegionSelection = true;
    LoginFinish();
  }));
}

void CommonAppManager::StartContent() {
  if (!AssetbundleManager::IsReady() || !AssetbundleManager::HasStartUpEnded()) {
    return AssetbundleManager::Initialize(&assetbundleSettings);
  }
  // The content is there from an earlier boot, whose master data could not be had.
  if (MasterDataLoader* loader = Scenes::Find<MasterDataLoader>(Search::All)) {
    if (!MasterDataLoader::IsLoaded()) loader->Initialize(WebRequestManager::instance->phase);
  }
}

void CommonAppManager::InitAssetbundleSetting() {
  if (!AssetbundleManager::useAssetbundle) return;
  const AssetbundleSettings& settings = State::assetbundleSettings();
  const Platform platform = Device::Current().GetPlatform();
  const AssetbundleSettingsInfo* info = settings.GetSettingsInfo(platform);
  if (!info) return Log::Error("not found SettingsInfo : {}", EnumName(platform));
  for (const std::string& root : StorageRoots(Device::Current().StorageVolumes())) {
    const std::string folder = fmt::format("{}/{}", root, info->DownloadUri);
    // A volume's own folder of that name, such as its "Android", is not a folder of bundles.
    if (!Files::IsFolder(folder) || !Files::IsFile(folder + "/" + info->ManifestName)) {
      Log::Info("not found Directory : {}", folder);
      continue;
    }
    const std::string address = "file://" + folder;
    Log::Info("CommonAppManager::InitAssetbundleSetting - url : {}", address);
    assetbundleSettings = AssetbundleSettings{.jenkinsBuildNumber = settings.jenkinsBuildNumber};
    assetbundleSettings.AddSettingsInfo(platform, address, info->ManifestName);
    return;
  }
}

void CommonAppManager::EmbeddedLogin() {
  if (!AssetbundleManager::IsReady() || !AssetbundleManager::HasStartUpEnded()) {
    // Without a folder on the device the app's own settings serve.
    if (!AssetbundleManager::useAssetbundle ||
        assetbundleSettings.GetSettingsInfo(Device::Current().GetPlatform())) {
      AssetbundleManager::Initialize(&assetbundleSettings);
    } else {
      return ShowTextBox("POPUP_FILE_DOESNOT_EXIST", AppManager::Restart);
    }
  }
  CreateAccountAndProfile();
  LoadLauncherSession();
  CheckKidsAppLogin();
  AccountManager::Instance().InitializeForEmbedded();
  if (ProfileManager::Instance()) ProfileManager::Instance()->EmbeddedProfileInit();
  // This road has no region step; its account step ends here, and with it the intro's first wait.
  State::block_IntroBeforeRegionSelection = true;
  LoginFinish();
}

void CommonAppManager::LoadLauncherSession() {
  LoadLauncherSessionFiles();
  LoadLauncherCurrentProfile();
}

Task AppManager::WaitForMasterDataAndLoginFinish() {
  co_await Until(MasterDataLoader::IsLoaded);
  CommonAppManager::LoginFinish();
}

void AppManager::LoginFinish() { StartTask(WaitForMasterDataAndLoginFinish()); }

void CommonAppManager::LoginFinish() {
  loginFinish = true;
  Log::Info("loginFinish : {}", loginFinish);
  if (DataCollectionSender::instance) DataCollectionSender::instance->StartSendEventQueue();
}

bool CommonAppManager::HasPindoraMessage(bool setData) {
  UrlSchemeManager* links = Scenes::Find<UrlSchemeManager>(Search::All);
  if (!links || links->Message().empty()) return false;
  const std::string text = links->Message();
  links->ClearMessage();
  std::optional<KidsAppsMessage> message;
  try {
    message = FromJson<KidsAppsMessage>(text);
  } catch (const std::exception& error) {
    Log::Warning("The launcher's message cannot be read: {}", error.what());
    return false;
  }
  if (setData) State::kidsAppMessage = *message;
  return true;
}

void CommonAppManager::InitPindoraProfileData() {
  // Taken once: a later restart of this app must not go back to the kid of an old message.
  const std::string profileId = std::exchange(State::kidsAppMessage.profile.profileId, {});
  IProfileManager* profiles = ProfileManager::Instance();
  // An id that is not here would make the first kid current in its place.
  if (profileId.empty() || !profiles || !profiles->IsProfile(profileId)) return;
  if (const ProfilePtr profile = profiles->GetProfileUUID(profileId)) {
    profiles->SetCurrentProfile(profile);
  }
}

void CommonAppManager::CheckKidsAppLogin() {
  UrlSchemeManager* links = Scenes::Find<UrlSchemeManager>(Search::All);
  const std::string message = links ? links->Message() : "";
  Log::Info("CheckKidsAppLogin Message : {} bytes", message.size());
  if (message.empty()) return;
  const std::optional<SessionInfoData> info = LauncherSignIn(message);
  if (!info) return Log::Info("CheckKidsAppLogin: the message is no sign-in");
  if (!info->HasAccessToken()) return;
  Log::Info("SessionInfoData save!!");
  if (ProfileManager::Instance()) ProfileManager::Instance()->KidsProfileID = info->ProfileID;
  info->SaveGlobalAccount();
  links->ClearMessage();
}

}  // namespace tesslo
