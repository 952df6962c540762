/// The app's own wrapper of the tablet's wifi service. Every call stands alone, turns any failure
/// of the service into a logged error and a fixed answer, and never writes a password to the log.
/// Configured networks carry their SSID as the tablet stores a text SSID: between double quotes.
#pragma once

#include <optional>

#include "engine/core/describe.h"
#include "engine/device/wifi_service.h"

namespace tesslo {

using AndroidWifiState = WifiState;

enum class AndroidWifiSecurityType { OPEN, WEP, WPA, WPA2 };
TESSLO_DESCRIBE_ENUM(AndroidWifiSecurityType, OPEN, WEP, WPA, WPA2)

/// A copy of one configured network.
struct AndroidWifiConfiguration {
  enum class Status { CURRENT, DISABLED, ENABLED };

  std::string BSSID;
  std::string FQDN;
  std::string SSID;
  bool hiddenSSID = false;
  int networkId = -1;
  /// The service never gives a key back; kept for the shape of the record and never logged.
  std::string preSharedKey;
  std::string providerFriendlyName;
  Status status = Status::DISABLED;

  static AndroidWifiConfiguration FromKnown(const KnownWifi& known);
  /// For the log: every field but the key.
  std::string ToString() const;
};

/// A copy of one scan result.
struct AndroidWifiScanResults {
  std::string BSSID;
  std::string SSID;
  std::string capabilities;
  int centerFreq0 = 0;
  int centerFreq1 = 0;
  int channelWidth = 0;
  int frequency = 0;
  int level = 0;
  std::string operatorFriendlyName;
  int64_t timestamp = 0;
  std::string venueName;
  AndroidWifiSecurityType securityType = AndroidWifiSecurityType::OPEN;

  static AndroidWifiScanResults FromSighting(const WifiSighting& sighting);
};

/// WEP wins over WPA, and every WPA2 text also names WPA.
AndroidWifiSecurityType SecurityTypeOf(std::string_view capabilities);
/// The SSID without the quotes that the service stores around a text SSID; otherwise as it is.
std::string UnquotedSSID(std::string_view stored);

/// What a join hands the service: the security fields of a new configuration.
struct WifiJoinRequest {
  std::string SSID;
  int priority = 40;
  int status = 1;
  std::vector<int> allowedKeyManagement;
  std::vector<int> allowedProtocols;
  std::vector<int> allowedAuthAlgorithms;
  /// Quoted; empty for an open network.
  std::string preSharedKey;

  static WifiJoinRequest For(const std::string& ssid, const std::string& password);
};

namespace AndroidWifiManager {

enum class ConnectResult {
  SUCCESS,
  ADD_NETWORK_FAILED,
  DISCONNECT_FAILED,
  ENABLE_NETWORK_FAILED,
  CONNECT_FAILED,
  UNSUPPORTED_PLATFORM
};
TESSLO_DESCRIBE_ENUM(ConnectResult, SUCCESS, ADD_NETWORK_FAILED, DISCONNECT_FAILED,
                     ENABLE_NETWORK_FAILED, CONNECT_FAILED, UNSUPPORTED_PLATFORM)

bool SetWifiEnabled(bool enabled);
bool IsWifiEnabled();
bool StartScan();
std::vector<AndroidWifiScanResults> GetScanResults();
std::vector<AndroidWifiConfiguration> GetConfiguredNetworks();
AndroidWifiState GetWifiState();
/// Adds the configured network of that id again and gives its id; -1 when none has it.
int AddNetwork(const AndroidWifiConfiguration& wifiConfiguration);
bool RemoveNetwork(int networkId);
bool EnableNetwork(int networkId, bool attemptConnect);
bool DisableNetwork(int networkId);
bool Disconnect();
/// Joins by the real SSID, replacing a configuration of that name. An empty password joins an open
/// network.
ConnectResult Connect(const std::string& ssid, const std::string& password);

}  // namespace AndroidWifiManager

}  // namespace tesslo
