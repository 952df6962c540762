/// Where the picture of a frame can differ from the one before, found from the two frames' passes,
/// so that a window that keeps its picture is drawn and shown again only there. Internal to the
/// renderer.
#pragma once

#include "engine/render/pass.h"
#include "engine/render/pixel_rect.h"

namespace tesslo {

/// The corners of an area in clip space, from -1 to 1, as pixels of a target of `size`, with a
/// pixel to spare on each side and cut to the target.
PixelRect PixelsOf(Vec2 low, Vec2 high, glm::ivec2 size);

/// Rectangles that do not overlap, outside which `after` draws the very pixels that `before` did
/// on a target of `size`: one around each thing that moved, came or went, joined where they
/// overlap. None when the passes draw the same, and the whole target when they differ in more
/// than their contents.
std::vector<PixelRect> FindDamage(std::span<const Pass> before, std::span<const Pass> after,
                                  glm::ivec2 size);

}  // namespace tesslo
