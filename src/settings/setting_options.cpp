#include "settings/setting_options.h"

#include "content/bundles/assetbundle_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "profiles/screens/profile_sync_checking_popup.h"
#include "profiles/sync/data_sync.h"
#include "service/web_server_manager.h"
#include "settings/android_wifi.h"
#include "shell/app_manager.h"
#include "shell/common_device_state.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/ui_text_displayer.h"
#include "shell/url_scheme_manager.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

constexpr const char* kUseCellularKey = "USE_CELLULAR";
constexpr const char* kKidsModePackage = "com.trelvo.kidsmode";
constexpr float kWifiPollSeconds = 0.5f;
constexpr float kWifiSettleSeconds = 3;
constexpr float kClearPanelDelay = 0.3f;
constexpr double kLeastCheckingSeconds = 2;

void Tell(std::string_view key) { MessageBoxPopup::ShowMessageBox(ToLocalizedText(key)); }

void RefreshTexts() {
  for (UITextDisplayer* text : Scenes::FindAll<UITextDisplayer>(Search::All)) text->SetText();
}

/// The second "_"-separated piece of a name, which names a language or a quality.
std::string SecondPiece(std::string_view name) {
  const std::vector<std::string> pieces = Split(name, '_');
  return pieces.size() > 1 ? pieces[1] : "";
}

/// The sync's start: the version check, then the journal and both lists behind the checking popup,
/// which stays up a while so that it can be read; then the sync screen.
Task PrepareProfileSync() {
  co_await LoadingPopup::Show();
  const Completion<bool, embed_VersionCheckAck, std::string> answered;
  DataSync::VersionCheck(answered);
  const auto [success, reply, error] = co_await answered;
  LoadingPopup::Hide();
  if (!success) co_return Tell("DNS_FAILURE_RECONNECT");
  if (reply.errCode != ErrCode::NONE) {
    Log::Error("WebRequestManager {0} error message : {1}, errCode : {2}", DescribedName(&reply),
               error, EnumName(reply.errCode));
    if (reply.errCode == ErrCode::SYS_VERSION_UPGRADE_REQUIRED) co_return Tell("NEW_VERSION");
    co_return Tell(EnumName(reply.errCode));
  }
  Log::Info("WebServerManager VersionCheck success : {0}", EnumName(reply.errCode));
  const double askedAt = Clock::Now();
  const Completion<> shown;
  ProfileSyncCheckingPopup::Show(shown);
  co_await shown;
  // A step that fails has shown why, and one that a cancel stopped ends the sync here.
  const Completion<TaskEnd> replayed;
  DataSync::PreProcess(replayed);
  if (co_await replayed != TaskEnd::Done) co_return ProfileSyncCheckingPopup::Hide();
  const Completion<TaskEnd> compared;
  DataSync::Init(compared);
  if (co_await compared != TaskEnd::Done) co_return ProfileSyncCheckingPopup::Hide();
  const double shownFor = Clock::Now() - askedAt;
  if (shownFor < kLeastCheckingSeconds) {
    co_await Seconds(static_cast<float>(kLeastCheckingSeconds - shownFor));
  }
  ProfileSyncCheckingPopup::Hide();
  if (const size_t count = DataSync::ProfilesToSync().size(); count > 0) {
    co_await MessageBoxPopup::Tell(ToLocalizedText("SYNC_RESULT_SIMILAR", count));
  }
  if (AppManager::instance) AppManager::instance->NextSceneChange(SceneLevel::ProfileSync);
}

}  // namespace

void Options_Language::LockAllLanguage() {
  Object* locked = Owner().FindChild("Locked");
  if (!locked) return;
  for (Image* image : locked->AllBelow<Image>(Search::All)) image->Owner().SetActive(true);
}

void Options_Language::UnlockLanguages(const std::vector<SystemLanguage>& languages) {
  LockAllLanguage();
  Object* locked = Owner().FindChild("Locked");
  if (!locked) return;
  for (Image* image : locked->AllBelow<Image>(Search::All)) {
    for (const SystemLanguage language : languages) {
      if (image->Owner().name != EnumName(language)) continue;
      image->Owner().SetActive(false);
      break;
    }
  }
}

void Setting_Options::SetClearContents(const std::vector<Options_ClearContents::ItemInfo>& items) {
  if (items.empty()) {
    clearContents.reset();
  } else {
    clearContents = items;
  }
}

void Setting_Options::RemoveContentByBundleName(const std::string& bundleName) {
  if (!clearContents) return;
  const auto item =
      std::ranges::find(*clearContents, bundleName, &Options_ClearContents::ItemInfo::bundleName);
  if (item == clearContents->end()) return;
  clearContents->erase(item);
  RemoveDownloadBundle(bundleName);
  if (clearContents->empty()) clearContents.reset();
}

bool Setting_Options::HasContentDownloaded() {
  if (!clearContents) return false;
  return std::ranges::any_of(*clearContents, [](const Options_ClearContents::ItemInfo& item) {
    return AssetbundleManager::IsCached(item.bundleName);
  });
}

std::optional<std::vector<std::string>> Setting_Options::DownloadedBundleNames() {
  const std::string stored = ConfigPlayerPrefs::getString(CONFIGIDX::DOWNLOADED_BUNDLES);
  if (!Contains(stored, "/")) return std::nullopt;
  return Split(stored, '/');
}

void Setting_Options::SetDownloadedBundleNames(const std::vector<std::string>& names) {
  std::string stored;
  for (const std::string& name : names) stored += "/" + name;
  ConfigPlayerPrefs::setString(CONFIGIDX::DOWNLOADED_BUNDLES, stored);
}

void Setting_Options::AddDownloadedBundle(const std::string& name) {
  if (name.empty() || IsContainBundleName(name)) return;
  const std::string stored =
      ConfigPlayerPrefs::getString(CONFIGIDX::DOWNLOADED_BUNDLES) + "/" + name;
  ConfigPlayerPrefs::setString(CONFIGIDX::DOWNLOADED_BUNDLES, stored);
  Log::Info("DownloadedBundleNames : {}", stored);
}

bool Setting_Options::IsContainBundleName(const std::string& name) {
  const auto names = DownloadedBundleNames();
  return names && std::ranges::find(*names, name) != names->end();
}

void Setting_Options::RemoveDownloadBundle(const std::string& name,
                                           const std::vector<std::string>* names) {
  std::optional<std::vector<std::string>> stored = DownloadedBundleNames();
  if (!stored) return;
  std::erase_if(*stored, [&](const std::string& element) {
    return names ? std::ranges::find(*names, element) != names->end() : element == name;
  });
  SetDownloadedBundleNames(*stored);
}

Object* Setting_Options::Row(std::string_view name) const {
  return optionParent ? optionParent->FindChild(name) : nullptr;
}

void Setting_Options::OnCreate() {
  initialized = false;
  OnClearContents = {};
  if (!languageOption) {
    if (Object* row = Row("option_language")) languageOption = row->FindBelow<Options_Language>();
  }
  if (languageOption) langButtons = languageOption->Owner().AllBelow<Button>(Search::All);
  if (Object* row = Row("option_cellular")) celluarToggle = row->FindBelow<Toggle>(Search::All);
  if (Object* row = Row("option_bluetoothpen")) penToggle = row->FindBelow<Toggle>(Search::All);
  HideOptionByCase();
  RegisterClearAction(Bind(this, &Setting_Options::ClearDownloadContents));
  if (languageOption) {
    languageOption->UnlockLanguages(usingLanguageTypes.empty()
                                        ? std::vector{LocalizedTextManager::systemLanguage}
                                        : usingLanguageTypes);
  }
  for (Button* button : langButtons) {
    const auto language = EnumFromName<SystemLanguage>(SecondPiece(button->Owner().name));
    if (language == LocalizedTextManager::systemLanguage) {
      ClickLanguageButton(Ref<Object>(&button->Owner()));
    }
  }
  RefreshTexts();
  if (State::option_useDefinition) SetDefinitionState();
  ChangeCellularState();
  ChangeBluetoothPenState();
  initialized = true;
}

void Setting_Options::HideOptionByCase() {
  const auto show = [this](std::string_view name, bool isShown) {
    if (Object* row = Row(name)) row->SetActive(isShown);
  };
  show("option_cellular", State::option_useCellular);
  show("option_bluetoothpen", true);
  show("option_cleardownload", State::option_useClearContent);
  // Both lead out of this app's own pages, so only the settings file shows them.
  show("option_turnoff_kidsmode", State::option_useKidsMode);
  show("option_profilesync",
       State::option_useProfileSync && Scenes::Exists(EnumName(SceneLevel::ProfileSync)));
  show("option_wifi", State::option_useWifi);
  if (State::option_useWifi) SetWifiState();
  show("option_definition", State::option_useDefinition);
  Log::Info("$$$$$$$$$$$$$$$$$$$ HideOptionByCase option_start : {}", wifi_change);
  if (!State::UseBluetoothPen) show("option_bluetoothpen", false);
  SetOptionsWindowSize();
}

void Setting_Options::SetOptionsWindowSize() {
  if (!optionParent) return;
  float height = minimumWindowSize;
  for (const Object* child : optionParent->Children()) {
    if (child->IsActive()) height += child->Size().y;
  }
  optionParent->SetSize({optionParent->Size().x, height});
  if (Object* parent = optionParent->Parent()) parent->SetSize({parent->Size().x, height});
}

void Setting_Options::ClickLanguageButton(const Ref<Object>& languageObject) {
  if (!languageObject) return;
  for (Button* button : langButtons) {
    const bool isChosen = &button->Owner() == languageObject.Get();
    if (Object* check = button->Owner().FindChild("CheckText")) check->SetActive(isChosen);
    if (Object* mark = button->Owner().FindChild("Background/Checkmark")) mark->SetActive(isChosen);
  }
  const auto language = EnumFromName<SystemLanguage>(SecondPiece(languageObject->name));
  if (!language) return Log::Warning("No language is named by {}", languageObject->name);
  LocalizedTextManager::systemLanguage = *language;
  RefreshTexts();
  if (State::option_useWifi) SetWifiState();
  // The page's own set-up marks the language that is already kept.
  if (!initialized) return;
  try {
    LocalizedTextManager::SaveLanguage(*language);
  } catch (const FileError& error) {
    // The page speaks the new language until the app ends; the next start has the old one.
    Log::Warning("cannot keep the language: {}", error.what());
    if (error.IsDiskFull()) Tell("STORAGE_CAPACITY");
  }
}

void Setting_Options::ChangeCellularState() {
  if (!celluarToggle) return;
  if (!initialized) {
    if (!Storage::Preferences().Has(kUseCellularKey)) {
      Storage::Preferences().SetInt(kUseCellularKey, 0);
      State::usingCellular = false;
    }
    return celluarToggle->SetOnSilently(State::usingCellular);
  }
  if (State::usingCellular && !celluarToggle->isOn) return SaveCellular(false);
  if (!State::usingCellular && celluarToggle->isOn) {
    MessageBoxPopup::ShowMessageBox(ToLocalizedText("CELLULAR_DATA_CONTENT"),
                                    Bind(this, [this] { SaveCellular(true); }),
                                    Bind(this, [this] { celluarToggle->SetOnSilently(false); }));
  }
}

void Setting_Options::SaveCellular(bool wanted) {
  State::usingCellular = wanted;
  // The service keeps options for the sign-in that the session pair opens; a parent signed in by
  // token alone has none there, so the choice stays on the device.
  if (State::sessionSet.IsNullOrEmpty()) {
    Storage::Preferences().SetInt(kUseCellularKey, wanted ? 1 : 0);
    return celluarToggle->SetOnSilently(wanted);
  }
  // The reply settles the parent's choice whether or not this page is still open when it comes,
  // and the switch of whichever page is open then follows.
  WebServerManager::Instance().SaveOptionData("", [wanted](bool isSaved) {
    if (isSaved) {
      Storage::Preferences().SetInt(kUseCellularKey, wanted ? 1 : 0);
    } else if (State::usingCellular == wanted) {
      // Unless a later choice has been made meanwhile, which its own reply settles.
      State::usingCellular = !wanted;
    }
    // Silently: a change of its own would count as the parent's next choice.
    Setting_Options* page = Scenes::Find<Setting_Options>();
    if (page && page->celluarToggle) page->celluarToggle->SetOnSilently(State::usingCellular);
  });
}

void Setting_Options::ChangeBluetoothPenState() {
  if (!penToggle) return;
  if (!initialized) {
    penToggle->SetOnSilently(ConfigPlayerPrefs::getInt(CONFIGIDX::USE_WUZZPEN) != 0);
  } else if (!ConnectStartBluetoothPen) {
    Log::Warning("Please add buletooth event");
    penToggle->SetOnSilently(false);
  } else {
    nextPenState = penToggle->isOn;
    if (nextPenState) {
      ConnectStartBluetoothPen(true,
                               Bind(this, [this](bool isOn) { penToggle->SetOnSilently(isOn); }));
    } else {
      ConnectStartBluetoothPen(false, {});
      penToggle->SetOnSilently(false);
    }
  }
  Log::Info("USE_WUZZPEN : {}", ConfigPlayerPrefs::getInt(CONFIGIDX::USE_WUZZPEN));
}

void Setting_Options::SetDefinitionState() {
  if (!toggle_hd || !toggle_fhd) {
    Object* group =
        Row("option_definition") ? Row("option_definition")->FindChild("Group") : nullptr;
    if (!group) return;
    toggle_hd =
        group->FindChild("Toggle_HD") ? group->FindChild("Toggle_HD")->Get<Toggle>() : nullptr;
    toggle_fhd =
        group->FindChild("Toggle_FHD") ? group->FindChild("Toggle_FHD")->Get<Toggle>() : nullptr;
    if (!toggle_hd || !toggle_fhd) return;
    for (Toggle* toggle : {toggle_hd, toggle_fhd}) {
      toggle->onValueChanged.Add(
          Bind(this, [this, toggle](bool) { ChangeDefinitionState(toggle); }));
    }
  }
  // "HD" stands for the lower quality, as the stored numbers always have.
  const bool isSD = State::definitionState == DefinitionState::SD;
  toggle_hd->SetOnSilently(isSD);
  toggle_fhd->SetOnSilently(!isSD);
}

void Setting_Options::ChangeDefinitionState(Toggle* toggle) {
  if (!toggle || !toggle->isOn) return;
  const std::string piece = SecondPiece(toggle->Owner().name);
  const int stored = ConfigPlayerPrefs::getInt(CONFIGIDX::KEY_DEFINITION);
  if (piece == "HD" && stored != 0) {
    State::definitionState = DefinitionState::SD;
    ConfigPlayerPrefs::setInt(CONFIGIDX::KEY_DEFINITION, 0);
  } else if (piece == "FHD" && stored != 1) {
    State::definitionState = DefinitionState::HD;
    ConfigPlayerPrefs::setInt(CONFIGIDX::KEY_DEFINITION, 1);
  } else {
    return;
  }
  Tell("CHOOSE_VIDEO_QUALITY");
}

void Setting_Options::SetWifiState() {
  Log::Info("############# SetWifiState CommonDeviceState.GetWifiState : {}",
            EnumName(CommonDeviceState::GetWifiState()));
  const bool isOn = AndroidWifiManager::IsWifiEnabled() &&
                    CommonDeviceState::GetWifiState() == WifiState::Enabled;
  if (!isOn) {
    wifi_change = false;
    if (wifi_disconnected) wifi_disconnected->SetActive(true);
    if (wifi_connected) wifi_connected->SetActive(false);
    return;
  }
  // Set silently, so that the page's own change starts no switch.
  if (wifi_toggle) wifi_toggle->SetOnSilently(true);
  wifi_change = false;
  const std::optional<KnownWifi> current = CommonDeviceState::GetWifiConfiguration();
  if (wifi_disconnected) wifi_disconnected->SetActive(!current);
  if (wifi_connected) {
    wifi_connected->SetActive(current.has_value());
    // The network's own name, as the wifi page shows it.
    if (current) {
      if (auto* label = wifi_connected->FindBelow<Text>(Search::All)) {
        label->SetText(ToLocalizedText("TURNON_WIFI", current->ssid));
      }
    }
  }
}

void Setting_Options::ChangeWifiState() {
  if (!wifi_toggle) return;
  Log::Info("############# ChangeWifiState : {} / {}", wifi_toggle->isOn, wifi_change);
  if (!wifi_change) {
    LoadingPopup::Show({});
    wifi_change = true;
    StartTask(SwitchWifi(wifi_toggle->isOn));
  }
  wifi_change = false;
}

Task Setting_Options::SwitchWifi(bool wanted) {
  while (!AndroidWifiManager::SetWifiEnabled(wanted)) co_await Seconds(kWifiPollSeconds);
  while (AndroidWifiManager::IsWifiEnabled() != wanted) co_await Seconds(kWifiPollSeconds);
  co_await Seconds(kWifiSettleSeconds);
  SetWifiState();
  LoadingPopup::Hide();
  if (wanted && !CommonDeviceState::GetWifiConfiguration()) OnClickWifi();
}

void Setting_Options::OnClickWifi() {
  if (wifi_toggle && wifi_toggle->isOn && AppManager::instance) {
    AppManager::instance->NextSceneChange(SceneLevel::Settings_Wifi);
  }
}

void Setting_Options::OpenClearContentWindow() {
  SetContentsCached();
  CallIfSet(OnClearContents);
}

Task Setting_Options::OpenClearPanel() {
  co_await LoadingPopup::Show();
  co_await Seconds(kClearPanelDelay);
  SetContentsCached();
  CallIfSet(OnClearContents);
  co_await EndOfFrame();
  LoadingPopup::Hide();
}

void Setting_Options::SetContentsCached() {
  std::vector<Options_ClearContents::ItemInfo> items;
  if (!OnUpdateClearContents) return;
  OnUpdateClearContents(items);
  if (!items.empty()) SetClearContents(items);
}

void Setting_Options::ClearDownloadContents() {
  if (OnUpdateClearContents) {
    if (!clearContents) return Tell("POPUP_NOTHING_CLEAR_CONTENTS");
    if (clearPanel) {
      if (auto* panel = clearPanel->Get<Options_ClearContents>())
        panel->ShowClearPanel(clearContents);
    }
    return;
  }
  MessageBoxPopup::ShowMessageBox(
      ToLocalizedText("POPUP_GENERAL_ASK_CLEAR_CONTENTS"),
      [] {
        AssetbundleManager::ClearCache();
        MessageBoxPopup::ShowMessageBox(ToLocalizedText("POPUP_CLEAR_ALL_CONTENTS"), [] {
          if (auto* links = Scenes::Find<UrlSchemeManager>(Search::All)) links->ClearMessage();
          State::initial_execution = true;
          if (AppManager::instance) AppManager::instance->ReStartApplication();
        });
      },
      {});
}

void Setting_Options::OpenKidsModeWindow() {
  MessageBoxPopup::ShowMessageBox(ToLocalizedText("POPUP_TURNOFF_KIDSMODE_INFO2"),
                                  [] {
                                    State::isOnKidsMode = true;
                                    if (Device::Current().IsInstalled(kKidsModePackage)) {
                                      Device::Current().OpenApp(kKidsModePackage,
                                                                State::kidsModeMessage);
                                    }
                                  },
                                  {});
}

void Setting_Options::OpenProfileSyncWindow() {
  if (!CommonDeviceState::CanUseNetwork()) return Tell("DNS_FAILURE");
  // On the app manager, whose tasks the cancel buttons of the popups stop.
  if (AppManager::instance) AppManager::instance->StartTask(PrepareProfileSync());
}

void Setting_Options::GoBackScene() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

void Setting_Options::WaitForSeconds(float seconds, Action onComplete) {
  StartTask([seconds, onComplete = std::move(onComplete)]() -> Task {
    co_await Seconds(seconds);
    CallIfSet(onComplete);
  });
}

}  // namespace tesslo
