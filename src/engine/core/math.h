/// Vectors, rectangles, colours and the small sums that everything else shares.
/// Space is x right, y up, z into the screen; angles are in degrees.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <numbers>
#include <optional>
#include <string_view>

namespace tesslo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Quat kNoRotation(1, 0, 0, 0);

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Red, green, blue and alpha from 0 to 1, not premultiplied.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  /// Reads "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  bool operator==(const Color&) const = default;
};

/// An upright rectangle; (x, y) is its lower left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return At({0.5f, 0.5f}); }
  /// The point at a fraction of the width and of the height.
  Vec2 At(Vec2 fraction) const { return Min() + Size() * fraction; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

/// A half-line; `direction` has length one.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};

  Vec3 At(float distance) const { return origin + direction * distance; }
};

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float factor) {
  return from + (to - from) * factor;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float factor) {
  return LerpUnclamped(from, to, Clamp01(factor));
}

/// Where `value` lies between the two ends, from 0 to 1; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// A step of at most `maxDistance` that never overshoots.
template <class T>
T MoveTowards(const T& from, const T& to, float maxDistance) {
  const float distance = glm::distance(from, to);
  if (distance <= maxDistance || distance == 0) return to;
  return LerpUnclamped(from, to, maxDistance / distance);
}

/// One step of a critically damped spring that takes about `smoothTime` to arrive.
template <class T>
T SmoothDamp(const T& from, const T& to, T& velocity, float smoothTime, float deltaTime) {
  const float stiffness = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-stiffness * deltaTime);
  const T offset = from - to;
  const T drift = (velocity + offset * stiffness) * deltaTime;
  velocity = (velocity - drift * stiffness) * decay;
  return to + (offset + drift) * decay;
}

/// Turns about z, then x, then y. A positive z angle turns counter-clockwise on screen.
Quat FromEuler(Vec3 degrees);
/// The inverse of FromEuler, each angle within -180 to 180.
Vec3 ToEuler(Quat rotation);
Quat Slerp(Quat from, Quat to, float factor);
/// The turn that points +z along `forward`, with +y as near `up` as it can be; none for a zero
/// `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

/// The matrix that scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
/// A matrix that flattens space has no inverse; it gives the zero matrix instead of infinities.
Mat4 Inverse(const Mat4& matrix);
namespace lanes {
/// Four floats in one register. The matrix library leaves its products to the compiler, which
/// makes of them about twice as many steps as need be.
using Float4 = float __attribute__((ext_vector_type(4)));
struct Columns {
  Float4 column[4];
};
inline Columns Of(const Mat4& m) { return std::bit_cast<Columns>(m); }
}  // namespace lanes

/// `a * b`.
inline Mat4 Product(const Mat4& a, const Mat4& b) {
  const lanes::Columns in = lanes::Of(a);
  lanes::Columns out;
  for (int i = 0; i < 4; ++i) {
    out.column[i] = in.column[0] * b[i].x + in.column[1] * b[i].y + in.column[2] * b[i].z +
                    in.column[3] * b[i].w;
  }
  return std::bit_cast<Mat4>(out);
}
/// `a * b` for two matrices whose last rows are 0, 0, 0, 1, as every pose's is, in fewer steps.
inline Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
  const lanes::Columns in = lanes::Of(a);
  lanes::Columns out;
  for (int i = 0; i < 4; ++i) {
    out.column[i] = in.column[0] * b[i].x + in.column[1] * b[i].y + in.column[2] * b[i].z;
  }
  out.column[3] += in.column[3];
  return std::bit_cast<Mat4>(out);
}
inline Vec3 Apply(const Mat4& matrix, Vec3 point) { return matrix * Vec4(point, 1); }

}  // namespace tesslo
