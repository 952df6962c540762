#include "content/bundles/assetbundle_manager.h"

#include "engine/core/strings.h"

namespace tesslo {

std::shared_ptr<Bundle> AssetbundleManager::GetAssetBundle(std::string_view bundleName) {
  if (!useAssetbundle) return nullptr;
  const auto found = assetBundles.find(ToLowerAscii(bundleName));
  return found != assetBundles.end() && found->second->IsLoaded() ? found->second : nullptr;
}

}  // namespace tesslo
