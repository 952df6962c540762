/// The device's wifi: the networks in range, those that it has been told about, and the one that it
/// has joined. Names and passwords are plain, without quotes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tesslo {

enum class WifiState { Disabling, Disabled, Enabling, Enabled, Unknown };
TESSLO_DESCRIBE_ENUM(WifiState, Disabling, Disabled, Enabling, Enabled, Unknown)

/// One access point, as a scan found it.
struct WifiSighting {
  std::string ssid;
  std::string bssid;
  /// Names its security, as in "[WPA2-PSK-CCMP][ESS]".
  std::string capabilities;
  int megahertz = 0;
  int levelDbm = 0;
  int64_t microseconds = 0;
};

/// A network that the device has been told about. Its password cannot be read back.
struct KnownWifi {
  enum class Status { Current, Disabled, Enabled };

  int id = 0;
  std::string ssid;
  /// Empty unless it is the current one.
  std::string bssid;
  Status status = Status::Disabled;
};

/// An operation answers whether the service did it; with wifi off, it does none.
class WifiService {
 public:
  static constexpr int kNoNetwork = -1;
  static constexpr int kNoSignalDbm = -127;

  virtual ~WifiService() = default;

  virtual WifiState State() = 0;
  virtual bool SetEnabled(bool isEnabled) = 0;
  virtual bool StartScan() = 0;
  virtual std::vector<WifiSighting> ScanResults() = 0;

  virtual std::vector<KnownWifi> KnownNetworks() = 0;
  /// The new network's id, or kNoNetwork. It starts disabled; an open one has no password.
  virtual int AddNetwork(const std::string& ssid, const std::string& password) = 0;
  virtual bool RemoveNetwork(int id) = 0;
  /// With `prefer` it is the one that Reconnect tries.
  virtual bool EnableNetwork(int id, bool prefer) = 0;
  virtual bool DisableNetwork(int id) = 0;

  virtual bool Disconnect() = 0;
  /// False when the preferred network is out of range or refuses the password.
  virtual bool Reconnect() = 0;
  /// Of the joined network, or kNoSignalDbm.
  virtual int SignalDbm() = 0;
};

}  // namespace tesslo
