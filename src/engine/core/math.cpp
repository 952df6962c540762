#include "engine/core/math.h"

#include <charconv>
#include <glm/gtc/quaternion.hpp>

namespace tesslo {

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  const char* end = text.data() + text.size();
  uint32_t bits = 0;
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  if (text.size() == 7) bits = bits << 8 | 0xff;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

Quat FromEuler(Vec3 degrees) {
  // The product of the turns about y, x and z, multiplied out. Most turns are about one axis, and
  // an axis that is not turned needs no sine.
  const auto half = [](float angle) {
    Vec2 cosineAndSine(1, 0);
    // Both at once, in about the time of one.
    if (angle != 0) ::sincosf(Radians(angle) / 2, &cosineAndSine[1], &cosineAndSine[0]);
    return cosineAndSine;
  };
  const Vec2 x = half(degrees.x);
  const Vec2 y = half(degrees.y);
  const Vec2 z = half(degrees.z);
  // The turn about y, then x: w, x, y, z.
  const Vec4 yx(y[0] * x[0], y[0] * x[1], x[0] * y[1], -x[1] * y[1]);
  return {yx.x * z[0] - yx.w * z[1], yx.y * z[0] + yx.z * z[1], yx.z * z[0] - yx.y * z[1],
          yx.w * z[0] + yx.x * z[1]};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 along = glm::normalize(forward);
  // An up along the forward would leave the roll undecided; any other up settles it.
  const Vec3 settled = glm::length(glm::cross(along, up)) < 1e-6f ? Vec3(1, 0, 0) : up;
  return glm::quatLookAtLH(along, settled);
}

Vec3 ToEuler(Quat rotation) {
  constexpr float kGimbalLock = 0.99999f;
  const glm::mat3 m = glm::mat3_cast(rotation);
  const float sinX = -m[2][1];
  if (std::abs(sinX) > kGimbalLock) {
    return {std::copysign(90.0f, sinX), Degrees(std::atan2(-m[0][2], m[0][0])), 0};
  }
  return {Degrees(std::asin(sinX)), Degrees(std::atan2(m[2][0], m[2][2])),
          Degrees(std::atan2(m[0][1], m[1][1]))};
}

Quat Slerp(Quat from, Quat to, float factor) { return glm::slerp(from, to, Clamp01(factor)); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

Mat4 Inverse(const Mat4& matrix) {
  return std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : Mat4(0);
}

}  // namespace tesslo
