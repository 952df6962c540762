/// What one camera, or the overlay, shows in one frame, as plain data. Equal passes give equal
/// pictures, which is how a still frame is known. Internal to the renderer.
#pragma once

#include <limits>

#include "engine/render/material.h"

namespace tesslo {

struct MeshGeometry;

/// In clip space, with a premultiplied colour.
struct PassVertex {
  Vec4 position;
  Vec2 uv;
  Pixel color;
};

inline Pixel Premultiplied(Color color) {
  const float alpha = Clamp01(color.a) * 255;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround would be a call.
  const auto channel = [alpha](float value) { return uint8_t(Clamp01(value) * alpha + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(1)};
}

/// A run of a pass's indices.
struct IndexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

/// A texture as it was when the pass was made.
struct TextureUse {
  std::shared_ptr<TextureStore> store;
  uint64_t revision = 0;

  bool operator==(const TextureUse&) const = default;
};

/// A sliced sprite's four grid lines along each axis, and their texture coordinates.
struct SliceGrid {
  Vec2 lines[4]{};
  Vec2 uv[4]{};

  bool operator==(const SliceGrid&) const = default;
};

struct ShapeMask {
  TextureUse texture;
  Mat4 clipToLocal{1};
  SliceGrid grid;

  bool operator==(const ShapeMask&) const = default;
};

/// A mesh is shaded only when its pass is really drawn, so a still one costs next to nothing.
struct MeshDraw {
  std::shared_ptr<const MeshGeometry> geometry;
  /// To world space: the object's own first, then one for each bone.
  std::vector<Mat4> poses;
  Shader shader = Shader::Lit;
  Color tint;
  Color emission = Color::Black();
  float gloss = 0;
  float outlineWidth = 0;
  Vec2 uvOffset{0};
  Vec2 uvScale{1};
  DepthTest depthTest = DepthTest::Visible;

  bool operator==(const MeshDraw&) const = default;
};

/// Whether a mesh blends with what lies behind it.
bool IsBlended(const MeshDraw& mesh, const TextureUse& texture);
/// A solid mesh is not blended and hides what lies behind it by depth. Its soft rim blends, so it
/// is drawn once the solid meshes that follow it in its pass are all there.
bool IsSolid(const MeshDraw& mesh, const TextureUse& texture);

struct Batch {
  enum class Kind { Blended, Opaque, Mesh, ClearDepth };
  static constexpr int kNone = -1;

  Kind kind = Kind::Blended;
  TextureUse texture;
  /// Indices into the pass's lists.
  int mask = kNone;
  int mesh = kNone;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// The corners of what it draws on the target, from -1 to 1, kept as it grows; -2 to 2 when a
  /// point lies behind the eye, since it may then cover anything.
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  /// Its picture meets the target one texel to a pixel, on the pixels' grid, where the nearest
  /// texel is what filtering would give.
  bool isOneToOne = false;

  bool operator==(const Batch&) const = default;
};

struct Lighting {
  struct Beam {
    Vec3 towardsLight;
    Vec3 color;

    bool operator==(const Beam&) const = default;
  };

  Vec3 ambient{0};
  std::vector<Beam> beams;

  bool operator==(const Lighting&) const = default;
};

/// Something opaque that fills an upright rectangle of the target, from `low` to `high` in clip
/// space from -1 to 1, drawn after the first `before` batches of its pass.
struct Cover {
  Vec2 low{0};
  Vec2 high{0};
  uint32_t before = 0;
  const TextureStore* texture = nullptr;
};

struct Pass {
  /// Empties the pass but keeps its memory.
  void Reset(const Mat4& newWorldToClip, Vec2 newPixelSize);
  void DropContents();
  bool operator==(const Pass& other) const;

  Mat4 worldToClip{1};
  Vec2 pixelSize{1};
  std::optional<Color> clear;
  /// Something opaque fills the target, so nothing drawn before this pass shows.
  bool isCovering = false;
  Lighting lighting;
  std::vector<PassVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;
  std::vector<ShapeMask> masks;
  std::vector<MeshDraw> meshes;
  /// More covers cost a comparison for every batch, and seldom hide more.
  static constexpr size_t kMostCovers = 8;

  /// The largest of what hides what was drawn before it, found as the pass is made; not part of
  /// the picture.
  std::vector<Cover> covers;
  /// The batches before this many take nothing more, since something drawn after them covers
  /// them.
  size_t sealedBatches = 0;
};

}  // namespace tesslo
