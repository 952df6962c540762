/// Turns drawings into sprites and textures. The small sprites of a folder share atlas pages.
#pragma once

#include "tools/pack/common/cache.h"
#include "tools/pack/pictures/drawing.h"

namespace tesslo {

void BuildPictures(std::span<const SourceFile> sources, const PictureSet& set, Cache& cache,
                   BuiltAssets& assets);

}  // namespace tesslo
