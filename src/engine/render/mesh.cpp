#include "engine/render/mesh.h"

#include "engine/core/log.h"
#include "engine/render/mesh_shapes.h"

namespace tesslo {
namespace {

constexpr int kLeastDetail = 3;
/// How far a curve's straight steps may stray from it.
constexpr float kTolerancePixels = 0.4f;

MeshPart SuitedTo(float pixelsPerUnit, MeshPart part) {
  const float radius = std::max({part.size.x, part.size.y, part.size.z, 0.0f}) / 2 * pixelsPerUnit;
  const float steps = std::ceil(kPi / 2 * std::sqrt(radius / (8 * kTolerancePixels)));
  if (steps < float(part.detail))
    part.detail = std::min(part.detail, std::max(int(steps), kLeastDetail));
  return part;
}

void AddRaw(MeshGeometry& geometry, const Mesh& mesh) {
  const auto isVertex = [&](int index) { return size_t(index) < mesh.vertices.size(); };
  if (mesh.triangles.size() % 3 != 0 || !std::ranges::all_of(mesh.triangles, isVertex)) {
    throw std::invalid_argument("its triangles do not fit its vertices");
  }
  geometry.vertices = mesh.vertices;
  geometry.indices.assign(mesh.triangles.begin(), mesh.triangles.end());
}

void AddPart(MeshGeometry& geometry, const MeshPart& part) {
  const MeshGeometry shape = ShapeOf(part);
  const Mat4 pose = Compose(part.position, FromEuler(part.rotation), Vec3(1));
  const auto first = uint32_t(geometry.vertices.size());
  for (const uint32_t index : shape.indices) geometry.indices.push_back(first + index);
  for (MeshVertex vertex : shape.vertices) {
    if (part.bone >= 0) {
      const float height = vertex.position.y / part.size.y;
      const float top = part.topBone < 0 ? 0 : glm::smoothstep(-0.5f, 0.5f, height);
      vertex.bones = {part.bone, part.topBone, 0, 0};
      vertex.weights = {1 - top, top, 0, 0};
    }
    vertex.position = Apply(pose, vertex.position);
    vertex.normal = pose * Vec4(vertex.normal, 0);
    vertex.color = part.color;
    geometry.vertices.push_back(vertex);
  }
}

}  // namespace

const std::shared_ptr<const MeshGeometry>& Mesh::Geometry(float pixelsPerUnit) const {
  if (!levels_[0]) levels_[0] = Build(1);
  if (!(pixelsPerUnit > 1) || parts.empty() || levels_[0]->indices.empty()) return levels_[0];
  const float level = std::min<float>(std::round(std::log2(pixelsPerUnit)), levels_.size() - 1);
  auto& geometry = levels_[size_t(level)];
  if (!geometry) geometry = Build(std::exp2(level));
  return geometry;
}

std::shared_ptr<const MeshGeometry> Mesh::Build(float pixelsPerUnit) const {
  MeshGeometry geometry;
  try {
    AddRaw(geometry, *this);
    for (const MeshPart& part : parts) AddPart(geometry, SuitedTo(pixelsPerUnit, part));
  } catch (const std::invalid_argument& fault) {
    Log::Error("The Mesh {} cannot be built: {}", resourcePath, fault.what());
    geometry = {};
  }
  for (const RestPose& rest : bones) {
    geometry.toBone.push_back(Inverse(Compose(rest.position, FromEuler(rest.rotation), Vec3(1))));
  }
  geometry.Finish();
  return std::make_shared<MeshGeometry>(std::move(geometry));
}

Vec3 Mesh::Min() const { return Geometry()->min; }
Vec3 Mesh::Max() const { return Geometry()->max; }

}  // namespace tesslo
