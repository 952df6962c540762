/// A solid shape, put together from simple parts, from raw triangles, or from both.
#pragma once

#include <array>

#include "engine/assets/asset.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace tesslo {

struct MeshGeometry;

/// A shape that fills a box of `size` around its `position`.
struct MeshPart {
  enum class Shape {
    Box,
    Sphere,
    /// These four have y as their axis; the cone points up.
    Capsule,
    Cylinder,
    Cone,
    Torus,
    /// Faces -z, towards a camera that is not turned.
    Quad,
    /// `outline`, drawn out along z by `size.z`.
    Extrusion,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Shape, Box, Sphere, Capsule, Cylinder, Cone, Torus, Quad, Extrusion)

  Shape shape = Shape::Box;
  Vec3 size{1};
  Vec3 position{0};
  Vec3 rotation{0};
  Color color;
  /// Rounds the edges of a box, cylinder or extrusion.
  float radius = 0;
  /// The width of a cylinder's top as a share of its bottom's.
  float taper = 1;
  /// A polygon that does not cross itself.
  std::vector<Vec2> outline;
  /// The most steps in a quarter turn; it gets fewer while it looks small.
  int detail = 12;
  /// The bone that it follows, if any. With a `topBone` it bends, and its top follows that one.
  int bone = -1;
  int topBone = -1;

  TESSLO_DESCRIBE(MeshPart, (), shape, size, position, rotation, color, radius, taper, outline,
                  detail, bone, topBone)
};

struct MeshVertex {
  Vec3 position{0};
  /// Zero for the mean of the triangles around it.
  Vec3 normal{0};
  Vec2 uv{0};
  Color color;
  /// Up to four bone numbers and their shares; without shares it follows the object.
  Vec4 bones{0};
  Vec4 weights{0};

  TESSLO_DESCRIBE(MeshVertex, (), position, normal, uv, color, bones, weights)
};

/// Where a bone is in the mesh's space while the mesh is at rest.
struct RestPose {
  Vec3 position{0};
  Vec3 rotation{0};

  TESSLO_DESCRIBE(RestPose, (), position, rotation)
};

class Mesh : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Mesh";

  /// Just fine enough to look round at that scale, and built on first use. A faulty mesh is logged
  /// and is empty.
  const std::shared_ptr<const MeshGeometry>& Geometry(float pixelsPerUnit = 0) const;
  /// Call after changing the fields of a mesh that has been used.
  void Rebuild() {
    levels_ = {};
    fields_.clear();
  }
  /// The corners of the box around it, at rest.
  Vec3 Min() const;
  Vec3 Max() const;

  std::vector<MeshPart> parts;
  std::vector<MeshVertex> vertices;
  /// Three indices into `vertices` each, counter-clockwise when seen from outside.
  std::vector<int> triangles;
  /// A bone that is not listed rests at the origin, so its parts are placed in its own space.
  std::vector<RestPose> bones;

  TESSLO_DESCRIBE(Mesh, (), parts, vertices, triangles, bones)

 private:
  std::shared_ptr<const MeshGeometry> Build(float pixelsPerUnit) const;
  /// Finds it among what was built for meshes with the same fields, or builds it.
  std::shared_ptr<const MeshGeometry> BuildOrFind(int level) const;

  /// Level n suits two to the power of n pixels to the unit.
  mutable std::array<std::shared_ptr<const MeshGeometry>, 13> levels_;
  /// The fields as text, which tells meshes with the same shape.
  mutable std::string fields_;
};

}  // namespace tesslo
