/*
 * Turns a renderer's mesh and materials into draw list entries, one for each coat that shows.
 * CoatOrder puts a coat in its material's queue, and DrawCoat joins the material's values to the
 * matrices from Poses. Those begin with the object's own and, for a skinned mesh, go on with its
 * bones, the order in which the mesh shader looks them up.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_geometry.h"
#include "engine/render/pass.h"

namespace tesslo {
namespace {

// Uneven scale counts by its longest axis. A middle nearer than the near plane is measured as if
// on it, so the view height that divides here does not shrink towards zero.
float PixelsPerUnit(const Mesh& mesh, const Mat4& pose, const Camera& camera) {
  const float scale = std::max({glm::length(pose[0]), glm::length(pose[1]), glm::length(pose[2])});
  const float distance = camera.DistanceTo(Apply(pose, (mesh.Min() + mesh.Max()) / 2.0f));
  return scale * camera.PixelSize().y / camera.ViewSize(std::max(distance, camera.nearPlane)).y;
}

}  // namespace

void MeshRenderer::ShareLookOf(const MeshRenderer& other) {
  mesh = other.mesh;
  material = other.material;
  extraMaterials = other.extraMaterials;
}

// An extra coat n is extraMaterials[n - 1]; its place may be empty, so callers check for null.
const Material* MeshRenderer::MaterialOf(int coat) const {
  return coat == 0 ? &CurrentMaterial() : extraMaterials.at(coat - 1).get();
}

DrawOrder MeshRenderer::CoatOrder(int coat) const {
  const Material* look = MaterialOf(coat);
  if (!look || !mesh) return {.space = DrawOrder::Space::None};
  return {.queue = look->Queue(), .order = sortingOrder};
}

void MeshRenderer::DrawCoat(int coat, DrawList& list, const Camera* camera) {
  const Material* look = MaterialOf(coat);
  if (!look || !mesh || !camera) return;
  Color tint = look->Tint();
  if (look->shader == Shader::OutlineFill) tint = tint * look->GetColor("_OutlineColor");
  if (tint.a <= 0) return;
  std::vector<Mat4> poses = Poses();
  // Members are initialised in the order written, so poses.back() is read before poses is moved
  // from.
  list.AddMesh({.geometry = mesh->Geometry(PixelsPerUnit(*mesh, poses.back(), *camera)),
                .poses = std::move(poses),
                .shader = look->shader,
                .tint = tint,
                .emission = look->GetColor("_EmissionColor", Color::Black()),
                .gloss = look->GetFloat("_Gloss"),
                .outlineWidth = look->GetFloat("_OutlineWidth"),
                .uvOffset = look->textureOffset,
                .uvScale = look->textureScale,
                .depthTest = DepthTest(look->GetFloat("_ZTest", float(DepthTest::Visible)))},
               look->texture.get());
}

void SkinnedMeshRenderer::BindBonesLike(const SkinnedMeshRenderer& other, Object& skeleton) {
  const std::vector<Object*> candidates = skeleton.Subtree(Search::All);
  bones.clear();
  for (const Ref<Object>& bone : other.bones) {
    const auto namesake = std::ranges::find_if(
        candidates, [&](const Object* candidate) { return bone && candidate->name == bone->name; });
    bones.emplace_back(namesake == candidates.end() ? nullptr : *namesake);
  }
}

// Bone i lands at place i + 1. With bones {A, empty, C} and rootBone C, the result is object, A,
// C, C; with no bone present it is the object's pose alone.
std::vector<Mat4> SkinnedMeshRenderer::Poses() const {
  const std::vector<Mat4>& toBone = mesh->Geometry()->toBone;
  auto standIn = rootBone ? std::ranges::find(bones, rootBone) : bones.end();
  if (standIn == bones.end()) {
    standIn = std::ranges::find_if(bones, [](const Ref<Object>& bone) { return bool(bone); });
  }
  std::vector<Mat4> poses = MeshRenderer::Poses();
  for (size_t i = 0; standIn != bones.end() && i < bones.size(); ++i) {
    const size_t bone = bones[i] ? i : standIn - bones.begin();
    const Mat4& world = bones[bone]->WorldMatrix();
    poses.push_back(bone < toBone.size() ? world * toBone[bone] : world);
  }
  return poses;
}

}  // namespace tesslo
