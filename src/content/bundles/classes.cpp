#include "content/bundles/bundle_manifest.h"
#include "content/bundles/word_times.h"
#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterBundlesClasses() { RegisterClasses<BundleManifest, WordTimes>(); }

}  // namespace tesslo
