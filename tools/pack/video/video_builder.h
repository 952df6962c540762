/// Turns *.video.yaml files into MP4 clips.
#pragma once

#include "tools/pack/common/built_asset.h"
#include "tools/pack/common/cache.h"
#include "tools/pack/pictures/picture_set.h"

namespace tesslo {

/// `assets` already holds the sounds that the videos play.
void BuildVideos(std::span<const SourceFile> sources, const PictureSet& set, Cache& cache,
                 BuiltAssets& assets);

}  // namespace tesslo
