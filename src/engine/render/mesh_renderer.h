/// Show a mesh in the world: rigid, or bent by the objects that are its bones.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/surface_renderer.h"

namespace tesslo {

class MeshRenderer : public SurfaceRenderer {
 public:
  MeshRenderer() : SurfaceRenderer(Shader::Lit) {}

  int CoatCount() const override { return 1 + int(extraMaterials.size()); }
  DrawOrder CoatOrder(int coat) const override;
  void DrawCoat(int coat, DrawList& list, const Camera* camera) override;
  void Draw(DrawList& list, const Camera* camera) override { DrawCoat(0, list, camera); }
  /// Shows the same mesh in the same materials as `other`, shared with it.
  void ShareLookOf(const MeshRenderer& other);

  std::shared_ptr<Mesh> mesh;
  /// The whole mesh is drawn again with each of these, in that material's own queue.
  std::vector<std::shared_ptr<Material>> extraMaterials;

  TESSLO_DESCRIBE(MeshRenderer, (SurfaceRenderer), mesh, extraMaterials)

 protected:
  /// As MeshDraw::poses.
  virtual std::vector<Mat4> Poses() const { return {Owner().WorldMatrix()}; }

 private:
  const Material* MaterialOf(int coat) const;
};

/// What follows a bone takes no notice of this object's own pose.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  /// By the mesh's bone numbers. One that is missing moves with `rootBone`, or failing that with
  /// the first that is there.
  std::vector<Ref<Object>> bones;
  Ref<Object> rootBone;

  /// Takes, place for place, the bones of `other` by their names from `skeleton` and below, the
  /// first in tree order; one that has no namesake there is left empty.
  void BindBonesLike(const SkinnedMeshRenderer& other, Object& skeleton);

  TESSLO_DESCRIBE(SkinnedMeshRenderer, (MeshRenderer), bones, rootBone)

 private:
  std::vector<Mat4> Poses() const override;
};

}  // namespace tesslo
