/// Drops from a frame what something opaque drawn after it wholly hides, so that the driver does
/// not fill it and a frame in which only hidden things move is still. Internal to the renderer.
#pragma once

#include "engine/render/pass.h"

namespace tesslo {

/// Of each pass, the batches before one of its covers that lie inside it, and those of the passes
/// before that lie inside any. Covers that show `target`, which is not drawn into itself, count
/// for nothing. Call it before Rebatch, while each batch still has its own area.
void DropHidden(std::span<Pass> passes, const TextureStore* target);

/// Where the mesh, its soft rim and outline included, may reach on the target: the lower and
/// upper corners in clip space. None when a part of it may lie behind the eye.
std::optional<std::pair<Vec2, Vec2>> ReachOf(const Pass& pass, const MeshDraw& mesh);

}  // namespace tesslo
