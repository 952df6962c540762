/// Joins batches of one texture that nothing drawn between them overlaps, so that a row of buttons
/// with labels costs two draw calls and not two a button. A software driver pays dearly for each
/// call. Internal to the renderer.
#pragma once

#include "engine/render/pass.h"

namespace tesslo {

/// Keeps the picture: a batch moves back only past batches that it does not overlap, and never
/// past a mesh or a depth clear.
void Rebatch(Pass& pass);

}  // namespace tesslo
