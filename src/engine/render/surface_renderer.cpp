#include "engine/render/surface_renderer.h"

namespace tesslo {

Material& SurfaceRenderer::OwnMaterial() {
  // A bundle can hand out its asset again even while nothing else holds it.
  if (material.use_count() != 1 || !material->resourcePath.empty()) {
    material = CurrentMaterial().Copy();
  }
  return *material;
}

DrawOrder SurfaceRenderer::Order() const {
  return {.queue = CurrentMaterial().Queue(), .order = sortingOrder};
}

}  // namespace tesslo
