#include "engine/device/desktop_device.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"

namespace tesslo {

struct DesktopDevice::Overrides {
  Platform platform = Platform::Android;
  std::string id;
  std::string name = "Tesslo tablet";
  std::string model = "Desktop";
  std::string operatingSystem = "Android";
  std::string appVersion = TESSLO_VERSION;
  std::optional<std::string> language;
  std::optional<int> systemMemoryMegabytes;
  int graphicsMemoryMegabytes = 0;
  float dpi = 160;
  /// The renderer draws into each of these.
  std::vector<PixelFormat> renderFormats = {PixelFormat::Rgba32, PixelFormat::Rgb24,
                                            PixelFormat::Rgb565, PixelFormat::Alpha8};
  NetworkKind network = NetworkKind::Wifi;
  WifiSetup wifi;
  std::optional<float> batteryLevel;
  std::optional<BatteryStatus> batteryStatus;
  std::optional<int64_t> freeMegabytes;
  std::optional<int64_t> totalMegabytes;
  bool removableStorage = false;
  float volume = 1;
  bool muted = false;
  std::vector<std::string> installedApps;

  TESSLO_DESCRIBE(Overrides, (), platform, id, name, model, operatingSystem, appVersion, language,
                  systemMemoryMegabytes, graphicsMemoryMegabytes, dpi, renderFormats, network, wifi,
                  batteryLevel, batteryStatus, freeMegabytes, totalMegabytes, removableStorage,
                  volume, muted, installedApps)
};

DesktopDevice::DesktopDevice(std::string dataDir, DeviceOptions options)
    : dataDir_(std::move(dataDir)), options_(options), overrides_(std::make_unique<Overrides>()) {}

DesktopDevice::~DesktopDevice() = default;

const DesktopDevice::Overrides& DesktopDevice::Refreshed() {
  const std::string path = Files::Child(dataDir_, kOverridesFile);
  std::string text;
  try {
    text = Files::Read(path).value_or("");
    unreadableBecause_.clear();
  } catch (const FileError& error) {
    // As if there were no file, so the defaults hold; told once, not at every query.
    if (unreadableBecause_ != error.what()) {
      Log::Error("{} cannot be read, so the defaults hold: {}", path, error.what());
    }
    unreadableBecause_ = error.what();
  }
  try {
    if (text == overridesText_) return *overrides_;
    overridesText_ = std::move(text);
    Overrides fresh = overridesText_.empty() ? Overrides() : FromJson<Overrides>(overridesText_);
    if (fresh.wifi != overrides_->wifi) wifi_ = SimulatedWifi(fresh.wifi);
    *overrides_ = std::move(fresh);
  } catch (const std::exception& error) {
    Log::Error("{} is ignored: {}", path, error.what());
  }
  return *overrides_;
}

namespace {

/// The longest stored id that is taken as one; those that the device makes have 32 characters.
constexpr size_t kLongestDeviceId = 128;

/// The id goes out in every post, so only printable UTF-8 of a sensible length is one.
bool IsUsableId(std::string_view id) {
  if (id.empty() || id.size() > kLongestDeviceId) return false;
  const std::u32string codePoints = ToCodePoints(id);
  return ToUtf8(codePoints) == id && std::ranges::none_of(codePoints, [](char32_t c) {
           return c < U' ' || (c >= U'\x7f' && c <= U'\x9f');
         });
}

/// The stored id, or none when there is none that can be used. What cannot be read, a folder in
/// the file's place among it, is set aside, so that a new id can be written there.
std::optional<std::string> ReadStoredId(const std::string& path) {
  std::optional<std::string> text;
  try {
    text = Files::Read(path).value_or("");
  } catch (const FileError& error) {
    Log::Error("The device id cannot be read and is made anew: {}", error.what());
  }
  std::string id(Trim(text.value_or("")));
  if (IsUsableId(id)) return id;
  if (text && id.empty()) return std::nullopt;
  if (text) Log::Error("The stored device id is no text and is made anew");
  Guarded("setting the device id aside", [&] { Files::SetAside(path); });
  return std::nullopt;
}

}  // namespace

/// Made up once per data dir, so nothing that identifies the host leaves it.
const std::string& DesktopDevice::StoredId() {
  if (!id_.empty()) return id_;
  const std::string path = Files::Child(dataDir_, "device_id");
  if (std::optional<std::string> stored = ReadStoredId(path)) return id_ = std::move(*stored);
  id_ = ReplaceAll(NewGuid(), "-", "");
  Guarded("the device id", [&] { Files::Replace(path, id_); });
  return id_;
}

Platform DesktopDevice::GetPlatform() { return Refreshed().platform; }

DeviceIdentity DesktopDevice::Identity() {
  const Overrides& set = Refreshed();
  return {set.id.empty() ? StoredId() : set.id, set.name, set.model, set.operatingSystem,
          set.appVersion};
}

DeviceHardware DesktopDevice::Hardware() {
  const Overrides& set = Refreshed();
  return {.systemMemoryMegabytes = set.systemMemoryMegabytes.value_or(Host::MemoryMegabytes()),
          .graphicsMemoryMegabytes = set.graphicsMemoryMegabytes,
          .dpi = set.dpi,
          .renderFormats = set.renderFormats};
}

std::string DesktopDevice::Language() { return Refreshed().language.value_or(Host::Language()); }

NetworkKind DesktopDevice::Network() {
  const NetworkKind kind = Refreshed().network;
  return kind == NetworkKind::Wifi && !wifi_.IsJoined() ? NetworkKind::None : kind;
}

WifiService& DesktopDevice::Wifi() {
  Refreshed();
  return wifi_;
}

BatteryState DesktopDevice::Battery() {
  const Overrides& set = Refreshed();
  const BatteryState host = set.batteryLevel
                                ? BatteryState{*set.batteryLevel, BatteryStatus::Discharging}
                                : Host::Battery();
  return {host.level, set.batteryStatus.value_or(host.status)};
}

StorageSpace DesktopDevice::Space() {
  const Overrides& set = Refreshed();
  const StorageSpace host = Host::Space(dataDir_);
  return {set.freeMegabytes.value_or(host.freeMegabytes),
          set.totalMegabytes.value_or(host.totalMegabytes)};
}

std::vector<StorageVolume> DesktopDevice::StorageVolumes() {
  const bool isRemovable = Refreshed().removableStorage;
  return {{Storage::PersistentFolder(), isRemovable, !isRemovable}};
}

float DesktopDevice::Volume() { return Clamp01(Refreshed().volume); }
bool DesktopDevice::IsMuted() { return Refreshed().muted; }

std::string DesktopDevice::TakeLauncherMessage() {
  const std::string path = Files::Child(dataDir_, kLauncherMessageFile);
  std::optional<std::string> message;
  try {
    message = Files::Read(path);
  } catch (const FileError& error) {
    // Left in place, it would be met again at every start and every resume.
    Log::Error("The launcher's message cannot be read and is set aside: {}", error.what());
    Guarded("setting the launcher's message aside", [&] { Files::SetAside(path); });
    return {};
  }
  if (!message) return {};
  Files::Remove(path);
  return std::string(Trim(*message));
}

bool DesktopDevice::IsInstalled(std::string_view package) {
  return std::ranges::count(Refreshed().installedApps, package) > 0;
}

bool DesktopDevice::OpenApp(const std::string& package, const std::string& message) {
  if (!IsInstalled(package)) return false;
  opened_.push_back({package, message});
  return true;
}

void DesktopDevice::OpenLink(const std::string& address) {
  if (address.empty()) return;
  opened_.push_back({address});
  // Addresses come from downloaded data; any other kind could start a program of the host.
  const bool isWeb = address.starts_with("https://") || address.starts_with("http://");
  if (options_.useBrowser && isWeb && SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("The browser did not open: {}", SDL_GetError());
  }
}

}  // namespace tesslo
