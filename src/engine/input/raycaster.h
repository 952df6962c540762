/// Finds what lies under a screen point. Every canvas has a raycaster, and a camera may have one
/// for colliders; the pointer goes to the front hit of them all.
#pragma once

#include <compare>

#include "engine/scene/component.h"

namespace tesslo {

class Camera;
class Raycaster;

/// The greater lies in front.
struct HitRank {
  bool isOverlay = false;
  float cameraDepth = 0;
  int order = 0;
  /// Minus the distance from the camera.
  float nearness = 0;
  /// The place of its canvas among all, and its own place on that canvas.
  int sequence = 0;
  int place = 0;

  auto operator<=>(const HitRank&) const = default;
};

struct Hit {
  Ref<Object> object;
  Ref<Raycaster> raycaster;
  /// None in the overlay.
  Ref<Camera> camera;
  /// In the pixels of `camera`: the screen point, unless the raycaster maps it.
  Vec2 cameraPoint{0};
  Vec3 worldPoint{0};
  HitRank rank;
};

/// Something that can be hit, and its bounds on the screen.
struct HitArea {
  Object* object;
  Rect screenRect;
};

class Raycaster : public Component {
 public:
  Raycaster();
  ~Raycaster() override;

  static std::vector<Raycaster*> AllActive();
  /// The hits of every active raycaster, front first.
  static std::vector<Hit> HitsOfAll(Vec2 screenPoint);
  /// This one's hits, front first.
  std::vector<Hit> HitsAt(Vec2 screenPoint);

  virtual void Raycast(Vec2 screenPoint, std::vector<Hit>& hits) = 0;
  virtual void ListAreas(std::vector<HitArea>& areas) = 0;

  TESSLO_DESCRIBE(Raycaster, (Component))
};

/// A component that can refuse hits on the graphics of its object and below, such as on the
/// see-through part of a picture.
class HitFilter {
 public:
  virtual ~HitFilter() = default;
  /// `camera` is none in the overlay.
  virtual bool AcceptsHit(Vec2 cameraPoint, const Camera* camera) = 0;
};

}  // namespace tesslo
