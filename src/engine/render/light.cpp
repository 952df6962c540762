/*
 * Enabled lights register themselves in one list shared by all cameras, and `SeenBy` sorts those
 * on the camera's layers afresh at each call. Ambient lights add up to one colour, while each
 * other light becomes a beam, stored as the direction back towards it.
 */
#include "engine/render/light.h"

#include "engine/render/camera.h"
#include "engine/render/pass.h"

namespace tesslo {
namespace {

/// The shade is light and a little cool, and a white beam warms it to just over the plain colour.
constexpr Vec3 kShade(0.66f, 0.66f, 0.76f);
constexpr Vec3 kFullBeam(0.40f, 0.39f, 0.28f);
constexpr Vec3 kTowardsStandardLight(-0.4f, 0.7f, -0.6f);

std::vector<const Light*> activeLights;

}  // namespace

void Light::OnEnable() { activeLights.push_back(this); }
// The list holds bare pointers, so a light must leave it before it is destroyed.
void Light::OnDisable() { std::erase(activeLights, this); }

Lighting Light::SeenBy(const Camera& camera) {
  Lighting lighting;
  std::optional<Vec3> ambient;
  for (const Light* light : activeLights) {
    if (!light->Owner().IsIn(camera.cullingMask)) continue;
    const Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    if (light->kind == Kind::Ambient) {
      ambient = ambient.value_or(Vec3(0)) + color;
    } else {
      lighting.beams.push_back(
          {light->Owner().WorldRotation() * Vec3(0, 0, -1), color * kFullBeam});
    }
  }
  if (lighting.beams.empty() && !ambient) {
    lighting.beams.push_back(
        {camera.Owner().WorldRotation() * glm::normalize(kTowardsStandardLight), kFullBeam});
  }
  // An ambient light of intensity 0 still replaces the shade, with black.
  lighting.ambient = ambient.value_or(kShade);
  return lighting;
}

}  // namespace tesslo
