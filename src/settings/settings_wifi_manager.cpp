/*
 * Lets a parent choose a wifi network: it scans, lists what was found with the joined network on
 * top, asks for a password where one is needed and waits for the join to show. StartScan runs
 * Search as a task, which ends in GetWifiScanResult; that rebuilds the rows, and a tapped row
 * comes back through OnClickWifi. From there connect_ssid and connect_pw carry the choice to
 * WifiConnect, directly for an open network or by way of the password popup. A join is recognised
 * by the network's name, after which the list is rebuilt.
 */
#include "settings/settings_wifi_manager.h"

#include "content/bundles/resources.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/app_manager.h"
#include "shell/common_device_state.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kSignalIcons = "Wifi/g_img_wifi";
// Distance from the open icons to the secured ones in the sprite list: at three bars an open
// network takes icon 3 and a secured one icon 8.
constexpr int kSecuredIcons = 5;
constexpr size_t kPasswordLength = 8;
constexpr float kWaitAfterSwitchOn = 1;
constexpr float kWaitForScan = 5;
constexpr float kPollSeconds = 1;
constexpr int kMostPolls = 20;

/// The joined network's name as the network calls itself.
std::optional<std::string> CurrentSSID() {
  // The list and the connection wait both compare this with plain scanned names, so the quotes
  // have to come off first.
  const std::optional<KnownWifi> current = CommonDeviceState::GetWifiConfiguration();
  if (!current) return std::nullopt;
  return UnquotedSSID(AndroidWifiConfiguration::FromKnown(*current).SSID);
}

void Tell(std::string_view key) { MessageBoxPopup::ShowMessageBox(ToLocalizedText(key)); }

}  // namespace

// The thresholds run from strong to weak and the first match wins: -70 fails -55 and -66, passes
// -77 and gives 2. A positive level counts as no signal, while 0 itself still gives 4.
int WifiBars(int levelDbm) {
  if (levelDbm > 0) return 0;
  if (levelDbm >= -55) return 4;
  if (levelDbm >= -66) return 3;
  if (levelDbm >= -77) return 2;
  if (levelDbm >= -88) return 1;
  return 0;
}

// Keeps one entry per name, in the order the names first appear, and drops nameless networks. Home
// at -80, Cafe at -60 and Home at -50 become Home at -50, then Cafe at -60. On equal levels the
// earlier entry stays.
std::vector<AndroidWifiScanResults> StrongestPerSSID(
    const std::vector<AndroidWifiScanResults>& results) {
  std::vector<AndroidWifiScanResults> strongest;
  for (const AndroidWifiScanResults& result : results) {
    if (result.SSID.empty()) continue;
    const auto known = std::ranges::find(strongest, result.SSID, &AndroidWifiScanResults::SSID);
    if (known == strongest.end()) {
      strongest.push_back(result);
    } else if (result.level > known->level) {
      *known = result;
    }
    Log::Info("@@@@@@@@@@@@@@@@@ result.SSID / scanList[j].level : {} / {}", result.SSID,
              result.level);
  }
  return strongest;
}

// Blanks at the ends do not count, so seven characters with a space on each side are refused.
// OnClickPasswordOk trims the same way, so the text checked is the text sent.
bool IsUsableWifiPassword(std::string_view typed) {
  // Counted in characters as the field shows them, not in the bytes that spell them.
  return Utf16Length(Trim(typed)) >= kPasswordLength;
}

void WifiListItem::SetWifiItem(const ScanWifiData& data,
                               std::function<void(const ScanWifiData&)> click) {
  wifi_data = data;
  onClick_ = std::move(click);
  if (wifi_name) wifi_name->SetText(data.SSID);
  if (wifi_connected) wifi_connected->SetActive(data.current_wifi);
  const bool isOpen = data.securityType == AndroidWifiSecurityType::OPEN;
  const int icon = data.wifi_level + (isOpen ? 0 : kSecuredIcons);
  Log::Info("############### SetWifiItem level : {}", data.wifi_level + kSecuredIcons);
  // An icon outside the loaded list leaves the picture as it was, which also covers an empty list.
  if (wifi_icon && icon >= 0 && icon < std::ssize(GlobalStateData::wifiSprite)) {
    wifi_icon->sprite = GlobalStateData::wifiSprite[icon];
  }
  Owner().SetLocalScale(Vec3(1));
}

// If wifi was switched off while the list was showing, a tap leaves the page. A tap on the joined
// network does nothing.
void WifiListItem::OnClickEvent() {
  if (!AndroidWifiManager::IsWifiEnabled()) {
    if (AppManager::instance) AppManager::instance->BeforeSceneChange();
    return;
  }
  Log::Info("############### OnClickEvent ############");
  if (!wifi_data.current_wifi) CallIfSet(onClick_, wifi_data);
}

void Settings_WifiManager::OnStart() {
  m_currentState = AndroidWifiManager::GetWifiState();
  // The rows take their icons from this shared list, so it has to be loaded before the first scan
  // fills them.
  GlobalStateData::wifiSprite = Resources::LoadAll<Sprite>(kSignalIcons);
  // This object is just the pattern for the rows: it stays hidden, and its clones are switched on
  // one by one.
  wifi_item->SetActive(false);
  password_popup->SetActive(false);
  connect_popup->SetActive(false);
  info_text->SetActive(true);
  StartScan();
}

void Settings_WifiManager::StartScan() {
  search_coroution = StartTask(Search());
  search_popup->SetActive(true);
  Log::Info("############## search_coroution : {}", search_coroution.IsRunning());
}

Task Settings_WifiManager::Search() {
  if (!AndroidWifiManager::IsWifiEnabled()) {
    AndroidWifiManager::SetWifiEnabled(true);
    co_await Seconds(kWaitAfterSwitchOn);
  }
  // When no scan could be started there is nothing to wait for, and the list is built at once from
  // the results at hand.
  if (AndroidWifiManager::StartScan()) co_await Seconds(kWaitForScan);
  GetWifiScanResult();
}

// Cuts the wait short but still lists whatever results are there by now.
void Settings_WifiManager::StopSearch() {
  search_coroution.Stop();
  search_popup->SetActive(false);
  GetWifiScanResult();
}

void Settings_WifiManager::GetWifiScanResult() {
  search_coroution = {};
  // The list holds plain pointers to the clones, so it is emptied as soon as they are destroyed.
  for (Object* row : l_wifiPrefabsList) row->Destroy();
  l_wifiPrefabsList.clear();

  l_scanResults = AndroidWifiManager::GetScanResults();
  search_popup->SetActive(false);
  info_text->SetActive(l_scanResults.empty());

  const std::optional<KnownWifi> current = CommonDeviceState::GetWifiConfiguration();
  const std::optional<std::string> currentSSID = CurrentSSID();
  if (current && currentSSID) {
    Log::Info("CURRENT Network : {} / {}", current->bssid, *currentSSID);
    Log::Info("======= currentSSID : {}", *currentSSID);
  }
  std::vector<ScanWifiData> rows;
  for (const AndroidWifiScanResults& result : StrongestPerSSID(l_scanResults)) {
    ScanWifiData data{result.SSID, WifiBars(result.level), false, result.securityType};
    if (currentSSID && *currentSSID == data.SSID) {
      data.current_wifi = true;
      // Names are unique by now, so at most one row can match and move to the top; the others keep
      // their order.
      rows.insert(rows.begin(), data);
    } else {
      rows.push_back(data);
    }
  }
  for (const ScanWifiData& data : rows) {
    Object& row = wifi_item->Clone(scroll_content.Get());
    row.SetActive(true);
    row.Require<WifiListItem>().SetWifiItem(
        data, Bind(this, [this](const ScanWifiData& chosen) { OnClickWifi(chosen); }));
    l_wifiPrefabsList.push_back(&row);
  }
}

std::vector<ScanWifiData> Settings_WifiManager::Rows() const {
  std::vector<ScanWifiData> rows;
  rows.reserve(l_wifiPrefabsList.size());
  for (const Object* row : l_wifiPrefabsList)
    rows.push_back(row->Require<WifiListItem>().wifi_data);
  return rows;
}

void Settings_WifiManager::OnClickWifi(const ScanWifiData& data) {
  Log::Info("############## OnClickWifi data.ssid : {}", data.SSID);
  Log::Info("############## OnClickWifi data.security : {}", EnumName(data.securityType));
  // An open network connects without passing the password popup, so a password left from an
  // earlier choice must not remain here.
  connect_pw.clear();
  connect_ssid = data.SSID;
  if (data.securityType == AndroidWifiSecurityType::OPEN) return StartConnect();
  password_popup->SetActive(true);
  // The field starts empty, so OK starts disabled until OnPasswordValueChange finds the text long
  // enough.
  ok_button->SetInteractable(false);
  input_password->SetTextSilently("");
  wifi_name->SetText(data.SSID);
}

void Settings_WifiManager::OnPasswordValueChange() {
  ok_button->SetInteractable(IsUsableWifiPassword(input_password->text));
}

void Settings_WifiManager::OnClickPasswordToggle() {
  Log::Info("############## ison : {}", show_pw->isOn);
  input_password->contentType = show_pw->isOn ? ContentType::Standard : ContentType::Password;
  input_password->SetTextSilently(input_password->text);
}

void Settings_WifiManager::OnClickPasswordOk() {
  if (!IsUsableWifiPassword(input_password->text)) return;
  Log::Info("############## OnClickPasswordOk : {}", connect_ssid);
  password_popup->SetActive(false);
  // The trimmed copy has to be taken before the field is emptied on the next line.
  connect_pw = std::string(Trim(input_password->text));
  input_password->SetTextSilently("");
  StartConnect();
}

void Settings_WifiManager::OnClickPasswordCancel() {
  password_popup->SetActive(false);
  input_password->SetTextSilently("");
}

void Settings_WifiManager::StartConnect() {
  // An earlier attempt ends first, so two waits never run side by side and fight over the popup.
  connect_coroution.Stop();
  connect_coroution = StartTask(WifiConnect());
}

void Settings_WifiManager::WifiConnectCancel() {
  connect_coroution.Stop();
  connect_popup->SetActive(false);
}

Task Settings_WifiManager::WifiConnect() {
  connect_popup->SetActive(true);
  Log::Info("############## WifiConnect connect_ssid : {}", connect_ssid);
  // The exchange hands the password over and leaves connect_pw empty, so it does not outlive this
  // attempt.
  const auto result = AndroidWifiManager::Connect(connect_ssid, std::exchange(connect_pw, {}));
  Log::Info("############## WifiConnect result : {}", EnumName(result));
  if (result != AndroidWifiManager::ConnectResult::SUCCESS) {
    connect_popup->SetActive(false);
    co_return Tell("TURNOFF_WIFI");
  }
  co_await Seconds(kPollSeconds);
  const AndroidWifiState state = CommonDeviceState::GetWifiState();
  Log::Info("############## CommonDeviceState.GetWifiState : {}", EnumName(state));
  if (state != AndroidWifiState::Enabled) {
    connect_popup->SetActive(false);
    co_return Tell("WIFI_FAILURE_RECONNECT");
  }
  // While another network is joined the wait goes on until the parent cancels.
  for (int polls = 1;; ++polls) {
    const std::optional<std::string> current = CurrentSSID();
    Log::Info("############## current : {} / {}", current.value_or("null"), connect_ssid);
    // With no joined network the optional is empty and equals no name, so this cannot match by
    // accident.
    if (current == connect_ssid) {
      connect_popup->SetActive(false);
      co_return GetWifiScanResult();
    }
    // Polls are counted from the start, including those that saw another network. With none
    // joined, polls 1 to 20 go on waiting and the 21st gives up, roughly 21 seconds after the
    // request; if another network drops away later than that, the next poll ends the wait.
    if (!current && polls > kMostPolls) {
      connect_popup->SetActive(false);
      co_return Tell("USER_PASSWD_INVALID");
    }
    co_await Seconds(kPollSeconds);
  }
}

}  // namespace tesslo
