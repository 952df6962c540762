/*
 * Passes four bundle-related classes, the manifest and word times assets among them, to the
 * engine's RegisterClasses.
 */
#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/bundle_manifest.h"
#include "content/bundles/word_times.h"
#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterBundlesClasses() {
  RegisterClasses<AssetbundleManager, AssetBundleManagerInitializer, BundleManifest, WordTimes>();
}

}  // namespace tesslo
