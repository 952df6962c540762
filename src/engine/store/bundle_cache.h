/// The device's versioned cache of downloaded bundles. Each version of a bundle is a file of its
/// own, found by the bundle's address and the version, so that a version is fetched only once.
/// A bundle is named by its address's last segment, lower-cased; the query of a signed address
/// does not count.
#pragma once

#include <string>
#include <string_view>

namespace tesslo::BundleCache {

/// Where that version is kept, whether or not it is there yet; empty when the name or the version
/// cannot stand as a file name.
std::string PathOf(std::string_view address, std::string_view version);
bool IsCached(std::string_view address, std::string_view version);
/// True when something was deleted.
bool ClearVersion(std::string_view bundleName, std::string_view version);
void ClearAll();

}  // namespace tesslo::BundleCache
