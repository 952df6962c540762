#include "engine/input/collider.h"

#include "engine/render/camera.h"

namespace tesslo {
namespace {

std::vector<Collider*> colliders;

/// None when a part of it is behind the camera.
std::optional<Rect> ScreenBounds(const Collider& collider, const Camera& camera) {
  Vec2 min(Collider::kUnlimited);
  Vec2 max(-Collider::kUnlimited);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 side = Vec3(corner & 1, corner >> 1 & 1, corner >> 2) * 2.0f - 1.0f;
    const Vec3 point =
        camera.WorldToScreen(collider.Owner().ToWorld(collider.center + collider.Extent() * side));
    if (point.z <= 0 && !camera.orthographic) return std::nullopt;
    min = glm::min(min, Vec2(point));
    max = glm::max(max, Vec2(point));
  }
  return Rect::Between(min, max);
}

}  // namespace

Collider::Collider() { colliders.push_back(this); }
Collider::~Collider() { std::erase(colliders, this); }

std::optional<RayHit> Collider::FirstHit(const Ray& ray, LayerMask layers, float maxDistance) {
  const std::vector<RayHit> hits = AllHits(ray, layers, maxDistance);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> Collider::AllHits(const Ray& ray, LayerMask layers, float maxDistance) {
  std::vector<RayHit> hits;
  for (Collider* collider : colliders) {
    if (!collider->IsActive() || !collider->Owner().IsIn(layers)) continue;
    if (const auto hit = collider->HitBy(ray, maxDistance)) hits.push_back(*hit);
  }
  std::ranges::sort(hits, {}, &RayHit::distance);
  return hits;
}

std::optional<RayHit> Collider::HitBy(const Ray& ray, float maxDistance) {
  if (!IsActive()) return std::nullopt;
  const Mat4 toLocal = Inverse(Owner().WorldMatrix());
  const Vec3 step = toLocal * Vec4(ray.direction, 0);
  if (step == Vec3(0)) return std::nullopt;
  const std::optional<float> distance = Entry(Apply(toLocal, ray.origin) - center, step);
  if (!distance || *distance < 0 || *distance > maxDistance) return std::nullopt;
  return RayHit{this, &Owner(), ray.At(*distance), *distance};
}

std::optional<float> BoxCollider::Entry(Vec3 origin, Vec3 step) const {
  const Vec3 extent = Extent();
  float enter = -kUnlimited;
  float leave = kUnlimited;
  for (int axis = 0; axis < 3; ++axis) {
    if (step[axis] == 0) {
      if (std::abs(origin[axis]) > extent[axis]) return std::nullopt;
      continue;
    }
    const float middle = -origin[axis] / step[axis];
    const float reach = extent[axis] / std::abs(step[axis]);
    enter = std::max(enter, middle - reach);
    leave = std::min(leave, middle + reach);
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<float> SphereCollider::Entry(Vec3 origin, Vec3 step) const {
  const float closest = -glm::dot(origin, step) / glm::dot(step, step);
  const float miss = glm::length(origin + step * closest);
  if (miss > radius) return std::nullopt;
  return closest - std::sqrt(radius * radius - miss * miss) / glm::length(step);
}

void ColliderRaycaster::Raycast(Vec2 screenPoint, std::vector<Hit>& hits) {
  Camera& camera = Owner().Require<Camera>();
  if (!camera.IsActive() || camera.targetTexture) return;
  const Ray ray = camera.ScreenRay(screenPoint);
  for (const RayHit& hit : Collider::AllHits(ray, layers & camera.cullingMask, camera.farPlane)) {
    const HitRank rank{.cameraDepth = camera.depth, .nearness = -camera.DistanceTo(hit.point)};
    hits.push_back({hit.object, this, camera, screenPoint, hit.point, rank});
  }
}

void ColliderRaycaster::ListAreas(std::vector<HitArea>& areas) {
  const Camera& camera = Owner().Require<Camera>();
  if (camera.IsActive() && !camera.targetTexture) ListAreas(camera, layers, areas);
}

void ColliderRaycaster::ListAreas(const Camera& camera, LayerMask layers,
                                  std::vector<HitArea>& areas) {
  for (const Collider* collider : colliders) {
    if (!collider->IsActive() || !collider->Owner().IsIn(layers & camera.cullingMask)) continue;
    if (const auto rect = ScreenBounds(*collider, camera)) {
      areas.push_back({&collider->Owner(), *rect});
    }
  }
}

}  // namespace tesslo
