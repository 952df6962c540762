/*
 * Fills in a sprite's defaults and derives its texture coordinates and world rectangle from them.
 */
#include "engine/render/sprite.h"

namespace tesslo {

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Texture> texture) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  return sprite;
}

Rect Sprite::PixelRect() const {
  return rect.width > 0 || !texture ? rect : Rect::Between(Vec2(0), texture->Size());
}

Vec2 Sprite::Size() const { return size == Vec2(0) ? PixelRect().Size() : size; }

Rect Sprite::Uv() const {
  if (!texture || rect.width <= 0) return {0, 0, 1, 1};
  const Vec2 whole = texture->Size();
  return Rect::Between(rect.Min() / whole, rect.Max() / whole);
}

Rect Sprite::WorldRect() const {
  // A size of 200 by 100 at 100 units, with the pivot at 0.5, reaches from (-1, -0.5) to (1, 0.5).
  const Vec2 extent = Size() / pixelsPerUnit;
  return Rect::Between(-extent * pivot, extent * (1.0f - pivot));
}

}  // namespace tesslo
