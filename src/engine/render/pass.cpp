/*
 * Sorts meshes into blended and solid ones, and empties and compares passes. Equality looks at
 * what shapes the picture and leaves out bookkeeping such as `covers` and `sealedBatches`.
 */
#include "engine/render/pass.h"

#include <cstring>

#include "engine/render/mesh_geometry.h"
#include "engine/render/texture_store.h"

namespace tesslo {
namespace {

// SameBytes compares raw memory, where padding could make equal vertices differ.
static_assert(sizeof(PassVertex) == sizeof(Vec4) + sizeof(Vec2) + sizeof(Pixel), "no padding");

// By bytes, so 0 and -0 differ, which at worst takes equal vertices for changed ones. Empty lists
// skip memcmp, as their data may be null.
bool SameBytes(const std::vector<PassVertex>& a, const std::vector<PassVertex>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PassVertex)) == 0);
}

}  // namespace

bool IsBlended(const MeshDraw& mesh, const TextureUse& texture) {
  if (mesh.shader != Shader::Lit && mesh.shader != Shader::Unlit) return true;
  return mesh.tint.a < 1 || !mesh.geometry->isOpaque || (texture.store && !texture.store->isOpaque);
}

bool IsSolid(const MeshDraw& mesh, const TextureUse& texture) {
  return !IsBlended(mesh, texture) && mesh.depthTest == DepthTest::Visible;
}

void Pass::Reset(const Mat4& newWorldToClip, Vec2 newPixelSize) {
  DropContents();
  worldToClip = newWorldToClip;
  pixelSize = newPixelSize;
  isCovering = false;
  lighting = {};
  masks.clear();
}

// Leaves the camera, the lighting and the masks, which Reset replaces itself.
void Pass::DropContents() {
  clear.reset();
  vertices.clear();
  indices.clear();
  batches.clear();
  meshes.clear();
  covers.clear();
  sealedBatches = 0;
}

bool Pass::operator==(const Pass& other) const {
  return worldToClip == other.worldToClip && pixelSize == other.pixelSize && clear == other.clear &&
         batches == other.batches && SameBytes(vertices, other.vertices) &&
         indices == other.indices && masks == other.masks && meshes == other.meshes &&
         lighting == other.lighting;
}

}  // namespace tesslo
