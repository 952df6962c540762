/// Solid shapes in the world that rays, and through a ColliderRaycaster the pointer, can hit. A
/// shape follows its object's pose; disabling it takes it out of play.
#pragma once

#include <limits>

#include "engine/input/raycaster.h"

namespace tesslo {

class Collider;

struct RayHit {
  Collider* collider;
  Object* object;
  Vec3 point;
  float distance;
};

class Collider : public Component {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  Collider();
  ~Collider() override;

  /// The nearest hit, or all of them from near to far, among the active colliders on `layers`.
  static std::optional<RayHit> FirstHit(const Ray& ray, LayerMask layers = kAllLayers,
                                        float maxDistance = kUnlimited);
  static std::vector<RayHit> AllHits(const Ray& ray, LayerMask layers = kAllLayers,
                                     float maxDistance = kUnlimited);

  /// Against this collider alone, whatever stands before it.
  std::optional<RayHit> HitBy(const Ray& ray, float maxDistance = kUnlimited);
  /// From its middle to a corner of the box around it, in its object's space.
  virtual Vec3 Extent() const = 0;

  Vec3 center{0};

  TESSLO_DESCRIBE(Collider, (Component), center)

 protected:
  /// How many `step`s from `origin`, which is relative to `center`, the shape begins.
  virtual std::optional<float> Entry(Vec3 origin, Vec3 step) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 Extent() const override { return glm::abs(size) / 2.0f; }

  Vec3 size{1};

  TESSLO_DESCRIBE(BoxCollider, (Collider), size)

 private:
  std::optional<float> Entry(Vec3 origin, Vec3 step) const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 Extent() const override { return Vec3(radius); }

  float radius = 0.5f;

  TESSLO_DESCRIBE(SphereCollider, (Collider), radius)

 private:
  std::optional<float> Entry(Vec3 origin, Vec3 step) const override;
};

/// On a camera: sends pointer events to the colliders that it sees.
class ColliderRaycaster : public Raycaster {
 public:
  void Raycast(Vec2 screenPoint, std::vector<Hit>& hits) override;
  void ListAreas(std::vector<HitArea>& areas) override;
  /// The areas of the colliders on `layers` that `camera` sees.
  static void ListAreas(const Camera& camera, LayerMask layers, std::vector<HitArea>& areas);

  LayerMask layers = kAllLayers;

  TESSLO_DESCRIBE(ColliderRaycaster, (Raycaster), layers)
};

}  // namespace tesslo
