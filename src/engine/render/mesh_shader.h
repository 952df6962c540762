/// Turns meshes into coloured triangles: skinned, lit at their vertices, without their back faces,
/// and with a one-pixel fading rim along their silhouettes. On a software driver that is far
/// cheaper than lighting each pixel and multisampling. A mesh that looks as it did in the last
/// frame, seen by the same camera in the same light, keeps the triangles it had then, so only
/// what moves costs its shading. Internal to the renderer.
#pragma once

#include "engine/render/mesh_geometry.h"
#include "engine/render/pass.h"

namespace tesslo {

struct ShadedMesh {
  IndexRange body;
  IndexRange rim;
};

class MeshShader {
 public:
  /// Starts over with the triangles of the pass's meshes. They follow the pass's own: their
  /// vertices are numbered from the end of the pass's vertices, and `meshes` index past the end of
  /// its indices.
  void Shade(const Pass& pass);
  /// Forgets the meshes that were not shaded since the last call, which the painter makes once a
  /// frame.
  void ForgetUnused();

  std::vector<PassVertex> vertices;
  std::vector<uint32_t> indices;
  /// In the order of the pass's meshes.
  std::vector<ShadedMesh> meshes;

 private:
  /// One mesh as a pass showed it, with its indices counted from its own first vertex.
  struct Shaded {
    MeshDraw mesh;
    Mat4 worldToClip;
    Vec2 pixelSize;
    Lighting lighting;
    std::vector<PassVertex> vertices;
    std::vector<uint32_t> body;
    std::vector<uint32_t> rim;
    /// For each triangle, while it is shaded.
    std::vector<uint8_t> facesViewer;
    bool isUsed = true;
  };

  /// Below this many vertices to shade, spreading them over cores costs more than it spares.
  static constexpr size_t kSpreadFrom = 2048;

  /// The place in `kept_` of what shows `mesh`; one that has yet to be shaded is added to `moved_`.
  size_t KeptFor(const Pass& pass, const MeshDraw& mesh);
  /// Meshes share nothing that their shading changes, so several are shaded at once.
  void ShadeMoved(const Pass& pass);
  static void ShadeAgain(const Pass& pass, Shaded& shaded);
  static void AddVertices(const Pass& pass, Shaded& shaded);
  static void AddBody(Shaded& shaded);
  static void AddRim(const Pass& pass, Shaded& shaded);
  static void AddRimQuad(Shaded& shaded, uint32_t from, uint32_t to, Vec2 pixelSize);

  std::vector<Shaded> kept_;
  /// The places in `kept_` of what the pass being shaded shows, in its order.
  std::vector<size_t> shadedNow_;
  /// The places in `kept_` of what the pass shows otherwise than it was last shaded.
  std::vector<size_t> moved_;
};

}  // namespace tesslo
