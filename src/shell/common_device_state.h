/// What the app asks about the device: network, wifi, battery, storage and loudness.
#pragma once

#include "engine/device/device.h"

namespace tesslo {

namespace VeskInternetManager {

inline bool IsNetwork() { return Device::Current().Network() != NetworkKind::None; }
inline bool IsCarrierNetwork() { return Device::Current().Network() == NetworkKind::Cellular; }
inline bool IsWifiNetwork() { return Device::Current().Network() == NetworkKind::Wifi; }

}  // namespace VeskInternetManager

namespace VeskDeviceAudio {

inline bool IsMute() { return Device::Current().IsMuted(); }
inline float Volume() { return Device::Current().Volume(); }

}  // namespace VeskDeviceAudio

namespace CommonDeviceState {

constexpr int MAX_SIGANAL_STRENGTH = 4;

inline bool CanUseNetwork() { return VeskInternetManager::IsNetwork(); }
inline bool CanUseWifi() { return VeskInternetManager::IsWifiNetwork(); }

/// A signal's strength in bars, from 0 to MAX_SIGANAL_STRENGTH.
int SignalLevel(int dbm);
/// The same for the joined network.
int GetWifiLevel();
WifiState GetWifiState();
/// The joined network.
std::optional<KnownWifi> GetWifiConfiguration();

/// In percent; negative when the device cannot tell.
float GetBatteryLevel();
BatteryStatus GetBatteryStatus();

/// Whether the last storage volume is a removable card.
bool GetUseSDCard();
/// Free and used space in megabytes.
int64_t GetAvailableSpace();
int64_t GetBusySpace();
/// The free share of the storage, in percent.
float GetUseSpace();

}  // namespace CommonDeviceState
}  // namespace tesslo
