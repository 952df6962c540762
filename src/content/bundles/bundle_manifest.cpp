/*
 * Finds a manifest entry by a linear scan for the lower-cased name.
 */
#include "content/bundles/bundle_manifest.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo {

const BundleManifest::Entry* BundleManifest::Find(std::string_view bundleName) const {
  const auto entry = std::ranges::find(bundles, ToLowerAscii(bundleName), &Entry::name);
  // Points into bundles, so it is good only until that vector changes.
  return entry == bundles.end() ? nullptr : &*entry;
}

}  // namespace tesslo
