/*
 * Places a sprite by its object's world matrix, at its own size or a given one.
 */
#include "engine/render/sprite_renderer.h"

namespace tesslo {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  if (size == Vec2(0)) return sprite->WorldRect();
  return Rect::Between(-size * sprite->pivot, size * (1.0f - sprite->pivot));
}

void SpriteRenderer::Draw(DrawList& list, const Camera*) {
  if (!sprite) return;
  Mat4 pose = Owner().WorldMatrix();
  // The pivot is the local origin, so negating an axis mirrors the sprite around it.
  if (flipX) pose[0] = -pose[0];
  if (flipY) pose[1] = -pose[1];
  const float borderScale = size == Vec2(0) ? 0 : 1 / sprite->pixelsPerUnit;
  list.AddSprite(pose, LocalRect(), *sprite, color, material.get(), borderScale);
}

}  // namespace tesslo
