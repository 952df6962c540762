/*
 * Turns rectangles, polygons, sliced sprites and meshes into the vertices, indices and batches of
 * a Pass, in the order they are added. A call gathers what its polygons share in a Brush, carries
 * the corners to clip space, drops what cannot show, and passes the rest to Append, by way of
 * AddClipped while a clip is on the stack. Append extends the last batch or opens a new one. Cover
 * and Append work together through the pass's sealed batches, so a shape is noted as a cover
 * before it is appended. Clips are turned into planes when pushed, so the pass needs its
 * worldToClip and pixelSize by then.
 */
#include "engine/render/draw_list.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/render/mesh_geometry.h"
#include "engine/render/polygon.h"
#include "engine/render/texture_store.h"

namespace tesslo {
namespace {

/// Blending less of the target than this costs less than the extra draw call that avoids it.
constexpr float kLeastOpaqueShare = 0.03f;
/// An edge that strays less than this per pixel counts as upright or level.
constexpr float kLeastSlant = 1e-3f;
/// Where a batch is taken to reach, in clip space, when one of its points lies behind the eye.
constexpr float kBehindEye = 2;

TextureUse Use(const Texture* texture) {
  return texture ? TextureUse{texture->Store(), texture->Store()->revision} : TextureUse();
}

/// Only the pose's plane counts, so that an object with no scale along z can still clip.
Mat4 ClipToPlane(const Mat4& worldToClip, Mat4 pose) {
  // The cross product is zero when the pose's x and y axes are parallel or one has no length. The
  // zero matrix returned then is what PushClip recognises by its empty last row.
  const Vec3 normal = glm::cross(Vec3(pose[0]), Vec3(pose[1]));
  if (glm::length(normal) == 0) return Mat4(0);
  // A unit normal in place of the z axis keeps the matrix invertible even when the pose is flat
  // along z.
  pose[2] = Vec4(glm::normalize(normal), 0);
  return glm::inverse(worldToClip * pose);
}

float FeatherOf(Vec4 plane, Vec2 pixelSize) {
  // A pixel is 2 / pixelSize wide in clip space, so this is how far the dot product moves per
  // pixel where w is 1. On a 200x200 target a plane with x and y of 0.6 and 0.8 gives 0.006 and
  // 0.008, thus a feather of 0.01; with 1 and 0 the smaller part is zero and the edge stays hard.
  const Vec2 perPixel = glm::abs(Vec2(plane)) * 2.0f / pixelSize;
  const float length = glm::length(perPixel);
  return std::min(perPixel.x, perPixel.y) > kLeastSlant * length ? length : 0;
}

bool IsBoxOffTarget(const Mat4& toClip, Vec3 min, Vec3 max) {
  PassVertex corners[8]{};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the low or high side per axis: 5 takes max x, min y and max z.
    corners[i].position = toClip * Vec4(glm::mix(min, max, glm::bvec3(i & 1, i & 2, i & 4)), 1);
  }
  return IsOffTarget(corners);
}

// A corner with w of zero or less has no place on the target, so it stretches the area to -2 and 2
// on both axes, which is past the whole target. Too large an area costs some drawing; too small a
// one would leave pixels stale.
void GrowArea(Batch& batch, Corners corners) {
  for (const PassVertex& corner : corners) {
    const Vec4& at = corner.position;
    const Vec2 low = at.w > 0 ? Vec2(at) / at.w : Vec2(-kBehindEye);
    const Vec2 high = at.w > 0 ? Vec2(at) / at.w : Vec2(kBehindEye);
    batch.low = {std::min(batch.low.x, low.x), std::min(batch.low.y, low.y)};
    batch.high = {std::max(batch.high.x, high.x), std::max(batch.high.y, high.y)};
  }
}

/// Whether the polygon shows its picture one texel to a pixel, upright or mirrored, with the
/// texels' centres on the pixels' centres: then the nearest texel is what a filtered read finds.
bool IsOneToOne(const TextureStore* store, Vec2 pixelSize, Corners corners) {
  // Well inside what a filter's weights can tell apart.
  constexpr float kAlignment = 1e-3f;
  if (!store || store->size.x <= 0 || store->size.y <= 0) return false;
  const Vec2 texels(store->size);
  const auto pixel = [&](const PassVertex& v) {
    return (Vec2(v.position) + 1.0f) * 0.5f * pixelSize;
  };
  for (const PassVertex& corner : corners) {
    // With w at 1 the clip position gives the pixel directly, and no perspective can vary the
    // scale between the corners.
    if (corner.position.w != 1) return false;
  }
  const Vec2 firstPixel = pixel(corners[0]);
  const Vec2 firstTexel = corners[0].uv * texels;
  for (int axis = 0; axis < 2; ++axis) {
    // A sign of -1 tests for a mirrored picture. For 64 texels drawn from pixel 10 to 74 the
    // offset is 0 - 10 = -10, a whole number, and the far corner agrees: 64 - 74 + 10 = 0. Drawn
    // from pixel 10.5 the offset is not whole, and the texels would fall between the pixels.
    const auto fits = [&](float sign) {
      const float offset = firstTexel[axis] - sign * firstPixel[axis];
      if (std::abs(offset - std::round(offset)) > kAlignment) return false;
      return std::ranges::all_of(corners, [&](const PassVertex& v) {
        return std::abs(v.uv[axis] * texels[axis] - sign * pixel(v)[axis] - offset) <= kAlignment;
      });
    };
    if (!fits(1) && !fits(-1)) return false;
  }
  return true;
}

/// Whether a filtered read inside `uv` finds only opaque pixels.
bool IsOpaqueIn(const TextureStore* store, const Rect& uv) {
  return store && !store->IsDecoding() && store->opacity.IsOpaque(uv);
}

/// Where a point in the texture's coordinates is drawn on a sliced sprite.
Vec2 AlongGrid(const SliceGrid& grid, Vec2 uv) {
  Vec2 at = grid.lines[0];
  for (int axis = 0; axis < 2; ++axis) {
    for (int i = 0; i < 3; ++i) {
      const float from = grid.uv[i][axis];
      const float to = grid.uv[i + 1][axis];
      // An empty piece, as where the sprite has no border on that side, would divide by zero.
      if (from == to) continue;
      const float share = (uv[axis] - from) / (to - from);
      at[axis] = glm::mix(grid.lines[i][axis], grid.lines[i + 1][axis], Clamp01(share));
      if (share <= 1) break;
    }
  }
  return at;
}

// The colour is premultiplied, so all four channels fade alike. An additive colour keeps its alpha
// of zero.
void Fade(Pixel& color, float factor) {
  for (uint8_t* channel : {&color.r, &color.g, &color.b, &color.a}) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround would be a call.
    *channel = uint8_t(*channel * Clamp01(factor) + 0.5f);
  }
}

}  // namespace

SliceGrid Slice(const Rect& rect, const Sprite& sprite, float borderScale) {
  const Vec4 border = borderScale > 0 ? sprite.border : Vec4(0);
  const Vec2 low(border.x, border.y);
  const Vec2 high(border.z, border.w);
  // How many times its own size the border fits on each axis. Two borders of 20 in a width of 30
  // give 0.75, so they are drawn 15 wide each and the middle piece has no width left. The small
  // floor avoids a division by zero without borders.
  const Vec2 room = glm::abs(rect.Size()) / glm::max(low + high, 1e-6f);
  // Both axes shrink alike, so round corners stay round.
  const Vec2 scale = glm::sign(rect.Size()) * std::min({borderScale, room.x, room.y});
  const Rect uv = sprite.Uv();
  // Turns the border's units into texture coordinates: a sprite 100 wide that spans 0.5 of its
  // texture gives 0.005, so a border of 20 takes 0.1.
  const Vec2 toUv = uv.Size() / glm::max(sprite.Size(), 1e-6f);
  return {{rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()},
          {uv.Min(), uv.Min() + low * toUv, uv.Max() - high * toUv, uv.Max()}};
}

// What the polygons of one call have in common, worked out once. It borrows its pointers and lives
// no longer than the call; a batch gets its own hold on the store through Use.
struct DrawList::Brush {
  Mat4 toClip;
  const Texture* texture = nullptr;
  const TextureStore* store = nullptr;
  Color tint;
  Vec2 uvOffset{0};
  Vec2 uvScale{1};
  bool isAdditive = false;
  bool isOpaque = false;
};

DrawList::Brush DrawList::BrushFor(const Mat4& pose, const Paint& paint) const {
  Brush brush{Product(pass_.worldToClip, pose), paint.texture};
  if (const Material* material = paint.material) {
    if (!brush.texture) brush.texture = material->texture.get();
    brush.tint = material->Tint();
    brush.uvOffset = material->textureOffset;
    brush.uvScale = material->textureScale;
    brush.isAdditive = material->shader == Shader::Additive;
  }
  brush.store = brush.texture ? brush.texture->Store().get() : nullptr;
  // This speaks of the texture alone, so plain colour counts as opaque. Append still asks for an
  // alpha of 255 at each corner, which also keeps additive polygons out of the opaque batches.
  brush.isOpaque = !brush.store || paint.opaque || brush.store->isOpaque;
  return brush;
}

void DrawList::AddQuad(const Mat4& pose, const Rect& rect, Color color, const Paint& paint,
                       const Rect& uv) {
  if (color.a <= 0 || rect.width == 0 || rect.height == 0) return;
  AddRect(BrushFor(pose, paint), rect, color, uv);
}

void DrawList::AddRect(const Brush& brush, const Rect& rect, Color color, const Rect& uv,
                       bool covers) {
  // The most common shape of all, so its corners are placed along its two sides rather than one
  // by one, and its one colour is worked out once.
  Pixel pixel = Premultiplied(color * brush.tint);
  // This test comes before the additive case wipes the alpha, or no additive rectangle would ever
  // be drawn.
  if (pixel.a == 0) return;
  if (brush.isAdditive) pixel.a = 0;
  // The transform is linear, so a step along a side is a matrix column times that side's length.
  // The w part is carried along, which keeps this right under perspective.
  const Vec4 corner = brush.toClip * Vec4(rect.x, rect.y, 0, 1);
  const Vec4 across = brush.toClip[0] * rect.width;
  const Vec4 up = brush.toClip[1] * rect.height;
  const Vec2 uvCorner = uv.Min() * brush.uvScale + brush.uvOffset;
  const Vec2 uvAcross(uv.width * brush.uvScale.x, 0);
  const Vec2 uvUp(0, uv.height * brush.uvScale.y);
  const PassVertex placed[] = {{corner, uvCorner, pixel},
                               {corner + across, uvCorner + uvAcross, pixel},
                               {corner + across + up, uvCorner + uvAcross + uvUp, pixel},
                               {corner + up, uvCorner + uvUp, pixel}};
  if (IsOffTarget(placed)) return;
  // A clipped rectangle leaves here, so it is neither looked up in the texture's opacity nor noted
  // as a cover.
  if (!clips_.empty()) return AddClipped(brush, placed, 0);
  // Only what is large enough to be drawn without blending is worth a closer look.
  const bool mayBeSolid = pixel.a == 255 && TargetShare(placed) >= kLeastOpaqueShare;
  if (mayBeSolid && !brush.isOpaque &&
      IsOpaqueIn(brush.store, Rect::Between(uvCorner, uvCorner + uvAcross + uvUp))) {
    // A copy, because the caller may go on to draw other parts with the same brush, and those need
    // not be opaque.
    Brush solid = brush;
    solid.isOpaque = true;
    // Cover comes before Append: it counts the batches so far as hidden, and the rectangle's own
    // batch must not be among them.
    if (covers) Cover(solid, placed);
    return Append(solid, placed);
  }
  if (mayBeSolid && covers && brush.isOpaque) Cover(brush, placed);
  Append(brush, placed);
}

void DrawList::AddQuads(const Mat4& pose, std::span<const DrawVertex> vertices,
                        const Paint& paint) {
  AddPolygons(BrushFor(pose, paint), vertices, 4);
}

void DrawList::AddTriangles(const Mat4& pose, std::span<const DrawVertex> vertices,
                            const Paint& paint) {
  AddPolygons(BrushFor(pose, paint), vertices, 3);
}

void DrawList::AddSprite(const Mat4& pose, const Rect& rect, const Sprite& sprite, Color color,
                         const Material* material, float borderScale) {
  if (!sprite.texture || color.a <= 0) return;
  const Paint paint = Paint::Of(sprite, material);
  if (borderScale <= 0 || sprite.border == Vec4(0)) {
    return AddQuad(pose, rect, color, paint, sprite.Uv());
  }
  const Brush brush = BrushFor(pose, paint);
  const SliceGrid grid = Slice(rect, sprite, borderScale);
  // Noted once for the whole sprite and before its first piece is added; the pieces then pass
  // false for `covers`, so that they do not note themselves again.
  CoverSliced(brush, grid, color);
  const auto cell = [](const Vec2(&lines)[4], int x, int y) {
    const Vec2 from(lines[x].x, lines[y].y);
    return Rect{from.x, from.y, lines[x + 1].x - from.x, lines[y + 1].y - from.y};
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Rect part = cell(grid.lines, x, y);
      // A missing or squeezed border leaves pieces without area, and AddRect does not check for
      // them itself.
      if (part.width != 0 && part.height != 0) {
        AddRect(brush, part, color, cell(grid.uv, x, y), false);
      }
    }
  }
}

void DrawList::CoverSliced(const Brush& brush, const SliceGrid& grid, Color color) {
  // The texture's coordinates as the grid has them.
  const bool isPlain = brush.uvScale == Vec2(1) && brush.uvOffset == Vec2(0);
  if (!clips_.empty() || !isPlain || brush.isAdditive || (color * brush.tint).a < 1) return;
  Rect opaque = Rect::Between(grid.lines[0], grid.lines[3]);
  if (!brush.isOpaque) {
    if (!brush.store || brush.store->IsDecoding()) return;
    const Rect uv = brush.store->opacity.OpaqueAround(Rect::Between(grid.uv[1], grid.uv[2]),
                                                      Rect::Between(grid.uv[0], grid.uv[3]));
    if (uv.width <= 0) return;
    const Vec2 low = AlongGrid(grid, uv.Min());
    const Vec2 high = AlongGrid(grid, uv.Max());
    // A rectangle of negative size runs against the texture, so the ends may come back in the
    // wrong order.
    opaque = Rect::Between(glm::min(low, high), glm::max(low, high));
  }
  const Vec4 corner = brush.toClip * Vec4(opaque.x, opaque.y, 0, 1);
  const Vec4 across = brush.toClip[0] * opaque.width;
  const Vec4 up = brush.toClip[1] * opaque.height;
  const PassVertex corners[] = {{corner}, {corner + across}, {corner + across + up}, {corner + up}};
  if (TargetShare(corners) >= kLeastOpaqueShare) Cover(brush, corners);
}

void DrawList::Cover(const Brush& brush, std::span<const PassVertex> corners) {
  // A mesh drawn before may lie nearer, and show through.
  if (!pass_.meshes.empty()) return;
  Vec2 at[4];
  for (size_t i = 0; i < 4; ++i) {
    const Vec4& p = corners[i].position;
    // Written as a negation so that a w that is not a number is turned away too.
    if (!(p.w > 0)) return;
    at[i] = Vec2(p) / p.w;
  }
  // A thousandth of a pixel in clip space, by the longer side of the target: 0.000001 at 2000
  // pixels.
  const float level = kLeastSlant * 2 / std::max(pass_.pixelSize.x, pass_.pixelSize.y);
  const auto same = [level](float a, float b) { return std::abs(a - b) <= level; };
  // Two cases, as the first side of the rectangle may lie level or, after a quarter turn, stand
  // upright. A slanted shape would not fill its bounding rectangle, and so could not vouch for all
  // of it.
  const bool isUpright = (same(at[0].x, at[3].x) && same(at[1].x, at[2].x) &&
                          same(at[0].y, at[1].y) && same(at[2].y, at[3].y)) ||
                         (same(at[0].x, at[1].x) && same(at[2].x, at[3].x) &&
                          same(at[0].y, at[3].y) && same(at[1].y, at[2].y));
  if (!isUpright) return;
  const Vec2 low = glm::min(glm::min(at[0], at[1]), glm::min(at[2], at[3]));
  const Vec2 high = glm::max(glm::max(at[0], at[1]), glm::max(at[2], at[3]));
  // With three batches in the pass, `before` is 3: the cover hides batches 0 to 2 and nothing
  // added later.
  const tesslo::Cover cover{low, high, uint32_t(pass_.batches.size()), brush.store};
  // Makes Append open a new batch next. Otherwise later polygons could join a batch that counts as
  // hidden and vanish with it.
  pass_.sealedBatches = cover.before;
  std::vector<tesslo::Cover>& covers = pass_.covers;
  if (covers.size() < Pass::kMostCovers) return covers.push_back(cover);
  // Past that, it takes the place of the smallest.
  const auto size = [](const tesslo::Cover& c) {
    return (c.high.x - c.low.x) * (c.high.y - c.low.y);
  };
  const auto smallest = std::ranges::min_element(covers, {}, size);
  if (size(*smallest) < size(cover)) *smallest = cover;
}

void DrawList::AddMesh(MeshDraw mesh, const Texture* texture) {
  // The box is tested under the one pose. With several poses no single matrix places it, so such a
  // mesh is kept.
  const bool isRigid = mesh.poses.size() == 1;
  const MeshGeometry& shape = *mesh.geometry;
  if (isRigid && IsBoxOffTarget(pass_.worldToClip * mesh.poses[0], shape.min, shape.max)) return;
  // The batch takes the mesh's index before the mesh is added, so these two steps must stay in
  // this order.
  pass_.batches.push_back(
      {.kind = Batch::Kind::Mesh, .texture = Use(texture), .mesh = int(pass_.meshes.size())});
  pass_.meshes.push_back(std::move(mesh));
}

void DrawList::PushClip(const Mat4& pose, const Rect& rect) {
  const Mat4 toLocal = ClipToPlane(pass_.worldToClip, pose);
  // The rows give a point's local x, y and w as dot products with its clip position. The limit x /
  // w >= rect.x then becomes a plane, x - w * rect.x, that needs no division: a point at local x
  // 12 against a left side of 10 yields 2, which is inside.
  const Vec4 x = glm::row(toLocal, 0);
  const Vec4 y = glm::row(toLocal, 1);
  const Vec4 w = glm::row(toLocal, 3);
  const auto edge = [&](Vec4 plane) { return Edge{plane, FeatherOf(plane, pass_.pixelSize)}; };
  Clip clip{{edge(x - w * rect.x), edge(w * rect.Max().x - x), edge(y - w * rect.y),
             edge(w * rect.Max().y - y)},
            clips_.empty() ? Batch::kNone : clips_.back().mask};
  const bool isFlattened = w == Vec4(0) || !std::isfinite(w.w);
  // This plane yields -w, which is negative for whatever lies before the eye. With no feather
  // either, a clip seen edge-on or without area lets nothing through.
  if (isFlattened) clip.edges[0] = {Vec4(0, 0, 0, -1), 0};
  clips_.push_back(clip);
}

void DrawList::PushClip(const Mat4& pose, const Rect& rect, const Sprite& shape,
                        float borderScale) {
  PushClip(pose, rect);
  // The rectangle alone does the work here, and the mask of the clip around it, if there is one,
  // stays in force.
  if (!shape.texture || shape.opaque) return;
  // Batches refer to masks by index, so PopClip takes away the clip but leaves its mask in the
  // pass.
  clips_.back().mask = int(pass_.masks.size());
  pass_.masks.push_back({Use(shape.texture.get()), ClipToPlane(pass_.worldToClip, pose),
                         Slice(rect, shape, borderScale)});
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddPolygons(const Brush& brush, std::span<const DrawVertex> vertices,
                           size_t corners) {
  PassVertex placed[4];
  // Vertices left over at the end are ignored: ten of them taken by four make two quads.
  for (; vertices.size() >= corners; vertices = vertices.subspan(corners)) {
    bool isVisible = false;
    for (size_t i = 0; i < corners; ++i) {
      const DrawVertex& vertex = vertices[i];
      placed[i] = {brush.toClip * Vec4(vertex.position, 1),
                   vertex.uv * brush.uvScale + brush.uvOffset,
                   Premultiplied(vertex.color * brush.tint)};
      isVisible |= placed[i].color.a > 0;
      // Premultiplied colour without alpha adds light, and needs no blend mode of its own.
      if (brush.isAdditive) placed[i].color.a = 0;
    }
    const Corners polygon(placed, corners);
    if (isVisible && !IsOffTarget(polygon)) AddClipped(brush, polygon, 0);
  }
}

void DrawList::AddClipped(const Brush& brush, Corners corners, size_t firstEdge) {
  if (corners.size() < 3) return;
  // Edges are numbered four to a clip, so 6 is edge 2 of the second clip. Each call goes on after
  // the edge it was cut by, so the recursion ends with the last edge.
  for (size_t i = firstEdge; i < clips_.size() * 4; ++i) {
    const Edge& edge = clips_[i / 4].edges[i % 4];
    // Shifts the plane by half a pixel either way: `inner` bounds what is drawn in full, and
    // `outer` is where the fade reaches nothing.
    const Vec4 halfFeather(0, 0, 0, edge.feather / 2);
    const Vec4 inner = edge.plane - halfFeather;
    const auto isInside = [&](const PassVertex& v) { return glm::dot(inner, v.position) >= 0; };
    if (std::ranges::all_of(corners, isInside)) continue;

    AddClipped(brush, CornersOf(Cut(corners, inner)), i + 1);
    // A hard edge has no rim, and what lies beyond it is dropped.
    if (edge.feather == 0) return;
    const Vec4 outer = edge.plane + halfFeather;
    Polygon rim = Cut(CornersOf(Cut(corners, outer)), -inner);
    for (PassVertex& v : rim) {
      // Runs from 0 on the outer line to 1 on the inner one and is 0.5 on the edge itself. With a
      // feather of 0.01 and w of 1, a dot product of 0.0025 keeps a quarter of the colour.
      Fade(v.color, glm::dot(outer, v.position) / (edge.feather * v.position.w));
    }
    return AddClipped(brush, CornersOf(rim), i + 1);
  }
  Append(brush, corners);
}

void DrawList::Append(const Brush& brush, Corners corners) {
  const int mask = clips_.empty() ? Batch::kNone : clips_.back().mask;
  const bool isOpaque =
      brush.isOpaque && mask == Batch::kNone &&
      std::ranges::all_of(corners, [](const PassVertex& v) { return v.color.a == 255; }) &&
      TargetShare(corners) >= kLeastOpaqueShare;
  // A mesh may be nearer than this polygon, so it has to stay.
  if (isOpaque && pass_.meshes.empty() && CoversTarget(corners)) {
    pass_.DropContents();
    // A covering pass counts as filling the target, which spares GlPainter the clear to
    // transparent it would otherwise begin with.
    pass_.isCovering = true;
  }

  const Batch::Kind kind = isOpaque ? Batch::Kind::Opaque : Batch::Kind::Blended;
  // A batch that something covers later must not grow by what covers it.
  const bool isSealed = pass_.sealedBatches >= pass_.batches.size();
  Batch* batch = isSealed ? nullptr : &pass_.batches.back();
  const bool isNew = !batch || batch->kind != kind || batch->mask != mask ||
                     batch->texture.store.get() != brush.store;
  if (isNew) {
    batch = &pass_.batches.emplace_back(
        Batch{kind, Use(brush.texture), mask, Batch::kNone, uint32_t(pass_.indices.size())});
  }
  // The store may have changed since the batch was opened, so the batch takes the latest revision.
  if (brush.store) batch->texture.revision = brush.store->revision;
  const bool isOneToOne = IsOneToOne(brush.store, pass_.pixelSize, corners);
  // The painter picks the sampler per batch, so one polygon that does not fit makes the whole
  // batch filtered.
  batch->isOneToOne = (isNew || batch->isOneToOne) && isOneToOne;
  GrowArea(*batch, corners);

  const auto first = uint32_t(pass_.vertices.size());
  // One by one: for the few corners of a polygon, a general insert costs more than the copies.
  for (const PassVertex& corner : corners) pass_.vertices.push_back(corner);
  // A fan of triangles from the first corner.
  for (uint32_t i = 2; i < corners.size(); ++i) {
    // Five corners from vertex 20 on give 20 21 22, 20 22 23 and 20 23 24. This relies on the
    // polygon being convex.
    pass_.indices.push_back(first);
    pass_.indices.push_back(first + i - 1);
    pass_.indices.push_back(first + i);
  }
  // Only the last batch ever grows, so its indices lie in one unbroken run from firstIndex to the
  // end.
  batch->indexCount = uint32_t(pass_.indices.size()) - batch->firstIndex;
}

}  // namespace tesslo
