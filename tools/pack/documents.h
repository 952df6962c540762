/// Compiles the scene, template and data files against each other and all other assets.
#pragma once

#include <set>

#include "tools/pack/common/built_asset.h"

namespace tesslo {

/// `assets` already holds everything else that the files may name.
void BuildDocuments(std::span<const SourceFile> sources, const SourceNode& theme,
                    const std::set<std::string>& textKeys, BuiltAssets& assets);

}  // namespace tesslo
