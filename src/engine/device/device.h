/// The one interface that stands for the tablet: what it is, its state, and the other apps on it.
/// docs/device.md tells how the desktop plays the part.
#pragma once

#include <memory>

#include "engine/core/describe.h"
#include "engine/device/wifi_service.h"
#include "engine/render/texture.h"

namespace tesslo {

enum class Platform { Android, Ios, Other };
TESSLO_DESCRIBE_ENUM(Platform, Android, Ios, Other)

enum class NetworkKind { None, Wifi, Cellular };
TESSLO_DESCRIBE_ENUM(NetworkKind, None, Wifi, Cellular)

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
TESSLO_DESCRIBE_ENUM(BatteryStatus, Unknown, Charging, Discharging, NotCharging, Full)

struct DeviceIdentity {
  std::string id;
  std::string name;
  std::string model;
  std::string operatingSystem;
  std::string appVersion;
};

struct DeviceHardware {
  /// Whether cameras can draw into a texture of that format.
  bool CanRenderTo(PixelFormat format) const;

  int systemMemoryMegabytes = 0;
  /// 0 when unknown.
  int graphicsMemoryMegabytes = 0;
  float dpi = 0;
  /// The formats of render textures that the device draws into, its own first.
  std::vector<PixelFormat> renderFormats;
};

struct BatteryState {
  /// From 0 to 1; -1 when the device cannot tell.
  float level = -1;
  BatteryStatus status = BatteryStatus::Unknown;
};

struct StorageSpace {
  int64_t freeMegabytes = 0;
  int64_t totalMegabytes = 0;
};

/// The app's files folder on one storage volume.
struct StorageVolume {
  std::string folder;
  bool isRemovable = false;
  bool isEmulated = true;
};

/// A link or an app that this app asked the device to open.
struct Opening {
  /// The address or the package.
  std::string target;
  /// What an app was handed.
  std::string message;

  bool operator==(const Opening&) const = default;
};

struct DeviceOptions {
  /// Shows web links in the host's browser. Only the real app sets it.
  bool useBrowser = false;
};

class Device {
 public:
  /// Makes the desktop the current device.
  static void Open(const std::string& dataDir, DeviceOptions options = {});
  static void Use(std::unique_ptr<Device> device);
  /// Throws until there is one.
  static Device& Current();

  virtual ~Device() = default;

  virtual Platform GetPlatform() = 0;
  virtual DeviceIdentity Identity() = 0;
  virtual DeviceHardware Hardware() = 0;
  /// A language, with its country when known: "fr", "ko_KR", "zh_CN".
  virtual std::string Language() = 0;

  virtual NetworkKind Network() = 0;
  virtual WifiService& Wifi() = 0;
  virtual BatteryState Battery() = 0;
  virtual StorageSpace Space() = 0;
  /// The built-in one first.
  virtual std::vector<StorageVolume> StorageVolumes() = 0;
  /// From 0 to 1.
  virtual float Volume() = 0;
  virtual bool IsMuted() = 0;

  /// What the launcher handed over since the last call; empty when nothing.
  virtual std::string TakeLauncherMessage() = 0;
  virtual bool IsInstalled(std::string_view package) = 0;
  /// False when the app is not installed.
  virtual bool OpenApp(const std::string& package, const std::string& message) = 0;
  /// An empty address opens nothing.
  virtual void OpenLink(const std::string& address) = 0;
  /// Every link and app opened so far, oldest first.
  virtual const std::vector<Opening>& Opened() const = 0;
};

}  // namespace tesslo
