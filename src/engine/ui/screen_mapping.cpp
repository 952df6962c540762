// The functions of canvas.h that lead between the screen and an object's rectangle.

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"

namespace tesslo {

std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 point, const Camera* camera) {
  const Ray ray = camera ? camera->ScreenRay(point) : Ray{Vec3(point, 0)};
  // Solved in the object's plane alone, so that its scale along z does not matter.
  const Mat4& pose = object.WorldMatrix();
  const Vec3 acrossX = glm::cross(Vec3(pose[0]), ray.direction);
  const Vec3 acrossY = glm::cross(Vec3(pose[1]), ray.direction);
  const float area = glm::dot(Vec3(pose[0]), acrossY);
  if (area == 0) return std::nullopt;
  const Vec3 offset = ray.origin - Vec3(pose[3]);
  return Vec2(glm::dot(offset, acrossY), -glm::dot(offset, acrossX)) / area;
}

bool ContainsScreenPoint(const Object& object, Vec2 point, const Camera* camera) {
  const std::optional<Vec2> local = ScreenToLocal(object, point, camera);
  return local && object.LocalRect().Contains(*local);
}

Vec2 WorldToScreen(Vec3 worldPoint, const Camera* camera) {
  return camera ? camera->WorldToScreen(worldPoint) : worldPoint;
}

Camera* CameraOf(const Object& object) {
  const Canvas* canvas = object.FindAbove<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

std::optional<Rect> ScreenRectOf(const Object& object) {
  const Canvas* canvas = object.FindAbove<Canvas>();
  if (!canvas || !canvas->IsShown()) return std::nullopt;
  // A canvas whose camera is off is not drawn anywhere.
  if (const Camera* camera = canvas->EventCamera(); camera && !camera->IsActive()) {
    return std::nullopt;
  }
  CanvasRaycaster* mapping = canvas->Root().Owner().Get<CanvasRaycaster>();
  std::optional<Rect> bounds;
  for (const Vec2 corner : {Vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
    const Vec3 world = object.ToWorld({object.LocalRect().At(corner), 0});
    std::optional<Vec2> point = WorldToScreen(world, canvas->EventCamera());
    if (mapping) point = mapping->ToScreen(*point);
    if (!point) return std::nullopt;
    if (!bounds) bounds = Rect::Between(*point, *point);
    bounds = Rect::Between(glm::min(bounds->Min(), *point), glm::max(bounds->Max(), *point));
  }
  return bounds;
}

}  // namespace tesslo
