/// A mesh as triangles, with what soft edges and outlines need to know. Internal to the renderer.
#pragma once

#include "engine/render/mesh.h"

namespace tesslo {

struct MeshGeometry {
  static constexpr uint32_t kNoTriangle = ~0u;
  /// A vertex's `soleBones` when it follows none, and when it weighs several or a share of one.
  static constexpr int kNoBone = -1;
  static constexpr int kWeighed = -2;

  /// Adds the triangle, turned to face the way of its normals, unless it has no area.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Works out the rest from `vertices` and `indices`.
  void Finish();

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  /// For each vertex, the mean of all normals at its position, so that a grown mesh stays closed.
  std::vector<Vec3> smoothNormals;
  /// For each index, the triangle across the edge that starts there.
  std::vector<uint32_t> neighbours;
  /// For each vertex, the one bone that it follows wholly, or kNoBone or kWeighed. Most vertices
  /// follow one, which spares weighing their poses each time they are shaded.
  std::vector<int> soleBones;
  /// For each bone, from the mesh's space into the bone's.
  std::vector<Mat4> toBone;
  /// The bounds, in the mesh's space, of the vertices that one of a draw's poses moves. A pose
  /// that the draw lacks leaves its vertices with the object's, the first.
  struct PoseBounds {
    size_t pose = 0;
    Vec3 min{0};
    Vec3 max{0};
  };

  Vec3 min{0};
  Vec3 max{0};
  std::vector<PoseBounds> poseBounds;
  bool isOpaque = true;
};

}  // namespace tesslo
