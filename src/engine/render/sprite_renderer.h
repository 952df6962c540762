/// Shows a sprite in the world, with its pivot on the object.
#pragma once

#include "engine/render/surface_renderer.h"

namespace tesslo {

class SpriteRenderer : public SurfaceRenderer {
 public:
  SpriteRenderer() : SurfaceRenderer(Shader::Flat) {}

  /// What it covers in the object's space, before flipping.
  Rect LocalRect() const;
  void Draw(DrawList& list, const Camera* camera) override;

  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  /// In world units; zero for the sprite's own. A sprite with a border is sliced to fit.
  Vec2 size{0};

  TESSLO_DESCRIBE(SpriteRenderer, (SurfaceRenderer), sprite, color, flipX, flipY, size)
};

}  // namespace tesslo
