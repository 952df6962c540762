#include "engine/render/occlusion.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/render/mesh_geometry.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

/// How far a mesh's soft rim reaches past its silhouette, in pixels, with room to spare.
constexpr float kRimReach = 2;
constexpr uint32_t kNoVertex = ~0u;

struct Area {
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};

  /// Only the target counts.
  Area OnTarget() const { return {glm::clamp(low, -1.0f, 1.0f), glm::clamp(high, -1.0f, 1.0f)}; }
  bool Holds(const Area& other) const {
    return glm::all(glm::lessThanEqual(low, other.low)) &&
           glm::all(glm::lessThanEqual(other.high, high));
  }
};

/// Where the mesh may reach on the target, from the bounds of what each pose moves; none when
/// a part of it may lie behind the eye.
std::optional<Area> AreaOf(const Pass& pass, const MeshDraw& mesh) {
  if (mesh.poses.empty()) return std::nullopt;
  Area area;
  for (const MeshGeometry::PoseBounds& bounds : mesh.geometry->poseBounds) {
    const Mat4 toClip =
        pass.worldToClip * mesh.poses[bounds.pose < mesh.poses.size() ? bounds.pose : 0];
    for (int i = 0; i < 8; ++i) {
      const Vec4 at =
          toClip * Vec4(glm::mix(bounds.min, bounds.max, glm::bvec3(i & 1, i & 2, i & 4)), 1);
      if (!(at.w > 0)) return std::nullopt;
      area.low = glm::min(area.low, Vec2(at) / at.w);
      area.high = glm::max(area.high, Vec2(at) / at.w);
    }
  }
  Vec2 reach = 2.0f * kRimReach / glm::max(pass.pixelSize, Vec2(1));
  if (mesh.shader == Shader::OutlineFill) {
    // As the shading grows it, in clip space for each unit of w.
    const Vec3 across(glm::row(pass.worldToClip, 0));
    const Vec3 up(glm::row(pass.worldToClip, 1));
    const float growth = mesh.outlineWidth * 2 / Screen::kDesignHeight / glm::length(up);
    reach += Vec2(glm::length(across), glm::length(up)) * std::abs(growth);
  }
  if (!std::isfinite(reach.x + reach.y)) return std::nullopt;
  return Area{area.low - reach, area.high + reach};
}

std::optional<Area> AreaOf(const Pass& pass, const Batch& batch) {
  switch (batch.kind) {
    case Batch::Kind::ClearDepth: return std::nullopt;
    case Batch::Kind::Mesh: {
      const MeshDraw& mesh = pass.meshes[size_t(batch.mesh)];
      // The mark that an outline avoids would be missed by an outline that still shows.
      if (mesh.shader == Shader::OutlineMask) return std::nullopt;
      return AreaOf(pass, mesh);
    }
    default:
      if (batch.low.x > batch.high.x) return std::nullopt;
      return Area{batch.low, batch.high};
  }
}

/// Shrunk by a quarter of a pixel inside the target, so that what lies within it covers only
/// pixels whose centres the cover fills.
Area Inner(const Cover& cover, Vec2 pixelSize) {
  const Vec2 margin = 0.5f / glm::max(pixelSize, Vec2(1));
  Area area{cover.low + margin, cover.high - margin};
  for (int axis = 0; axis < 2; ++axis) {
    if (cover.low[axis] <= -1) area.low[axis] = -1;
    if (cover.high[axis] >= 1) area.high[axis] = 1;
  }
  return area;
}

/// Keeps the batches that are not hidden, and only the vertices, meshes and masks that they use,
/// in the same order.
void Compact(Pass& pass, const std::vector<bool>& isHidden) {
  static std::vector<uint32_t> renumbered;
  static std::vector<PassVertex> vertices;
  static std::vector<uint32_t> indices;
  static std::vector<Batch> batches;
  static std::vector<MeshDraw> meshes;
  static std::vector<ShapeMask> masks;
  static std::vector<int> maskNumbers;
  renumbered.assign(pass.vertices.size(), kNoVertex);
  maskNumbers.assign(pass.masks.size(), Batch::kNone);
  for (size_t i = 0; i < pass.batches.size(); ++i) {
    if (isHidden[i]) continue;
    Batch& batch = batches.emplace_back(std::move(pass.batches[i]));
    if (batch.kind == Batch::Kind::Mesh) {
      meshes.push_back(std::move(pass.meshes[size_t(batch.mesh)]));
      batch.mesh = int(meshes.size()) - 1;
      continue;
    }
    if (batch.mask != Batch::kNone) {
      int& number = maskNumbers[size_t(batch.mask)];
      if (number == Batch::kNone) {
        number = int(masks.size());
        masks.push_back(std::move(pass.masks[size_t(batch.mask)]));
      }
      batch.mask = number;
    }
    const auto first = uint32_t(indices.size());
    for (uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
      uint32_t& vertex = renumbered[pass.indices[k]];
      if (vertex == kNoVertex) {
        vertex = uint32_t(vertices.size());
        vertices.push_back(pass.vertices[pass.indices[k]]);
      }
      indices.push_back(vertex);
    }
    batch.firstIndex = first;
  }
  // The pass takes the new lists, and the old ones, emptied, wait for the next time.
  const auto take = [](auto& own, auto& made) {
    own.swap(made);
    made.clear();
  };
  take(pass.vertices, vertices);
  take(pass.indices, indices);
  take(pass.batches, batches);
  take(pass.meshes, meshes);
  take(pass.masks, masks);
}

}  // namespace

std::optional<std::pair<Vec2, Vec2>> ReachOf(const Pass& pass, const MeshDraw& mesh) {
  const std::optional<Area> area = AreaOf(pass, mesh);
  if (!area) return std::nullopt;
  return std::pair(area->low, area->high);
}

void DropHidden(std::span<Pass> passes, const TextureStore* target) {
  static std::vector<Area> later;
  static std::vector<Area> own;
  static std::vector<bool> isHidden;
  later.clear();
  for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
    std::erase_if(pass->covers,
                  [&](const Cover& cover) { return cover.texture && cover.texture == target; });
    if (later.empty() && pass->covers.empty()) continue;
    own.clear();
    for (const Cover& cover : pass->covers) own.push_back(Inner(cover, pass->pixelSize));
    isHidden.assign(pass->batches.size(), false);
    bool isAnyHidden = false;
    for (size_t i = 0; i < pass->batches.size(); ++i) {
      const std::optional<Area> area = AreaOf(*pass, pass->batches[i]);
      if (!area) continue;
      const Area shown = area->OnTarget();
      bool hidden =
          std::ranges::any_of(later, [&](const Area& cover) { return cover.Holds(shown); });
      for (size_t k = 0; k < own.size(); ++k) {
        hidden = hidden || (i < pass->covers[k].before && own[k].Holds(shown));
      }
      isHidden[i] = hidden;
      isAnyHidden |= hidden;
    }
    if (isAnyHidden) Compact(*pass, isHidden);
    later.insert(later.end(), own.begin(), own.end());
    // The largest hide the most.
    if (later.size() > Pass::kMostCovers) {
      const auto size = [](const Area& a) { return (a.high.x - a.low.x) * (a.high.y - a.low.y); };
      std::ranges::sort(later, std::greater<>(), size);
      later.resize(Pass::kMostCovers);
    }
  }
}

}  // namespace tesslo
