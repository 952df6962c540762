/// A wifi service that lives in memory and never touches the host's network.
#pragma once

#include "engine/core/describe.h"
#include "engine/device/wifi_service.h"

namespace tesslo {

struct AccessPoint {
  std::string ssid;
  /// Empty for an open network.
  std::string password;
  int levelDbm = -60;
  /// Left empty, it follows from the password.
  std::string capabilities;

  bool operator==(const AccessPoint&) const = default;
  TESSLO_DESCRIBE(AccessPoint, (), ssid, password, levelDbm, capabilities)
};

struct WifiSetup {
  /// Open and secured ones, a name that two share, an empty name and a name with spaces.
  static std::vector<AccessPoint> SampleNetworks();

  bool enabled = true;
  /// The network that the device already knows; empty for none.
  std::string joined = "Home";
  std::vector<AccessPoint> networks = SampleNetworks();

  bool operator==(const WifiSetup&) const = default;
  TESSLO_DESCRIBE(WifiSetup, (), enabled, joined, networks)
};

class SimulatedWifi final : public WifiService {
 public:
  explicit SimulatedWifi(WifiSetup setup = {});

  bool IsJoined() const { return joinedId_ != kNoNetwork; }

  WifiState State() override { return isOn_ ? WifiState::Enabled : WifiState::Disabled; }
  bool SetEnabled(bool isEnabled) override;
  bool StartScan() override { return isOn_; }
  std::vector<WifiSighting> ScanResults() override;
  std::vector<KnownWifi> KnownNetworks() override;
  int AddNetwork(const std::string& ssid, const std::string& password) override;
  bool RemoveNetwork(int id) override;
  bool EnableNetwork(int id, bool prefer) override;
  bool DisableNetwork(int id) override;
  bool Disconnect() override;
  bool Reconnect() override;
  int SignalDbm() override;

 private:
  struct Entry {
    int id;
    std::string ssid;
    std::string password;
    bool isEnabled = false;
  };

  Entry* Find(int id);
  /// The strongest access point that lets `entry` in.
  const AccessPoint* Reach(const Entry* entry) const;
  std::string AddressOf(const AccessPoint& point) const;
  /// Keeps the joined network while it is usable, else falls back on another, as a tablet does.
  void Settle();

  std::vector<AccessPoint> inRange_;
  std::vector<Entry> known_;
  bool isOn_ = true;
  int nextId_ = 0;
  int joinedId_ = kNoNetwork;
  int preferredId_ = kNoNetwork;
};

}  // namespace tesslo
