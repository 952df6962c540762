#include "engine/render/mesh_shader.h"

#include <glm/gtc/matrix_access.hpp>

#include <bit>
#include <cmath>

#include "engine/core/parallel.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

/// Light reaches this far round to the back, as a cosine, which keeps the shading soft.
constexpr float kLightWrap = 0.45f;
constexpr float kHighlightSharpness = 24;
constexpr float kHighlightStrength = 0.35f;

using lanes::Float4;

/// A pose in columns of four lanes: the matrix that places points, and the cofactors that turn
/// normals, whose fourth lanes are zero.
struct Pose {
  lanes::Columns points;
  Float4 normals[3];
};

Float4 Lanes(Vec3 v) { return Float4{v.x, v.y, v.z, 0}; }

/// `matrix * Vec4(xyz, w)`, added up in the matrix library's own order, (x + y) + (z + w), so that
/// it comes out the same to the bit, in a quarter of the steps.
Float4 Transform(const lanes::Columns& matrix, Float4 xyz, float w) {
  return (matrix.column[0] * xyz.x + matrix.column[1] * xyz.y) +
         (matrix.column[2] * xyz.z + matrix.column[3] * w);
}

/// `glm::length`: the squares added from the first, then the root.
float Length3(Float4 v) {
  const Float4 squares = v * v;
  return std::sqrt(squares.x + squares.y + squares.z);
}

/// A placed vertex: its point, whose fourth lane is not used, and its normal.
struct Surface {
  Float4 point{0};
  Float4 normal{0};
};

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }
bool IsMirror(const Mat4& pose) { return glm::determinant(glm::mat3(pose)) < 0; }
bool IsTwoSided(Shader shader) { return shader == Shader::Flat || shader == Shader::Additive; }

/// The cofactors keep normals upright under uneven scale, and exist even when it is zero.
Pose PoseOf(const Mat4& matrix) {
  const glm::mat3 m(matrix);
  const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const glm::mat3 normals = IsMirror(matrix) ? -cofactors : cofactors;
  return {lanes::Of(matrix), {Lanes(normals[0]), Lanes(normals[1]), Lanes(normals[2])}};
}

/// Each lane does what the matrix library does for its component, in the same order.
Float4 Put(const Pose& pose, Vec3 point) { return Transform(pose.points, Lanes(point), 1); }
Float4 Turn(const Pose& pose, Vec3 normal) {
  return (pose.normals[0] * normal.x + pose.normals[1] * normal.y) + pose.normals[2] * normal.z;
}

/// How a vertex would be placed by the weighing below, in fewer steps, when it follows one pose.
Surface PlaceOnOne(const MeshVertex& vertex, Vec3 normal, const Pose& pose) {
  const Float4 turned = Turn(pose, normal);
  return {Put(pose, vertex.position), turned / std::max(Length3(turned), 1e-30f)};
}

Surface Place(const MeshVertex& vertex, int soleBone, Vec3 normal, const std::vector<Pose>& poses) {
  if (soleBone != MeshGeometry::kWeighed) {
    // A bone that has no pose leaves the vertex with the object, as it would in the weighing.
    const int pose = soleBone + 1;
    const bool isPosed = pose >= 0 && static_cast<size_t>(pose) < poses.size();
    return PlaceOnOne(vertex, normal, poses[isPosed ? static_cast<size_t>(pose) : 0]);
  }
  Surface surface;
  float placed = 0;
  const auto add = [&](const Pose& pose, float weight) {
    surface.point += Put(pose, vertex.position) * weight;
    surface.normal += Turn(pose, normal) * weight;
    placed += weight;
  };
  for (int i = 0; i < 4 && poses.size() > 1; ++i) {
    const float pose = vertex.bones[i] + 1;
    if (vertex.weights[i] > 0 && pose >= 1 && pose < float(poses.size())) {
      add(poses[size_t(pose)], vertex.weights[i]);
    }
  }
  if (placed == 0) add(poses.front(), 1);
  return {surface.point / placed, surface.normal / std::max(Length3(surface.normal), 1e-30f)};
}

/// What lights one mesh, worked out once for all of its vertices, in lanes.
struct MeshLight {
  struct Beam {
    Float4 towardsLight;
    Float4 color;
    /// Between the light and the viewer, where the highlight is brightest.
    Float4 halfway;
  };

  Float4 ambient{0};
  Float4 emission{0};
  bool isGlossy = false;
  float highlight = 0;
  std::vector<Beam> beams;
};

MeshLight LightFor(const MeshDraw& mesh, const Lighting& lighting, Vec3 towardsViewer) {
  MeshLight light{.ambient = Lanes(lighting.ambient),
                  .emission = Lanes(Rgb(mesh.emission)),
                  .isGlossy = !(mesh.gloss <= 0),
                  .highlight = mesh.gloss * kHighlightStrength};
  for (const Lighting::Beam& beam : lighting.beams) {
    light.beams.push_back({Lanes(beam.towardsLight), Lanes(beam.color),
                           Lanes(glm::normalize(beam.towardsLight + towardsViewer))});
  }
  return light;
}

/// `glm::dot` of two three-lane vectors: the products added from the first.
float Dot3(Float4 a, Float4 b) {
  const Float4 products = a * b;
  return products.x + products.y + products.z;
}

Color Lit(Color color, Float4 normal, const MeshLight& meshLight) {
  Float4 light = meshLight.ambient;
  Float4 added = meshLight.emission;
  for (const MeshLight::Beam& beam : meshLight.beams) {
    light += beam.color * glm::smoothstep(-kLightWrap, 1.0f, Dot3(normal, beam.towardsLight));
    if (!meshLight.isGlossy) continue;
    const float facing = Dot3(normal, beam.halfway);
    if (facing > 0) added += meshLight.highlight * std::pow(facing, kHighlightSharpness);
  }
  const Float4 lit = Float4{color.r, color.g, color.b, 0} * light + added;
  return {lit.x, lit.y, lit.z, color.a};
}

/// Positive for a triangle that runs counter-clockwise on the target, even partly behind the eye:
/// the dot of a's x, y and w with the cross of the two sides' x, y and w, each lane worked out as
/// the matrix library would.
float Winding(const Vec4& a, const Vec4& b, const Vec4& c) {
  const auto lanes = [](const Vec4& v) { return std::bit_cast<Float4>(v); };
  const Float4 u = lanes(b) - lanes(a);
  const Float4 v = lanes(c) - lanes(a);
  const Float4 cross = u.ywxz * v.wxyz - v.ywxz * u.wxyz;
  const Float4 products = lanes(a).xywz * cross;
  return products.x + products.y + products.z;
}

}  // namespace

void MeshShader::Shade(const Pass& pass) {
  const auto firstVertex = uint32_t(pass.vertices.size());
  const auto firstIndex = uint32_t(pass.indices.size());
  shadedNow_.clear();
  moved_.clear();
  for (const MeshDraw& mesh : pass.meshes) {
    // By place, as a mesh found after it may move what is kept.
    shadedNow_.push_back(KeptFor(pass, mesh));
  }
  ShadeMoved(pass);
  size_t vertexCount = 0;
  size_t indexCount = 0;
  for (const size_t kept : shadedNow_) {
    vertexCount += kept_[kept].vertices.size();
    indexCount += kept_[kept].body.size() + kept_[kept].rim.size();
  }
  // Sized once, which fills only what is more than the last pass had.
  vertices.resize(vertexCount);
  indices.resize(indexCount);
  meshes.clear();
  auto vertex = vertices.begin();
  auto index = indices.begin();
  for (const size_t kept : shadedNow_) {
    const Shaded& shaded = kept_[kept];
    const auto offset = firstVertex + uint32_t(vertex - vertices.begin());
    const auto add = [&](const std::vector<uint32_t>& corners) {
      const IndexRange range{firstIndex + uint32_t(index - indices.begin()),
                             uint32_t(corners.size())};
      index = std::ranges::transform(corners, index, [offset](uint32_t corner) {
                return offset + corner;
              }).out;
      return range;
    };
    vertex = std::ranges::copy(shaded.vertices, vertex).out;
    const IndexRange body = add(shaded.body);
    meshes.push_back({body, add(shaded.rim)});
  }
}

void MeshShader::ShadeMoved(const Pass& pass) {
  size_t vertexCount = 0;
  for (const size_t kept : moved_) vertexCount += kept_[kept].mesh.geometry->vertices.size();
  if (vertexCount < kSpreadFrom) {
    for (const size_t kept : moved_) ShadeAgain(pass, kept_[kept]);
    return;
  }
  // The largest first, so that no core is left with a large one at the end.
  std::ranges::sort(moved_, std::greater{},
                    [&](size_t kept) { return kept_[kept].mesh.geometry->vertices.size(); });
  Parallel::For(moved_.size(), [&](size_t i) { ShadeAgain(pass, kept_[moved_[i]]); });
}

void MeshShader::ForgetUnused() {
  std::erase_if(kept_, [](const Shaded& shaded) { return !shaded.isUsed; });
  for (Shaded& shaded : kept_) shaded.isUsed = false;
}

size_t MeshShader::KeptFor(const Pass& pass, const MeshDraw& mesh) {
  for (Shaded& shaded : kept_) {
    if (shaded.mesh.geometry == mesh.geometry && shaded.mesh == mesh &&
        shaded.worldToClip == pass.worldToClip && shaded.pixelSize == pass.pixelSize &&
        shaded.lighting == pass.lighting) {
      shaded.isUsed = true;
      return size_t(&shaded - kept_.data());
    }
  }
  // What moved has its shading of the last frame to spare, whose memory serves again.
  const auto spare = std::ranges::find_if(kept_, [&](const Shaded& shaded) {
    return !shaded.isUsed && shaded.mesh.geometry == mesh.geometry;
  });
  Shaded& shaded = spare == kept_.end() ? kept_.emplace_back() : *spare;
  shaded.mesh = mesh;
  shaded.worldToClip = pass.worldToClip;
  shaded.pixelSize = pass.pixelSize;
  shaded.lighting = pass.lighting;
  shaded.isUsed = true;
  const auto kept = size_t(&shaded - kept_.data());
  moved_.push_back(kept);
  return kept;
}

void MeshShader::ShadeAgain(const Pass& pass, Shaded& shaded) {
  shaded.vertices.clear();
  shaded.rim.clear();
  AddVertices(pass, shaded);
  AddBody(shaded);
  if (!IsTwoSided(shaded.mesh.shader) && shaded.mesh.shader != Shader::OutlineMask) {
    AddRim(pass, shaded);
  }
}

void MeshShader::AddVertices(const Pass& pass, Shaded& shaded) {
  const MeshDraw& mesh = shaded.mesh;
  const MeshGeometry& geometry = *mesh.geometry;
  std::vector<Pose> poses;
  poses.reserve(mesh.poses.size());
  for (const Mat4& matrix : mesh.poses) poses.push_back(PoseOf(matrix));
  const Vec3 towardsViewer = -glm::normalize(Vec3(glm::row(pass.worldToClip, 2)));
  const MeshLight light = LightFor(mesh, pass.lighting, towardsViewer);
  const bool isOutline = mesh.shader == Shader::OutlineFill;
  // In world units for each unit of w, so that it is equally wide at any distance.
  const float growth = mesh.outlineWidth * 2 / Screen::kDesignHeight /
                       glm::length(Vec3(glm::row(pass.worldToClip, 1)));

  const lanes::Columns toClip = lanes::Of(pass.worldToClip);
  shaded.vertices.reserve(geometry.vertices.size());
  for (size_t i = 0; i < geometry.vertices.size(); ++i) {
    const MeshVertex& vertex = geometry.vertices[i];
    const Vec3 normal = isOutline ? geometry.smoothNormals[i] : vertex.normal;
    const Surface at = Place(vertex, geometry.soleBones[i], normal, poses);
    Float4 position = Transform(toClip, at.point, 1);
    if (isOutline) position += Transform(toClip, at.normal * growth * position.w, 0);
    Color color = isOutline ? mesh.tint : vertex.color * mesh.tint;
    if (mesh.shader == Shader::Lit) color = Lit(color, at.normal, light);
    shaded.vertices.push_back({std::bit_cast<Vec4>(position),
                               vertex.uv * mesh.uvScale + mesh.uvOffset, Premultiplied(color)});
    if (mesh.shader == Shader::Additive) shaded.vertices.back().color.a = 0;
  }
}

void MeshShader::AddBody(Shaded& shaded) {
  const std::vector<uint32_t>& corners = shaded.mesh.geometry->indices;
  const float front = IsMirror(shaded.mesh.poses.back()) ? -1 : 1;
  const bool isTwoSided = IsTwoSided(shaded.mesh.shader);
  const auto at = [&](size_t corner) { return shaded.vertices[corners[corner]].position; };
  shaded.facesViewer.resize(corners.size() / 3);
  shaded.body.resize(corners.size());
  auto kept = shaded.body.begin();
  for (size_t i = 0; i < corners.size(); i += 3) {
    const bool facesViewer = Winding(at(i), at(i + 1), at(i + 2)) * front > 0;
    shaded.facesViewer[i / 3] = facesViewer;
    if (facesViewer || isTwoSided) kept = std::copy_n(corners.begin() + ptrdiff_t(i), 3, kept);
  }
  shaded.body.erase(kept, shaded.body.end());
}

void MeshShader::AddRim(const Pass& pass, Shaded& shaded) {
  const MeshGeometry& geometry = *shaded.mesh.geometry;
  const bool isMirrored = IsMirror(shaded.mesh.poses.back());
  for (size_t triangle = 0; triangle < shaded.facesViewer.size(); ++triangle) {
    for (size_t side = 0; shaded.facesViewer[triangle] && side < 3; ++side) {
      const uint32_t neighbour = geometry.neighbours[triangle * 3 + side];
      if (neighbour != MeshGeometry::kNoTriangle && shaded.facesViewer[neighbour]) continue;
      uint32_t from = geometry.indices[triangle * 3 + side];
      uint32_t to = geometry.indices[triangle * 3 + (side + 1) % 3];
      if (isMirrored) std::swap(from, to);
      AddRimQuad(shaded, from, to, pass.pixelSize);
    }
  }
}

void MeshShader::AddRimQuad(Shaded& shaded, uint32_t from, uint32_t to, Vec2 pixelSize) {
  const Vec4 a = shaded.vertices[from].position;
  const Vec4 b = shaded.vertices[to].position;
  // The edge's line on the target, in a form that holds with an end behind the eye.
  const Vec2 along = (Vec2(b) * a.w - Vec2(a) * b.w) * pixelSize;
  const float length = glm::length(along);
  if (length == 0) return;
  const Vec2 outwards = Vec2(along.y, -along.x) / length * 2.0f / pixelSize;
  const auto outer = uint32_t(shaded.vertices.size());
  for (const uint32_t inner : {from, to}) {
    PassVertex faded = shaded.vertices[inner];
    faded.position += Vec4(outwards * faded.position.w, 0, 0);
    faded.color = {};
    shaded.vertices.push_back(faded);
  }
  for (const uint32_t corner : {from, outer, to, to, outer, outer + 1})
    shaded.rim.push_back(corner);
}

}  // namespace tesslo
