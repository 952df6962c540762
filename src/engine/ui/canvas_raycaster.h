/// Finds the graphics of its canvas under a point. A canvas gives itself one unless its object has
/// one already: a subclass that maps points, or a disabled one for a canvas that takes no input.
#pragma once

#include "engine/input/raycaster.h"

namespace tesslo {

class CanvasRaycaster : public Raycaster {
 public:
  void Raycast(Vec2 screenPoint, std::vector<Hit>& hits) override;
  void ListAreas(std::vector<HitArea>& areas) override;

  /// From the screen to the pixels of the canvas's camera, and back. They are the same, but a
  /// canvas that is drawn into a texture is nowhere on the screen until a subclass says where.
  virtual std::optional<Vec2> FromScreen(Vec2 screenPoint);
  virtual std::optional<Vec2> ToScreen(Vec2 cameraPoint);

  TESSLO_DESCRIBE(CanvasRaycaster, (Raycaster))
};

}  // namespace tesslo
