/// What the bundle server offers: every bundle's name, version and dependencies. It is the only
/// asset of the manifest bundle. Lookups ignore case; the names that it gives are lower-case.
#pragma once

#include "engine/assets/asset.h"
#include "engine/core/describe.h"

namespace tesslo {

class BundleManifest : public Asset {
 public:
  static constexpr std::string_view kAssetType = "BundleManifest";
  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  struct Entry {
    std::string name;
    /// The MD5 of the bundle's file, as 32 lower-case hexadecimal digits.
    std::string hash;
    /// Direct and indirect ones.
    std::vector<std::string> dependencies;
    TESSLO_DESCRIBE(Entry, (), name, hash, dependencies)
  };

  /// Null for a bundle that is not listed.
  const Entry* Find(std::string_view bundleName) const;

  std::vector<Entry> bundles;
  TESSLO_DESCRIBE(BundleManifest, (), bundles)
};

}  // namespace tesslo
