/*
 * Maps a tap from the picture's rectangle through its uvRect to a texture pixel, then compares
 * that pixel's alpha with the threshold.
 */
#include "books/picture_hit.h"

namespace tesslo {

std::optional<glm::ivec2> PixelUnder(const PictureHitArea& area, Vec2 point) {
  if (!area.textureSize || !(area.size.x > 0 && area.size.y > 0)) return std::nullopt;
  const Vec2 share = (point + area.pivot * area.size) / area.size;
  const Vec2 onTexture = area.uvRect.Min() + area.uvRect.Size() * share;
  // nearbyint follows the rounding mode, which is to the even neighbour.
  const Vec2 scaled = onTexture * Vec2(*area.textureSize);
  const glm::ivec2 pixel(std::nearbyint(scaled.x), std::nearbyint(scaled.y));
  // Rounding can leave the texture before the edge does: at a width of 64, 63.5 rounds to 64 and
  // is off it.
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= area.textureSize->x ||
      pixel.y >= area.textureSize->y) {
    return std::nullopt;
  }
  return pixel;
}

bool IsPictureHit(const PictureHitArea& area, Vec2 point,
                  const std::function<std::optional<float>(glm::ivec2)>& alphaAt) {
  // Both threshold limits are settled before the texture is looked at, so a threshold above 1
  // misses even without one.
  if (area.alphaHitTestThreshold <= 0) return true;
  if (area.alphaHitTestThreshold > 1) return false;
  if (!area.textureSize) return true;
  const std::optional<glm::ivec2> pixel = PixelUnder(area, point);
  if (!pixel) return false;
  const std::optional<float> alpha = alphaAt(*pixel);
  return !alpha || *alpha >= area.alphaHitTestThreshold;
}

}  // namespace tesslo
