/// Whether a tap on a book picture hits it: with an alpha threshold, only where the picture is
/// at least that opaque, so that a child taps the cat and not the air around it.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace tesslo {

struct PictureHitArea {
  /// 0 or less: the whole rectangle hits; above 1: nothing does.
  float alphaHitTestThreshold = 0;
  Vec2 size{0};
  Vec2 pivot{0.5f};
  /// The part of the texture that the picture shows.
  Rect uvRect{0, 0, 1, 1};
  /// None while the picture shows no texture: every tap then hits.
  std::optional<glm::ivec2> textureSize;
};

/// The texture's pixel under `point`, given from the pivot in the picture's units, rounded halves
/// to even; none off the texture, which a tap on the right or top edge is.
std::optional<glm::ivec2> PixelUnder(const PictureHitArea& area, Vec2 point);

/// `alphaAt` answers a pixel's alpha, 0 to 1, or none when the texture cannot be read, which
/// counts as a hit.
bool IsPictureHit(const PictureHitArea& area, Vec2 point,
                  const std::function<std::optional<float>(glm::ivec2 pixel)>& alphaAt);

}  // namespace tesslo
