/// The wifi page: scans, lists one row per network name (the strongest reading, the joined network
/// first), asks for the password of a secured network and joins it, then watches until the tablet
/// reports it as joined.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "settings/android_wifi.h"

namespace tesslo {

/// One row of the list.
struct ScanWifiData {
  /// As the network calls itself.
  std::string SSID;
  int wifi_level = 0;
  bool current_wifi = false;
  AndroidWifiSecurityType securityType = AndroidWifiSecurityType::OPEN;

  const std::string& ssid() const { return SSID; }
  int level() const { return wifi_level; }
  bool current() const { return current_wifi; }
  AndroidWifiSecurityType security() const { return securityType; }
};

/// Signal bars, 0 to 4, from a reading in dBm.
int WifiBars(int levelDbm);
/// One reading per name, in the order of the first sighting: the strongest, the earliest among
/// equals. Nameless ones are left out.
std::vector<AndroidWifiScanResults> StrongestPerSSID(
    const std::vector<AndroidWifiScanResults>& results);
/// Whether a typed password may be tried: eight characters once the surrounding blanks are gone.
bool IsUsableWifiPassword(std::string_view typed);

class WifiListItem : public Component {
 public:
  void SetWifiItem(const ScanWifiData& data, std::function<void(const ScanWifiData&)> click);
  void OnClickEvent();

  Ref<Image> wifi_icon;
  Ref<Text> wifi_name;
  Ref<Object> wifi_connected;
  ScanWifiData wifi_data;

  TESSLO_DESCRIBE(WifiListItem, (Component), wifi_icon, wifi_name, wifi_connected, OnClickEvent)

 private:
  std::function<void(const ScanWifiData&)> onClick_;
};

class Settings_WifiManager : public Component {
 public:
  void StartScan();
  void StopSearch();
  void GetWifiScanResult();
  void OnClickWifi(const ScanWifiData& data);
  void WifiConnectCancel();
  void OnPasswordValueChange();
  void OnClickPasswordToggle();
  void OnClickPasswordOk();
  void OnClickPasswordCancel();

  /// The rows shown, in order.
  std::vector<ScanWifiData> Rows() const;

  Ref<Object> info_text;
  Ref<Object> scroll_content;
  Ref<Object> wifi_item;
  Ref<Object> search_popup;
  Ref<Object> password_popup;
  Ref<Text> wifi_name;
  Ref<InputField> input_password;
  Ref<Toggle> show_pw;
  Ref<Button> ok_button;
  Ref<Object> connect_popup;

  TESSLO_DESCRIBE(Settings_WifiManager, (Component), info_text, scroll_content, wifi_item,
                  search_popup, password_popup, wifi_name, input_password, show_pw, ok_button,
                  connect_popup, StartScan, StopSearch, WifiConnectCancel, OnPasswordValueChange,
                  OnClickPasswordToggle, OnClickPasswordOk, OnClickPasswordCancel)

 private:
  void OnStart() override;
  Task Search();
  Task WifiConnect();
  void StartConnect();

  std::vector<AndroidWifiScanResults> l_scanResults;
  std::vector<Object*> l_wifiPrefabsList;
  std::string connect_ssid;
  std::string connect_pw;
  TaskHandle search_coroution;
  TaskHandle connect_coroution;
  AndroidWifiState m_currentState = AndroidWifiState::Unknown;
};

}  // namespace tesslo
