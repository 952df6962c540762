/// The content bundles that are loaded, by name.
#pragma once

#include <map>

#include "engine/assets/bundle.h"

namespace tesslo {

class AssetbundleManager {
 public:
  /// While false, every resource comes from the built-in ones.
  static inline bool useAssetbundle = false;
  /// Keyed by the lower-cased bundle name.
  static inline std::map<std::string, std::shared_ptr<Bundle>> assetBundles;

  /// None while bundles are off and for a bundle that is not loaded. Ignores case.
  static std::shared_ptr<Bundle> GetAssetBundle(std::string_view bundleName);
};

}  // namespace tesslo
