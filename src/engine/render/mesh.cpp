#include "engine/render/mesh.h"

#include <fmt/format.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/json.h"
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

/// What was built of the meshes, by their fields and level, shared by every mesh with the same
/// ones: each load of a scene reads its models anew, and the same characters and props come back
/// in scene after scene. What was used last stays up to a budget after its meshes are gone.
class BuiltMeshes {
 public:
  std::shared_ptr<const MeshGeometry> Find(const std::string& key) {
    const std::scoped_lock lock(mutex_);
    const auto found = built_.find(key);
    if (found == built_.end()) return nullptr;
    found->second.lastUse = ++uses_;
    return found->second.geometry;
  }

  void Keep(const std::string& key, std::shared_ptr<const MeshGeometry> geometry) {
    const std::scoped_lock lock(mutex_);
    const size_t bytes = BytesOf(*geometry);
    if (bytes > kKeptBytes) return;
    // Two threads may have built the same one.
    if (const auto same = built_.find(key); same != built_.end()) {
      keptBytes_ -= same->second.bytes;
      built_.erase(same);
    }
    while (keptBytes_ + bytes > kKeptBytes) DropOldest();
    keptBytes_ += bytes;
    built_[key] = {std::move(geometry), ++uses_, bytes};
  }

 private:
  /// About what the topic screen's models, the learning screen's and an exercise's take together.
  /// Kept shapes add to what every later scene holds, so the budget stays small.
  static constexpr size_t kKeptBytes = size_t(6) << 20;

  struct Built {
    std::shared_ptr<const MeshGeometry> geometry;
    uint64_t lastUse = 0;
    size_t bytes = 0;
  };

  static size_t BytesOf(const MeshGeometry& geometry) {
    return geometry.vertices.size() * sizeof(MeshVertex) +
           geometry.smoothNormals.size() * sizeof(Vec3) + geometry.soleBones.size() * sizeof(int) +
           (geometry.indices.size() + geometry.neighbours.size()) * sizeof(uint32_t) +
           geometry.toBone.size() * sizeof(Mat4);
  }

  void DropOldest() {
    const auto oldest = std::ranges::min_element(
        built_, {}, [](const auto& entry) { return entry.second.lastUse; });
    keptBytes_ -= oldest->second.bytes;
    built_.erase(oldest);
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Built> built_;
  size_t keptBytes_ = 0;
  uint64_t uses_ = 0;
};

BuiltMeshes& SharedBuilds() {
  static BuiltMeshes builds;
  return builds;
}

}  // namespace

const std::shared_ptr<const MeshGeometry>& Mesh::Geometry(float pixelsPerUnit) const {
  if (!levels_[0]) levels_[0] = BuildOrFind(0);
  if (!(pixelsPerUnit > 1) || parts.empty() || levels_[0]->indices.empty()) return levels_[0];
  const float level = std::min<float>(std::round(std::log2(pixelsPerUnit)), levels_.size() - 1);
  auto& geometry = levels_[size_t(level)];
  if (!geometry) geometry = BuildOrFind(int(level));
  return geometry;
}

std::shared_ptr<const MeshGeometry> Mesh::BuildOrFind(int level) const {
  if (fields_.empty()) fields_ = ToJson(*this);
  const std::string key = fmt::format("{} {}", level, fields_);
  if (auto found = SharedBuilds().Find(key)) return found;
  auto built = Build(std::exp2(float(level)));
  // A faulty mesh is built, and logged, each time.
  if (!built->indices.empty()) SharedBuilds().Keep(key, built);
  return built;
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
