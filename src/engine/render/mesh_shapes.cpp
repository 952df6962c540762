/*
 * Builds the geometry of simple solids and sheets from a MeshPart. ShapeOf checks the size and
 * picks a builder. Round shapes turn a flat profile about y in Lathe, which ends in Sweep; boxes,
 * sheets and extrusions hand Sweep two curves of their own. Sweep lays out a grid of vertices and
 * joins them, and an extrusion then gets its two caps. Curves carry their normals with them, so a
 * sharp edge is two points in one place that face different ways.
 */
#include "engine/render/mesh_shapes.h"

#include <numeric>
#include <stdexcept>

namespace tesslo {
namespace {

// Counted for a quarter turn, so a full circle has at most 128 sides.
constexpr int kMostDetail = 32;
/// An outline's corner that turns by less than this is shaded as a curve.
constexpr float kSharpCornerDegrees = 40;

/// A point of a flat curve, and the way that the curve faces there.
struct CurvePoint {
  Vec2 position;
  Vec2 normal;
};
using Curve = std::vector<CurvePoint>;

int Steps(const MeshPart& part) { return std::clamp(part.detail, 1, kMostDetail); }
/// Rounded edges are small, and look as smooth with fewer steps.
int EdgeSteps(const MeshPart& part) { return (Steps(part) + 1) / 2; }
// Positive when b lies counter-clockwise from a, which the outline code below relies on.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Continues the curve counter-clockwise; quarter 0 starts on the x axis.
void AddQuarter(Curve& curve, Vec2 center, float radius, int quarter, int steps) {
  for (int step = 0; step <= steps; ++step) {
    const float angle = (quarter + float(step) / steps) * kPi / 2;
    Vec2 normal(std::cos(angle), std::sin(angle));
    // Cosine and sine miss the axes by a hair. Rounding the ends makes neighbouring quarters meet
    // exactly, so that the comparison below can drop the repeated point.
    if (step == 0 || step == steps) normal = glm::round(normal);
    const Vec2 position = center + normal * radius;
    // The normal counts as well: with radius 0 all points coincide, and the differing normals are
    // what keeps the edge sharp.
    if (curve.empty() || curve.back().position != position || curve.back().normal != normal) {
      curve.push_back({position, normal});
    }
  }
}

Curve RoundedRectangle(Vec2 half, float radius, int steps) {
  constexpr Vec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  Curve curve;
  for (int i = 0; i < 4; ++i) AddQuarter(curve, kCorners[i] * (half - radius), radius, i, steps);
  // Closes the loop with a vertex of its own, as the seam needs u = 1 where the first point has u
  // = 0.
  curve.push_back(curve.front());
  return curve;
}

/// The right half of a rounded rectangle, from the middle of its bottom to that of its top. The
/// straight side gets points of its own when it has to bend.
Curve Profile(const MeshPart& part, Vec2 half, float radius, int steps) {
  const Vec2 corner = half - radius;
  Curve curve{{{0, -half.y}, {0, -1}}};
  AddQuarter(curve, {corner.x, -corner.y}, radius, 3, steps);
  // With a detail of 4 this adds three rows, at a quarter, a half and three quarters of the
  // straight side.
  for (int step = 1; part.topBone >= 0 && step < Steps(part); ++step) {
    curve.push_back({{half.x, Lerp(-corner.y, corner.y, float(step) / Steps(part))}, {1, 0}});
  }
  AddQuarter(curve, corner, radius, 0, steps);
  curve.push_back({{0, half.y}, {0, 1}});
  return curve;
}

/// A vertex for each pair of points of the two curves, joined into a surface.
MeshGeometry Sweep(const auto& around, const Curve& along, const auto& vertexAt) {
  MeshGeometry mesh;
  const auto columns = uint32_t(around.size());
  for (uint32_t row = 0; row < along.size(); ++row) {
    for (uint32_t column = 0; column < columns; ++column) {
      MeshVertex& vertex = mesh.vertices.emplace_back(vertexAt(around[column], along[row]));
      // Spaced by point number, not by length, and each curve needs at least two points to avoid a
      // division by zero.
      vertex.uv = Vec2(column, row) / Vec2(columns - 1, along.size() - 1);
      if (row == 0 || column == 0) continue;
      // The corner of the cell that was just completed; the other three are one column back, one
      // row back, or both.
      const uint32_t last = row * columns + column;
      mesh.AddTriangle(last, last - 1, last - columns);
      mesh.AddTriangle(last - 1, last - columns - 1, last - columns);
    }
  }
  return mesh;
}

/// Turns a profile about y, and stretches it along z to the part's depth.
MeshGeometry Lathe(const MeshPart& part, const Curve& profile, float width) {
  const float stretch = part.size.z / width;
  Curve circle;
  for (int i = 0; i < 4; ++i) AddQuarter(circle, Vec2(0), 1, i, Steps(part));
  return Sweep(circle, profile, [=](const CurvePoint& turn, const CurvePoint& at) {
    const Vec2 ring = turn.normal * at.position.x;
    const Vec2 facing = turn.normal * at.normal.x;
    // Normals shrink where positions stretch: at twice the depth, z is doubled in the position and
    // halved in the normal, which keeps it upright to the surface.
    return MeshVertex{{ring.x, at.position.y, ring.y * stretch},
                      glm::normalize(Vec3(facing.x, at.normal.y, facing.y / stretch))};
  });
}

MeshGeometry RoundedBox(const MeshPart& part) {
  const Vec3 half = part.size / 2.0f;
  const float radius = std::clamp(part.radius, 0.0f, std::min({half.x, half.y, half.z}));
  const int steps = EdgeSteps(part);
  return Sweep(
      RoundedRectangle({half.x, half.z}, radius, steps), Profile(part, half, radius, steps),
      [=](const CurvePoint& plan, const CurvePoint& at) {
        // The end points of the profile lie on the axis. Moving the plan in by all of half.x would
        // carry its points past the centres of their rounded corners, so the whole row is gathered
        // at the middle instead.
        const bool isMiddle = at.position.x == 0;
        const Vec2 ring =
            isMiddle ? Vec2(0) : plan.position - plan.normal * (half.x - at.position.x);
        const Vec2 facing = plan.normal * at.normal.x;
        return MeshVertex{{ring.x, at.position.y, ring.y}, {facing.x, at.normal.y, facing.y}};
      });
}

MeshGeometry Ellipsoid(const MeshPart& part) {
  Curve profile;
  // Quarter 4 is quarter 0 one turn on, so the two run from the bottom pole through the side to
  // the top.
  for (const int quarter : {3, 4}) AddQuarter(profile, Vec2(0), 0.5f, quarter, Steps(part));
  for (CurvePoint& point : profile) {
    // Dividing the normal by the size keeps it upright to the stretched curve; Lathe brings it
    // back to unit length.
    point = {point.position * Vec2(part.size), point.normal / Vec2(part.size)};
  }
  return Lathe(part, profile, part.size.x);
}

MeshGeometry Column(const MeshPart& part, float rounding, float taper, int steps) {
  const Vec2 half = Vec2(part.size) / 2.0f;
  Curve profile = Profile(part, half, std::clamp(rounding, 0.0f, std::min(half.x, half.y)), steps);
  // How much the radius shrinks for each unit of height. A part 2 wide and 4 high with taper 0.5
  // gives 1 * 0.5 / 4 = 0.125, so its side normal (1, 0) tips up to (1, 0.125).
  const float slope = half.x * (1 - taper) / part.size.y;
  for (CurvePoint& point : profile) {
    point.position.x *= Lerp(1.0f, taper, point.position.y / part.size.y + 0.5f);
    point.normal.y += point.normal.x * slope;
  }
  return Lathe(part, profile, part.size.x);
}

MeshGeometry Ring(const MeshPart& part) {
  // A quarter of the width is the thickest tube that does not cross the axis. At 4 wide and 1 high
  // the tube is 0.5, its centre runs at 1.5 and the hole has radius 1.
  const float tube = std::min(part.size.y / 2, part.size.x / 4);
  Curve profile;
  for (int i = 0; i < 4; ++i) {
    AddQuarter(profile, {part.size.x / 2 - tube, 0}, tube, i, EdgeSteps(part));
  }
  return Lathe(part, profile, part.size.x);
}

MeshGeometry Sheet(const MeshPart& part) {
  // Serves as both columns and rows, and only the positions are read.
  const Curve ends{{Vec2(-0.5f)}, {Vec2(0.5f)}};
  return Sweep(ends, ends, [&](const CurvePoint& x, const CurvePoint& y) {
    return MeshVertex{Vec3(x.position.x, y.position.y, 0) * part.size, {0, 0, -1}};
  });
}

std::vector<Vec2> CounterClockwise(std::vector<Vec2> outline) {
  // Repeated points would make sides of no length, which Extrude could not normalise.
  outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  }
  // The sum is twice the signed area, and it is also zero for fewer than three points, so what is
  // returned has at least three.
  if (area == 0) throw std::invalid_argument("an extrusion's outline has no area");
  if (area < 0) std::ranges::reverse(outline);
  return outline;
}

/// Cuts off one ear after another.
std::vector<glm::uvec3> Triangulate(const std::vector<Vec2>& polygon) {
  std::vector<uint32_t> left(polygon.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<glm::uvec3> triangles;
  // Stepping on after a cut skips a corner, which spreads the ears around: a convex hexagon gives
  // (5,0,1), (1,2,3), (3,4,5) and (5,1,3).
  for (size_t at = 0, misses = 0; left.size() >= 3; at = (at + 1) % left.size()) {
    const glm::uvec3 ear(left[(at + left.size() - 1) % left.size()], left[at],
                         left[(at + 1) % left.size()]);
    const Vec2 a = polygon[ear.x], b = polygon[ear.y], c = polygon[ear.z];
    const auto isInside = [&](uint32_t other) {
      const Vec2 p = polygon[other];
      // Points are compared by place, so one that coincides with a corner of the ear does not
      // block it; one on an edge does.
      return p != a && p != b && p != c &&
             std::min({Cross(b - a, p - a), Cross(c - b, p - b), Cross(a - c, p - c)}) >= 0;
    };
    const float turn = Cross(b - a, c - b);
    // A corner on a straight line is cut at once, as it encloses nothing. Otherwise the corner
    // must turn left and hold no other point that is still in the polygon.
    if (turn == 0 || (turn > 0 && std::ranges::none_of(left, isInside))) {
      triangles.push_back(ear);
      left.erase(left.begin() + ptrdiff_t(at));
      // Counts refusals in a row; more of them than corners left means a whole round without an
      // ear.
      misses = 0;
    } else if (++misses > left.size()) {
      throw std::invalid_argument("an extrusion's outline crosses itself");
    }
  }
  return triangles;
}

// A sharp corner of the outline is listed twice, with the same position and mitre but the normal
// of either side.
struct Corner {
  Vec2 position;
  Vec2 normal;
  /// Where it goes when both its sides move out by one.
  Vec2 mitre;
};

MeshGeometry Extrude(const MeshPart& part) {
  const std::vector<Vec2> outline = CounterClockwise(part.outline);
  const size_t count = outline.size();
  const float half = part.size.z / 2;
  const float radius = std::clamp(part.radius, 0.0f, half);

  std::vector<Corner> around;
  std::vector<Vec2> cap;
  const auto sideNormal = [&](size_t side) {
    // Adding count - 1 for the side before keeps the unsigned number from falling below zero, and
    // the remainder wraps it.
    const Vec2 along = glm::normalize(outline[(side + 1) % count] - outline[side % count]);
    return Vec2(along.y, -along.x);
  };
  for (size_t i = 0; i < count; ++i) {
    const Vec2 before = sideNormal(i + count - 1), after = sideNormal(i);
    const float cosine = glm::dot(before, after);
    // Reaches one unit along both normals: a right angle has cosine 0 and gives (1, 1) for sides
    // facing (1, 0) and (0, 1). The floor of 0.1 limits the spike at very narrow corners.
    const Vec2 mitre = (before + after) / std::max(1 + cosine, 0.1f);
    cap.push_back(outline[i] - mitre * radius);
    // A turn of 30 degrees has cosine 0.87 and shares one smooth normal; one of 60 degrees has 0.5
    // and is split.
    if (cosine > std::cos(Radians(kSharpCornerDegrees))) {
      around.push_back({outline[i], glm::normalize(before + after), mitre});
    } else {
      around.insert(around.end(), {{outline[i], before, mitre}, {outline[i], after, mitre}});
    }
  }
  around.push_back(around.front());

  Curve edge;
  // Here x is the distance along the mitre and y the depth. Both ends lie at x = -radius, just
  // where the cap's points were put, so edge and cap meet.
  AddQuarter(edge, {-radius, radius - half}, radius, 3, EdgeSteps(part));
  AddQuarter(edge, {-radius, half - radius}, radius, 0, EdgeSteps(part));
  MeshGeometry mesh = Sweep(around, edge, [&](const Corner& corner, const CurvePoint& at) {
    return MeshVertex{Vec3(corner.position + corner.mitre * at.position.x, at.position.y),
                      Vec3(corner.normal * at.normal.x, at.normal.y)};
  });

  // It is the moved-in cap that is cut up, so too large a radius can throw as well: an outline 1
  // by 4 with radius 1 turns inside out.
  const std::vector<glm::uvec3> triangles = Triangulate(cap);
  for (const float side : {-1.0f, 1.0f}) {
    const auto first = uint32_t(mesh.vertices.size());
    for (const Vec2 point : cap) mesh.vertices.push_back({Vec3(point, side * half), {0, 0, side}});
    for (const glm::uvec3 t : triangles) mesh.AddTriangle(first + t.x, first + t.y, first + t.z);
  }
  return mesh;
}

}  // namespace

MeshGeometry ShapeOf(const MeshPart& part) {
  using enum MeshPart::Shape;
  // Written as a negated test so that NaN is refused too. The builders divide by width and height;
  // an extrusion must have them as well, though its outline sets its extent.
  const bool hasDepth = part.size.z > 0 || part.shape == Quad;
  if (!(part.size.x > 0 && part.size.y > 0 && hasDepth)) {
    throw std::invalid_argument("a part has no size");
  }
  switch (part.shape) {
    case Box: return RoundedBox(part);
    case Sphere: return Ellipsoid(part);
    // Column cuts the rounding down to half the smaller side, so a part 1 wide and 2 high gets
    // round ends of radius 0.5.
    case Capsule: return Column(part, part.size.x, 1, Steps(part));
    case Cylinder: return Column(part, part.radius, part.taper, EdgeSteps(part));
    case Cone: return Column(part, 0, 0, 1);
    case Torus: return Ring(part);
    case Quad: return Sheet(part);
    case Extrusion: return Extrude(part);
  }
  throw std::invalid_argument("a part's shape is unknown");
}

}  // namespace tesslo
