/// A Linux desktop playing an Android tablet. What `<data dir>/device.json` says holds over what
/// the host says, also when the file changes while the app runs. A test may derive from it.
#pragma once

#include "engine/device/device.h"
#include "engine/device/simulated_wifi.h"

namespace tesslo {

class DesktopDevice : public Device {
 public:
  /// Files in the data dir.
  static constexpr const char* kOverridesFile = "device.json";
  static constexpr const char* kLauncherMessageFile = "launcher_message.json";

  explicit DesktopDevice(std::string dataDir, DeviceOptions options = {});
  ~DesktopDevice() override;

  Platform GetPlatform() override;
  DeviceIdentity Identity() override;
  DeviceHardware Hardware() override;
  std::string Language() override;
  NetworkKind Network() override;
  WifiService& Wifi() override;
  BatteryState Battery() override;
  StorageSpace Space() override;
  std::vector<StorageVolume> StorageVolumes() override;
  float Volume() override;
  bool IsMuted() override;
  std::string TakeLauncherMessage() override;
  bool IsInstalled(std::string_view package) override;
  bool OpenApp(const std::string& package, const std::string& message) override;
  void OpenLink(const std::string& address) override;
  const std::vector<Opening>& Opened() const override { return opened_; }

 private:
  struct Overrides;

  const Overrides& Refreshed();
  const std::string& StoredId();

  std::string dataDir_;
  DeviceOptions options_;
  std::unique_ptr<Overrides> overrides_;
  std::string overridesText_;
  /// Why the overrides file could not be read last time; empty once it could.
  std::string unreadableBecause_;
  std::string id_;
  SimulatedWifi wifi_;
  std::vector<Opening> opened_;
};

}  // namespace tesslo
