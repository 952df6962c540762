/// Zips the built assets and lays them out as the app and the service expect them.
#pragma once

#include "tools/pack/common/built_asset.h"

namespace tesslo {

/// Writes builtin.bundle and served/ into `folder`, touching only files that differ, and removes
/// what is no longer served. Gives the number of served bundles.
size_t WriteContent(std::span<const SourceFile> sources, const BuiltAssets& assets,
                    const std::string& database, const std::string& folder);

}  // namespace tesslo
