/*
 * Keeps a list of the enabled cameras and turns points between world, view, viewport and clip
 * space. OnEnable and OnDisable maintain the list that Main and All read. ViewSize is the basis of
 * the rest: the projection, both viewport conversions and the screen ray scale by it, so they
 * agree on what is in view.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/screen.h"

namespace tesslo {
namespace {

constexpr float kDesignAspect = float(Screen::kDesignWidth) / Screen::kDesignHeight;

std::vector<Camera*> activeCameras;

}  // namespace

Camera* Camera::Main() {
  for (Camera* camera : activeCameras) {
    if (camera->isMain && !camera->targetTexture) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras;
  for (Camera* camera : activeCameras) {
    // Equal depths keep the order of enabling, as upper_bound puts a newcomer after its equals.
    cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
  }
  return cameras;
}

void Camera::OnEnable() { activeCameras.push_back(this); }
void Camera::OnDisable() { std::erase(activeCameras, this); }

Vec2 Camera::PixelSize() const { return targetTexture ? targetTexture->Size() : Screen::Size(); }

Vec2 Camera::ViewSize(float distance) const {
  const Vec2 pixels = PixelSize();
  const float aspect = pixels.x / pixels.y;
  float height =
      2 * (orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2));
  // At orthographicSize 3.6 a 4:3 target goes from 7.2 to 9.6 units high, which keeps the width at
  // the 12.8 that 16:9 shows.
  if (keepDesignArea) height *= std::max(1.0f, kDesignAspect / aspect);
  return {height * aspect, height};
}

Mat4 Camera::ViewToWorld() const {
  return Compose(Owner().WorldPosition(), Owner().WorldRotation(), Vec3(1));
}

Vec3 Camera::ToView(Vec3 worldPoint) const {
  return glm::conjugate(Owner().WorldRotation()) * (worldPoint - Owner().WorldPosition());
}

Mat4 Camera::WorldToClip() const {
  // Both projections take their edges at the near plane, hence the size there.
  const Vec2 half = ViewSize(nearPlane) / 2.0f;
  const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
  return project(-half.x, half.x, -half.y, half.y, nearPlane, farPlane) * Inverse(ViewToWorld());
}

float Camera::DistanceTo(Vec3 worldPoint) const { return ToView(worldPoint).z; }

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 seen = ToView(point);
  const Vec2 size = ViewSize(seen.z);
  // Level with a perspective camera the view has no size, so the middle stands in for a division
  // by zero.
  return Vec3(size.y == 0 ? Vec2(0.5f) : Vec2(seen) / size + 0.5f, seen.z);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  return Apply(ViewToWorld(), Vec3((Vec2(point) - 0.5f) * ViewSize(point.z), point.z));
}

Ray Camera::ScreenRay(Vec2 point) const {
  const Vec3 heading(orthographic ? Vec2(0) : (point / PixelSize() - 0.5f) * ViewSize(1), 1);
  return {ScreenToWorld(Vec3(point, nearPlane)), Owner().WorldRotation() * glm::normalize(heading)};
}

}  // namespace tesslo
