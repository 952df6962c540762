#include "settings/android_wifi.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace tesslo {
namespace {

constexpr int kKeyManagementNone = 0;
constexpr int kKeyManagementWpaPsk = 1;
constexpr int kProtocolWpa = 0;
constexpr int kProtocolRsn = 1;

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

/// Runs one call on the service; anything that it throws is logged and answered with `failed`.
template <class Result, class Body>
Result Guarded(std::string_view operation, Result failed, Body body) {
  try {
    return body(Device::Current().Wifi());
  } catch (const std::exception& error) {
    Log::Error("AndroidWifiManager.{} : {}", operation, error.what());
    return failed;
  }
}

}  // namespace

AndroidWifiConfiguration AndroidWifiConfiguration::FromKnown(const KnownWifi& known) {
  AndroidWifiConfiguration configuration;
  configuration.BSSID = known.bssid;
  configuration.SSID = Quoted(known.ssid);
  configuration.networkId = known.id;
  switch (known.status) {
    case KnownWifi::Status::Current: configuration.status = Status::CURRENT; break;
    case KnownWifi::Status::Disabled: configuration.status = Status::DISABLED; break;
    case KnownWifi::Status::Enabled: configuration.status = Status::ENABLED; break;
  }
  return configuration;
}

std::string AndroidWifiConfiguration::ToString() const {
  static constexpr const char* kStatusNames[] = {"CURRENT", "DISABLED", "ENABLED"};
  return fmt::format(
      "BSSID : {}, FQDN : {}, SSID : {}, hiddenSSID : {}, networkId : {}, "
      "providerFriendlyName : {}, status : {}",
      BSSID, FQDN, SSID, hiddenSSID, networkId, providerFriendlyName,
      kStatusNames[static_cast<int>(status)]);
}

AndroidWifiScanResults AndroidWifiScanResults::FromSighting(const WifiSighting& sighting) {
  AndroidWifiScanResults result;
  result.BSSID = sighting.bssid;
  result.SSID = sighting.ssid;
  result.capabilities = sighting.capabilities;
  result.frequency = sighting.megahertz;
  result.level = sighting.levelDbm;
  result.timestamp = sighting.microseconds;
  result.securityType = SecurityTypeOf(sighting.capabilities);
  return result;
}

AndroidWifiSecurityType SecurityTypeOf(std::string_view capabilities) {
  using enum AndroidWifiSecurityType;
  AndroidWifiSecurityType type = OPEN;
  for (const auto [name, member] : {std::pair{"WPA2", WPA2}, {"WPA", WPA}, {"WEP", WEP}}) {
    if (capabilities.find(name) != std::string_view::npos) type = member;
  }
  return type;
}

std::string UnquotedSSID(std::string_view stored) {
  if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"') {
    stored = stored.substr(1, stored.size() - 2);
  }
  return std::string(stored);
}

WifiJoinRequest WifiJoinRequest::For(const std::string& ssid, const std::string& password) {
  WifiJoinRequest request{.SSID = Quoted(ssid)};
  // The protocols go in one by one, RSN first, as the service builds its bit set.
  request.allowedProtocols = {kProtocolRsn, kProtocolWpa};
  if (password.empty()) {
    request.allowedKeyManagement = {kKeyManagementNone};
  } else {
    request.allowedKeyManagement = {kKeyManagementWpaPsk};
    request.preSharedKey = Quoted(password);
  }
  return request;
}

namespace AndroidWifiManager {

bool SetWifiEnabled(bool enabled) {
  return Guarded("SetWifiEnabled", false,
                 [&](WifiService& wifi) { return wifi.SetEnabled(enabled); });
}

bool IsWifiEnabled() {
  return Guarded("IsWifiEnabled", false,
                 [](WifiService& wifi) { return wifi.State() == WifiState::Enabled; });
}

bool StartScan() {
  return Guarded("StartScan", false, [](WifiService& wifi) { return wifi.StartScan(); });
}

std::vector<AndroidWifiScanResults> GetScanResults() {
  std::vector<AndroidWifiScanResults> results;
  // A failure on the way keeps what was read before it.
  Guarded("GetScanResults", false, [&](WifiService& wifi) {
    for (const WifiSighting& sighting : wifi.ScanResults()) {
      results.push_back(AndroidWifiScanResults::FromSighting(sighting));
    }
    return true;
  });
  return results;
}

std::vector<AndroidWifiConfiguration> GetConfiguredNetworks() {
  std::vector<AndroidWifiConfiguration> results;
  Guarded("GetConfiguredNetworks", false, [&](WifiService& wifi) {
    for (const KnownWifi& known : wifi.KnownNetworks()) {
      results.push_back(AndroidWifiConfiguration::FromKnown(known));
      Log::Info("############## result : {} ", results.back().ToString());
    }
    return true;
  });
  return results;
}

AndroidWifiState GetWifiState() {
  return Guarded("GetWifiState", WifiState::Unknown,
                 [](WifiService& wifi) { return wifi.State(); });
}

int AddNetwork(const AndroidWifiConfiguration& wifiConfiguration) {
  return Guarded("AddNetwork", WifiService::kNoNetwork, [&](WifiService& wifi) {
    // The service takes a configuration that it holds back as an update of that same network.
    for (const KnownWifi& known : wifi.KnownNetworks()) {
      if (known.id == wifiConfiguration.networkId) return known.id;
    }
    return WifiService::kNoNetwork;
  });
}

bool RemoveNetwork(int networkId) {
  return Guarded("RemoveNetwork", false, [&](WifiService& wifi) {
    wifi.Disconnect();
    return wifi.RemoveNetwork(networkId);
  });
}

bool EnableNetwork(int networkId, bool attemptConnect) {
  return Guarded("EnableNetwork", false,
                 [&](WifiService& wifi) { return wifi.EnableNetwork(networkId, attemptConnect); });
}

bool DisableNetwork(int networkId) {
  return Guarded("DisableNetwork", false,
                 [&](WifiService& wifi) { return wifi.DisableNetwork(networkId); });
}

bool Disconnect() {
  return Guarded("Disconnect", false, [](WifiService& wifi) { return wifi.Disconnect(); });
}

ConnectResult Connect(const std::string& ssid, const std::string& password) {
  Log::Info("############## AndroidWifiConfiguration ssid : {}", ssid);
  return Guarded("Connect", ConnectResult::CONNECT_FAILED, [&](WifiService& wifi) {
    std::optional<KnownWifi> existing;
    for (const KnownWifi& known : wifi.KnownNetworks()) {
      // A name too short to have held its quotes cannot be the one wanted.
      const std::string stored = Quoted(known.ssid);
      if (stored.size() < 2) continue;
      const bool isWanted = UnquotedSSID(stored) == ssid;
      Log::Info("############## AndroidWifiConfiguration ssid : {} // id : {} ", ssid, known.ssid);
      Log::Info("{}", isWanted ? "########### id.Equals(ssid) ###### "
                               : "########### id.Equals(ssid)  == false");
      if (isWanted && !existing) existing = known;
    }
    Log::Info("############## AndroidWifiConfiguration existing existing : {}",
              existing ? AndroidWifiConfiguration::FromKnown(*existing).ToString() : "null");

    if (existing) {
      Log::Info("############## existing != null existing.networkId : {}", existing->id);
      const bool removed = wifi.RemoveNetwork(existing->id);
      Log::Info("############## existing != null result : {}", removed);
    }
    const WifiJoinRequest request = WifiJoinRequest::For(ssid, password);
    int id = wifi.AddNetwork(UnquotedSSID(request.SSID), UnquotedSSID(request.preSharedKey));
    Log::Info("############## networkId wifiManager.Call<int>(addNetwork, wifiConfig : {}", id);
    if (id < 0 && existing) {
      id = existing->id;
      Log::Info("############## networkId wifiManager.Call<int>(addNetwork, wifiConfig : {}", id);
    }
    // With nothing to join, the working network is left alone.
    if (id < 0) return ConnectResult::ADD_NETWORK_FAILED;
    if (!wifi.Disconnect()) return ConnectResult::DISCONNECT_FAILED;
    if (!wifi.EnableNetwork(id, true)) return ConnectResult::ENABLE_NETWORK_FAILED;
    return wifi.Reconnect() ? ConnectResult::SUCCESS : ConnectResult::CONNECT_FAILED;
  });
}

}  // namespace AndroidWifiManager
}  // namespace tesslo
