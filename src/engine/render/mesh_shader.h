/// Turns meshes into coloured triangles: skinned, lit at their vertices, without their back faces,
/// and with a one-pixel fading rim along their silhouettes. On a software driver that is far
/// cheaper than lighting each pixel and multisampling. Internal to the renderer.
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
  /// Starts over with the pass's own triangles, and adds those of its meshes.
  void Shade(const Pass& pass);

  std::vector<PassVertex> vertices;
  std::vector<uint32_t> indices;
  /// In the order of the pass's meshes.
  std::vector<ShadedMesh> meshes;

 private:
  void AddVertices(const Pass& pass, const MeshDraw& mesh);
  void AddBody(const MeshDraw& mesh, uint32_t firstVertex);
  void AddRim(const Pass& pass, const MeshDraw& mesh, uint32_t firstVertex);
  void AddRimQuad(uint32_t from, uint32_t to, Vec2 pixelSize);

  std::vector<uint8_t> facesViewer_;
};

}  // namespace tesslo
