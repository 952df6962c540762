/// The content settings: where bundles and master data are, and for which market.
#pragma once

#include <algorithm>

#include "engine/device/device.h"
#include "shell/account_type.h"

namespace tesslo {

struct AssetbundleSettingsInfo {
  Platform TargetPlatform = Platform::Android;
  /// An address, a path that the service signs, or "file://" and a folder.
  std::string DownloadUri;
  std::string ManifestName;

  TESSLO_DESCRIBE(AssetbundleSettingsInfo, (), TargetPlatform, DownloadUri, ManifestName)
};

struct AssetbundleSettings {
  std::vector<AssetbundleSettingsInfo> settingsInfos;
  std::string masterDataDownloadUri;
  std::string jenkinsBuildNumber;
  /// Not in the file: it follows the settings' `edition`.
  AccountType accountType = AccountType::Quillmere;
  std::string marketRegion;
  std::string releaseYear;

  /// The first entry for that platform, or null.
  const AssetbundleSettingsInfo* GetSettingsInfo(Platform targetPlatform) const {
    const auto info =
        std::ranges::find(settingsInfos, targetPlatform, &AssetbundleSettingsInfo::TargetPlatform);
    return info == settingsInfos.end() ? nullptr : &*info;
  }
  void AddSettingsInfo(Platform targetPlatform, std::string downloadUri, std::string manifestName) {
    settingsInfos.push_back({targetPlatform, std::move(downloadUri), std::move(manifestName)});
  }
  void ClearInfo() { settingsInfos.clear(); }

  TESSLO_DESCRIBE(AssetbundleSettings, (), settingsInfos, masterDataDownloadUri, jenkinsBuildNumber,
                  marketRegion, releaseYear)
};

}  // namespace tesslo
