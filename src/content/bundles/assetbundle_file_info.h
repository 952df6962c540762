/// The sizes of the served bundles: the JSON document "fileInfo" beside the manifest bundle.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/describe.h"

namespace tesslo {

struct AssetbundleFileInfo {
  std::string bundleName;
  std::string hash;
  int64_t fileSize = 0;
  TESSLO_DESCRIBE(AssetbundleFileInfo, (), bundleName, hash, fileSize)
};

struct AssetbundleFileInfoManager {
  void Add(AssetbundleFileInfo fileInfo) { assetbundleFileInfos.push_back(std::move(fileInfo)); }
  bool isInfo(std::string_view bundleName) const { return GetFileInfo(bundleName) != nullptr; }

  /// The first entry of exactly that name, or null.
  const AssetbundleFileInfo* GetFileInfo(std::string_view bundleName) const {
    const auto info =
        std::ranges::find(assetbundleFileInfos, bundleName, &AssetbundleFileInfo::bundleName);
    return info == assetbundleFileInfos.end() ? nullptr : &*info;
  }

  std::vector<AssetbundleFileInfo> assetbundleFileInfos;
  TESSLO_DESCRIBE(AssetbundleFileInfoManager, (), assetbundleFileInfos)
};

}  // namespace tesslo
