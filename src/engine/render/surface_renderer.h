/// The base of the components that show a sprite or a mesh in the world, through materials.
#pragma once

#include "engine/render/drawable.h"

namespace tesslo {

class SurfaceRenderer : public Drawable {
 public:
  /// `material`, first replaced by a copy if anything else shares it, so it is safe to change.
  Material& OwnMaterial();
  DrawOrder Order() const override;

  /// None for the plain look of its kind.
  std::shared_ptr<Material> material;
  int sortingOrder = 0;

  TESSLO_DESCRIBE(SurfaceRenderer, (Drawable), material, sortingOrder)

 protected:
  explicit SurfaceRenderer(Shader plainShader) { plain_.shader = plainShader; }

  const Material& CurrentMaterial() const { return material ? *material : plain_; }

 private:
  Material plain_;
};

}  // namespace tesslo
