/// Takes what is to be drawn, back to front, anew in every frame. It is cheap: it batches by
/// texture, clips, and drops what is invisible, off screen or wholly covered.
///
/// A `pose` leads from the given points to the world, usually an object's WorldMatrix(). The
/// overlay's world is the screen, in pixels from its lower left corner.
#pragma once

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace tesslo {

struct MeshDraw;
struct Pass;
struct PassVertex;
struct SliceGrid;

struct DrawVertex {
  Vec3 position{0};
  Vec2 uv{0};
  Color color;
};

struct Paint {
  /// None for the material's texture or, failing that, plain colour.
  const Texture* texture = nullptr;
  const Material* material = nullptr;
  /// A promise that the part of the texture in use has no see-through pixel.
  bool opaque = false;

  static Paint Of(const Sprite& sprite, const Material* material = nullptr) {
    return {sprite.texture.get(), material, sprite.opaque};
  }
};

/// How AddSprite cuts a sprite up.
SliceGrid Slice(const Rect& rect, const Sprite& sprite, float borderScale);

class DrawList {
 public:
  static constexpr Rect kWholeTexture{0, 0, 1, 1};

  explicit DrawList(Pass& pass) : pass_(pass) {}

  void AddQuad(const Mat4& pose, const Rect& rect, Color color, const Paint& paint = {},
               const Rect& uv = kWholeTexture);
  /// Four vertices to a quad, in order around it.
  void AddQuads(const Mat4& pose, std::span<const DrawVertex> vertices, const Paint& paint = {});
  /// Three vertices to a triangle; both sides show.
  void AddTriangles(const Mat4& pose, std::span<const DrawVertex> vertices,
                    const Paint& paint = {});
  /// Stretches the sprite over `rect`. With a `borderScale` it is sliced: its border is drawn that
  /// many times its own size, or less where `rect` is too small for it.
  void AddSprite(const Mat4& pose, const Rect& rect, const Sprite& sprite, Color color = {},
                 const Material* material = nullptr, float borderScale = 0);
  /// Clips do not apply to meshes.
  void AddMesh(MeshDraw mesh, const Texture* texture);

  /// Until PopClip only what lies inside `rect`, and inside the clips before it, is drawn.
  void PushClip(const Mat4& pose, const Rect& rect);
  /// The same, also faded by the alpha of `shape`, placed as by AddSprite. Of nested shapes the
  /// innermost counts, and the rectangles of the others.
  void PushClip(const Mat4& pose, const Rect& rect, const Sprite& shape, float borderScale = 0);
  void PopClip();

 private:
  struct Brush;
  /// In clip space; the inside is where the dot product is not negative.
  struct Edge {
    Vec4 plane;
    /// A slanted edge fades out over a pixel, which is this much of the dot product; else zero.
    float feather;
  };
  struct Clip {
    Edge edges[4];
    int mask;
  };

  Brush BrushFor(const Mat4& pose, const Paint& paint) const;
  void AddPolygons(const Brush& brush, std::span<const DrawVertex> vertices, size_t corners);
  /// A rectangle that is known to be opaque and large enough is drawn without blending and, with
  /// `covers`, hides what lies behind it.
  void AddRect(const Brush& brush, const Rect& rect, Color color, const Rect& uv,
               bool covers = true);
  /// The part of a sliced sprite that is opaque hides what lies behind it.
  void CoverSliced(const Brush& brush, const SliceGrid& grid, Color color);
  /// Hides what was drawn before in the rectangle of `corners`, if it is upright on the target.
  void Cover(const Brush& brush, std::span<const PassVertex> corners);
  /// Cuts by the clips' edges, counted through all clips, from `firstEdge` on.
  void AddClipped(const Brush& brush, std::span<const PassVertex> corners, size_t firstEdge);
  void Append(const Brush& brush, std::span<const PassVertex> corners);

  Pass& pass_;
  std::vector<Clip> clips_;
};

}  // namespace tesslo
