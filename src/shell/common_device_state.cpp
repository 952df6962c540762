/*
 * Answers the app's device questions from Device::Current(), asked anew at each call with nothing
 * kept between calls. Only SignalLevel computes from its argument alone.
 */
#include "shell/common_device_state.h"

#include <algorithm>

namespace tesslo::CommonDeviceState {

int SignalLevel(int dbm) {
  constexpr int kNoBarsDbm = -100;
  constexpr int kAllBarsDbm = -55;
  const int above = std::clamp(dbm, kNoBarsDbm, kAllBarsDbm) - kNoBarsDbm;
  // Integer division rounds down: -70 dBm is 30 above the floor, 30 * 4 / 45 gives 2 bars, and all
  // 4 need -55 or better.
  return above * MAX_SIGANAL_STRENGTH / (kAllBarsDbm - kNoBarsDbm);
}

int GetWifiLevel() { return SignalLevel(Device::Current().Wifi().SignalDbm()); }
WifiState GetWifiState() { return Device::Current().Wifi().State(); }

std::optional<KnownWifi> GetWifiConfiguration() {
  for (const KnownWifi& network : Device::Current().Wifi().KnownNetworks()) {
    if (network.status == KnownWifi::Status::Current) return network;
  }
  return std::nullopt;
}

float GetBatteryLevel() { return Device::Current().Battery().level * 100; }
BatteryStatus GetBatteryStatus() { return Device::Current().Battery().status; }

bool GetUseSDCard() {
  const std::vector<StorageVolume> volumes = Device::Current().StorageVolumes();
  // The empty check comes first because `back()` on an empty vector is undefined.
  return !volumes.empty() && volumes.back().isRemovable;
}

int64_t GetAvailableSpace() { return Device::Current().Space().freeMegabytes; }

int64_t GetBusySpace() {
  // One reading serves both numbers, so they belong to the same moment.
  const StorageSpace space = Device::Current().Space();
  return space.totalMegabytes - space.freeMegabytes;
}

float GetUseSpace() {
  const StorageSpace space = Device::Current().Space();
  // An unknown or zero total gives 0 instead of a division by zero.
  if (space.totalMegabytes <= 0) return 0;
  return 100 * static_cast<float>(space.freeMegabytes) / static_cast<float>(space.totalMegabytes);
}

}  // namespace tesslo::CommonDeviceState
