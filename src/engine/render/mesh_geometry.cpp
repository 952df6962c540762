/*
 * Derives from a mesh's vertices and indices the normals, edge neighbours and bounds for drawing
 * it. `Finish` runs in a fixed order: the bounds set the scale of the welding grid, the filled-in
 * normals feed the smooth ones, and the sole bones decide which poses a vertex counts for. It
 * appends to some of its results, so it should run once for each geometry, after the last triangle
 * is added.
 */
#include "engine/render/mesh_geometry.h"

#include <map>
#include <unordered_map>

namespace tesslo {
namespace {

/// Points are the same when they fall into one cell of a grid this fine across the mesh.
constexpr float kWeldCells = 1 << 16;

// The length is twice the triangle's area, so in the sums of `FillInNormals` large triangles weigh
// more than small ones.
Vec3 Outward(const std::vector<MeshVertex>& vertices, uint32_t a, uint32_t b, uint32_t c) {
  const Vec3 origin = vertices[a].position;
  return glm::cross(vertices[c].position - origin, vertices[b].position - origin);
}

// Normalizing a zero vector would give NaN, so it gets a fixed direction instead.
Vec3 Unit(Vec3 vector) { return vector == Vec3(0) ? Vec3(0, 0, -1) : glm::normalize(vector); }

void FillInNormals(std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
  std::vector<Vec3> sums(vertices.size(), Vec3(0));
  for (size_t i = 0; i < indices.size(); i += 3) {
    const Vec3 outward = Outward(vertices, indices[i], indices[i + 1], indices[i + 2]);
    for (size_t corner = i; corner < i + 3; ++corner) sums[indices[corner]] += outward;
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].normal = Unit(vertices[i].normal == Vec3(0) ? sums[i] : vertices[i].normal);
  }
}

/// For each vertex, the first one at its position.
std::vector<uint32_t> Weld(const MeshGeometry& mesh) {
  // The lower limit avoids dividing by zero when all vertices lie at one point.
  const float scale = kWeldCells / std::max(glm::distance(mesh.min, mesh.max), 1e-6f);
  std::unordered_map<uint64_t, uint32_t> firstInCell;
  std::vector<uint32_t> welded;
  for (const MeshVertex& vertex : mesh.vertices) {
    const glm::vec<3, uint64_t> cell((vertex.position - mesh.min) * scale + 0.5f);
    // No side is longer than the diagonal, so a cell number is at most 65536, which fits in its 20
    // bits without running into the next.
    const uint64_t key = cell.x << 40 | cell.y << 20 | cell.z;
    // Before the push, `welded.size()` is this vertex's own index; a cell already taken keeps its
    // earlier one.
    welded.push_back(firstInCell.try_emplace(key, uint32_t(welded.size())).first->second);
  }
  return welded;
}

std::vector<uint32_t> FindNeighbours(const std::vector<uint32_t>& indices,
                                     const std::vector<uint32_t>& welded) {
  std::vector<uint32_t> neighbours(indices.size(), MeshGeometry::kNoTriangle);
  std::unordered_map<uint64_t, uint32_t> unpaired;
  for (uint32_t i = 0; i < indices.size(); ++i) {
    const uint64_t from = welded[indices[i]];
    // The next corner within the same triangle: index 4 leads to 5, and 5 back to 3.
    const uint64_t to = welded[indices[i - i % 3 + (i + 1) % 3]];
    // Triangles that face the same way run along a shared edge in opposite directions. With (0, 1,
    // 2) and (2, 1, 3), the edge 1 to 2 waits at index 1 until index 3 brings 2 to 1. Extracting
    // it lets each edge pair once; one left over keeps kNoTriangle.
    if (const auto opposite = unpaired.extract(to << 32 | from)) {
      neighbours[i] = opposite.mapped() / 3;
      neighbours[opposite.mapped()] = i / 3;
    } else {
      unpaired[from << 32 | to] = i;
    }
  }
  return neighbours;
}

int SoleBone(const MeshVertex& vertex) {
  // Past this, a bone number is left to the weighing, which passes over what no pose has.
  constexpr float kMostBones = 1 << 20;
  int sole = MeshGeometry::kNoBone;
  for (int i = 0; i < 4; ++i) {
    if (!(vertex.weights[i] > 0)) continue;
    const float bone = vertex.bones[i];
    const bool isWhole = vertex.weights[i] == 1 && bone >= 0 && bone < kMostBones;
    // The range is checked first, as converting a float that does not fit an int is undefined.
    // Weights of 1, 0, 0, 0 on bone 3 give 3, but two halves give kWeighed.
    if (sole != MeshGeometry::kNoBone || !isWhole || float(int(bone)) != bone) {
      return MeshGeometry::kWeighed;
    }
    sole = int(bone);
  }
  return sole;
}

/// A weighed vertex lies between the places that its poses give it, or with the object when none
/// of them is drawn, so it counts for all of those.
constexpr float kMostPoses = 1 << 20;

std::vector<MeshGeometry::PoseBounds> BoundsByPose(const std::vector<MeshVertex>& vertices,
                                                   const std::vector<int>& soleBones) {
  std::map<size_t, MeshGeometry::PoseBounds> byPose;
  const auto add = [&](size_t pose, Vec3 point) {
    const auto at = byPose.try_emplace(pose, MeshGeometry::PoseBounds{pose, point, point}).first;
    at->second.min = glm::min(at->second.min, point);
    at->second.max = glm::max(at->second.max, point);
  };
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& vertex = vertices[i];
    if (soleBones[i] != MeshGeometry::kWeighed) {
      const int bone = soleBones[i];
      // Pose 0 is the object's own, so bone 3 counts as pose 4.
      add(bone == MeshGeometry::kNoBone ? 0 : size_t(bone) + 1, vertex.position);
      continue;
    }
    add(0, vertex.position);
    for (int bone = 0; bone < 4; ++bone) {
      // As the shading numbers the poses; one past any draw's count it passes over.
      const float pose = vertex.bones[bone] + 1;
      if (vertex.weights[bone] > 0 && pose >= 1 && pose < kMostPoses)
        add(size_t(pose), vertex.position);
    }
  }
  std::vector<MeshGeometry::PoseBounds> bounds;
  bounds.reserve(byPose.size());
  for (const auto& [pose, box] : byPose) bounds.push_back(box);
  return bounds;
}

}  // namespace

void MeshGeometry::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  constexpr float kThinnest = 1e-5f;
  const Vec3 outward = Outward(vertices, a, b, c);
  const float reach = glm::distance(vertices[a].position, vertices[b].position) +
                      glm::distance(vertices[a].position, vertices[c].position);
  // Both sides grow with the square of the mesh's scale, so small triangles are not taken for thin
  // ones. Two sides of length 1 at a right angle give 1 against a limit of 0.00004.
  if (glm::length(outward) <= kThinnest * reach * reach) return;
  const Vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
  // Where the normals are still zero the product is 0, and the given order stays.
  if (glm::dot(outward, normal) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void MeshGeometry::Finish() {
  if (vertices.empty()) return;
  min = max = vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
    isOpaque &= vertex.color.a >= 1;
  }
  FillInNormals(vertices, indices);

  const std::vector<uint32_t> welded = Weld(*this);
  std::vector<Vec3> sums(vertices.size(), Vec3(0));
  // Normals of +x and +y at one position both become about (0.71, 0.71, 0); opposite ones cancel
  // out and get the fallback of `Unit`.
  for (size_t i = 0; i < vertices.size(); ++i) sums[welded[i]] += vertices[i].normal;
  for (const uint32_t first : welded) smoothNormals.push_back(Unit(sums[first]));
  neighbours = FindNeighbours(indices, welded);
  std::ranges::transform(vertices, std::back_inserter(soleBones), SoleBone);
  poseBounds = BoundsByPose(vertices, soleBones);
}

}  // namespace tesslo
