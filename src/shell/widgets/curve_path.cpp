/*
 * Evaluates Bézier segments and walks along them to set points at a fixed travelled distance. A
 * path yields its segments four points at a time, the walk samples each finely, and PathPlacer
 * runs it once on creation with the neighbouring PathCreator's path. It can then put a marker at
 * each resulting point.
 */
#include "shell/widgets/curve_path.h"

#include "engine/render/mesh_renderer.h"

namespace tesslo::VeskCurveEditor {
namespace {

/// Segments are sampled this many times a unit of estimated length, times the resolution.
constexpr float kDivisionsPerUnit = 10;
/// No segment is sampled more finely, so a huge resolution cannot stall the frame.
constexpr int kMostDivisions = 100000;
// A marker's scale as a share of the spacing: spacing 0.1 gives 0.05.
constexpr float kSphereShare = 0.5f;

}  // namespace

Vec3 Bezier::EvaluateQuadratic(Vec3 a, Vec3 b, Vec3 c, float t) {
  t = Clamp01(t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

Vec3 Bezier::EvaluateCubic(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  t = Clamp01(t);
  return Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

Path Path::Around(Vec3 centre) {
  const Vec3 left(-1, 0, 0);
  const Vec3 up(0, 1, 0);
  // Around the origin this gives (-1, 0), (-0.5, 0.5), (0.5, -0.5) and (1, 0) in x and y, an
  // S-shaped curve.
  return {.points = {centre + left, centre + (left + up) * 0.5f, centre + (-left - up) * 0.5f,
                     centre - left}};
}

std::array<Vec3, 4> Path::GetPointsInSegment(int i) const {
  // Indices wrap, so with six points segment 1 reads points 3, 4, 5 and 0. The list must not be
  // empty, since its size is the divisor.
  const auto at = [this](int index) { return points[index % points.size()]; };
  return {at(i * 3), at(i * 3 + 1), at(i * 3 + 2), at(i * 3 + 3)};
}

std::vector<Vec3> Path::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
  if (points.empty()) return {};
  std::vector<Vec3> placed{points.front()};
  // Zero spacing would keep the placing loop below from ending. Written as negations, the tests
  // also turn away NaN.
  if (!(spacing > 0) || !(resolution > 0)) return placed;
  Vec3 previous = points.front();
  float sinceLast = 0;
  for (int segment = 0; segment < NumSegments(); ++segment) {
    const auto [p0, p1, p2, p3] = GetPointsInSegment(segment);
    const float controlNet = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
    // The chord plus half the control net approximates the curve's length. The segment from Around
    // has chord 2 and net about 2.83, so about 3.41, which at resolution 1 makes 35 divisions.
    const float estimated = glm::distance(p0, p3) + controlNet / 2;
    const int divisions = std::clamp(
        static_cast<int>(std::ceil(estimated * resolution * kDivisionsPerUnit)), 1, kMostDivisions);
    for (int step = 1; step <= divisions; ++step) {
      const Vec3 point =
          Bezier::EvaluateCubic(p0, p1, p2, p3, static_cast<float>(step) / divisions);
      sinceLast += glm::distance(previous, point);
      // One sample step may span several spacings. With spacing 1 and 2.5 travelled, points go 1.5
      // and then 0.5 back from the sample, and the remaining 0.5 counts towards the next point,
      // even across a segment's end.
      while (sinceLast >= spacing) {
        const float overshoot = sinceLast - spacing;
        const Vec3 placedPoint = point + glm::normalize(previous - point) * overshoot;
        placed.push_back(placedPoint);
        sinceLast = overshoot;
        previous = placedPoint;
      }
      previous = point;
    }
  }
  return placed;
}

namespace Example {

void PathPlacer::OnCreate() {
  const auto* creator = Owner().Get<PathCreator>();
  if (!creator) return;
  points = creator->path.CalculateEvenlySpacedPoints(spacing, resolution);
  if (!turnOnAtBuild) return;
  const auto sphere = std::make_shared<Mesh>();
  sphere->parts.push_back({.shape = MeshPart::Shape::Sphere, .size = Vec3(1)});
  for (const Vec3 point : points) {
    Object& marker = Object::Create("Sphere", &Owner());
    // Path points are used as world positions, whatever the owner's own place.
    marker.SetWorldPosition(point);
    marker.SetLocalScale(Vec3(spacing * kSphereShare));
    MeshRenderer& renderer = marker.Add<MeshRenderer>();
    renderer.mesh = sphere;
    // With displaySphere off the markers still exist, only undrawn.
    renderer.SetEnabled(displaySphere);
  }
}

}  // namespace Example
}  // namespace tesslo::VeskCurveEditor
