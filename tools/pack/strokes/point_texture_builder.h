/// Makes the tracing game's point textures from stroke descriptions (`*.strokes.yaml`): each
/// marker of a stroke is one pixel whose green is the stroke and whose blue is its place in it, on
/// a ground of green 255. The texture keeps its exact pixels for the game to read.
#pragma once

#include "tools/pack/common/built_asset.h"

namespace tesslo {

void BuildPointTextures(std::span<const SourceFile> sources, BuiltAssets& assets);

}  // namespace tesslo
