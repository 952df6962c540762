/*
 * Draws a sprite, or a plain quad without one, stretched, contained or cropped to the object's
 * rectangle, and can show only a share of it. Draw sends the simple cases straight to the draw
 * list. A partial fill or an effect goes through Graphic::Draw instead, because only BuildMesh
 * cuts the triangles. Both routes take their geometry from SpriteRect and CoverUv and their sprite
 * from ShownSprite, so they have to stay in step.
 */
#include "engine/ui/image.h"

#include "engine/render/pass.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_parts.h"

namespace tesslo {
namespace {

/// The points whose dot product with `inwards` is at least that of `point`.
struct HalfPlane {
  Vec2 point;
  Vec2 inwards;
};

/// What is left of the triangles on the inner side of every plane.
VertexStream Cut(const VertexStream& triangles, std::initializer_list<HalfPlane> planes) {
  VertexStream result;
  for (auto first = triangles.begin(); first != triangles.end(); first += 3) {
    // Each triangle is clipped by one plane after another. Its outline may gain or lose corners on
    // the way, and with no corners left the remaining planes do nothing.
    VertexStream corners(first, first + 3);
    for (const HalfPlane& plane : planes) {
      const VertexStream whole = std::exchange(corners, {});
      for (size_t i = 0; i < whole.size(); ++i) {
        const DrawVertex& a = whole[i];
        const DrawVertex& b = whole[(i + 1) % whole.size()];
        const float depthA = glm::dot(Vec2(a.position) - plane.point, plane.inwards);
        const float depthB = glm::dot(Vec2(b.position) - plane.point, plane.inwards);
        if (depthA >= 0) corners.push_back(a);
        // Only an edge with its ends strictly on opposite sides gets a new corner. One that merely
        // touches the plane has a product of zero, and its touching end was already kept above.
        if (depthA * depthB >= 0) continue;
        // With depths 3 and -1 the crossing lies at 3 / 4 = 0.75 of the way from a to b.
        const float t = depthA / (depthA - depthB);
        corners.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), a.color});
      }
    }
    // The outline is convex, so a fan from its first corner covers it: five corners give three
    // triangles, fewer than three give none.
    for (size_t i = 2; i < corners.size(); ++i) {
      result.insert(result.end(), {corners[0], corners[i - 1], corners[i]});
    }
  }
  return result;
}

VertexStream CutToFill(const VertexStream& whole, const Rect& rect, Image::Fill fill, float share) {
  using enum Image::Fill;
  switch (fill) {
    case Left: return Cut(whole, {{rect.At({share, 0}), {-1, 0}}});
    case Right: return Cut(whole, {{rect.At({1 - share, 0}), {1, 0}}});
    case Bottom: return Cut(whole, {{rect.At({0, share}), {0, -1}}});
    case Top: break;
  }
  return Cut(whole, {{rect.At({0, 1 - share}), {0, 1}}});
}

void AppendSlices(VertexStream& vertices, const SliceGrid& grid, Color color) {
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto cell = [&](const Vec2* lines) {
        return Rect::Between({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
      };
      const Rect rect = cell(grid.lines);
      // Columns and rows without extent, such as those of a missing border, add no triangles.
      if (rect.width != 0 && rect.height != 0) AppendQuad(vertices, rect, cell(grid.uv), color);
    }
  }
}

}  // namespace

const Sprite* Image::ShownSprite() const {
  if (const Selectable* control = UiParts::Of(Owner()).control) {
    if (const Sprite* swapped = control->SwappedSprite()) return swapped;
  }
  return sprite.get();
}

void Image::SetNativeSize() {
  // Goes by `sprite` and not by what a control shows in its place, as PreferredSize does, so a
  // swap leaves the size alone.
  if (sprite) Owner().SetSize(sprite->Size());
}

Rect Image::SpriteRect() const {
  const Rect& rect = Owner().LocalRect();
  if (!ShownSprite() || (fit != Fit::Contain && fit != Fit::Cover)) return rect;
  // The lower bound keeps a sprite without width or height from dividing by zero.
  const Vec2 native = glm::max(ShownSprite()->Size(), 1e-6f);
  const Vec2 ratio = rect.Size() / native;
  // A 50 x 50 sprite in a 200 x 100 rectangle has the ratios 4 and 2: Contain makes it 100 x 100,
  // Cover 200 x 200.
  const Vec2 size =
      native * (fit == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
  // The pivot is the origin of the object's space, so the sprite is scaled about it.
  const Vec2 corner = -size * Owner().Pivot();
  return Rect::Between(corner, corner + size);
}

float Image::PreferredSize(Axis axis) {
  if (!sprite) return 0;
  const bool isSliced = BorderScale() > 0 && sprite->border != Vec4(0);
  // A sliced sprite asks for no more than its two borders, since its middle can stretch from
  // nothing.
  if (isSliced) return (sprite->border[axis] + sprite->border[axis + 2]) * borderScale;
  return sprite->Size()[axis];
}

void Image::Draw(DrawList& list, const Mat4& pose, Color tint) {
  if (fillAmount < 1 || HasEffects()) return Graphic::Draw(list, pose, tint);
  const Sprite* shown = ShownSprite();
  if (!shown || fit == Fit::Cover) {
    return list.AddQuad(pose, Owner().LocalRect(), ShownColor() * tint, MeshPaint(), CoverUv());
  }
  list.AddSprite(pose, SpriteRect(), *shown, ShownColor() * tint, material.get(), BorderScale());
}

Rect Image::CoverUv() const {
  const Rect whole = SpriteRect();
  if (!ShownSprite() || whole.width <= 0 || whole.height <= 0) return DrawList::kWholeTexture;
  const auto at = [&](Vec2 point) {
    return ShownSprite()->Uv().At((point - whole.Min()) / whole.Size());
  };
  // In the example of 200 x 100 covered by 200 x 200 with a central pivot, y runs from a quarter
  // to three quarters of the sprite.
  return Rect::Between(at(Owner().LocalRect().Min()), at(Owner().LocalRect().Max()));
}

void Image::BuildMesh(VertexStream& vertices) {
  if (fillAmount <= 0) return;
  const Sprite* shown = ShownSprite();
  // A contained sprite is filled along its own length, not along the empty room beside it.
  const Rect rect = fit == Fit::Contain ? SpriteRect() : Owner().LocalRect();
  if (!shown || fit == Fit::Cover) {
    AppendQuad(vertices, rect, CoverUv(), ShownColor());
  } else {
    AppendSlices(vertices, Slice(rect, *shown, BorderScale()), ShownColor());
  }
  if (fillAmount < 1) vertices = CutToFill(vertices, rect, fill, fillAmount);
}

void Image::AddInputs(Fingerprint& inputs) {
  inputs.Add(fit, borderScale, fill, fillAmount);
  // Takes the shown sprite, so that a control's swap counts as a change too.
  if (const Sprite* shown = ShownSprite()) inputs.Add(shown->Uv(), shown->Size(), shown->border);
}

Paint Image::MeshPaint() const {
  return ShownSprite() ? Paint::Of(*ShownSprite(), material.get()) : Graphic::MeshPaint();
}

}  // namespace tesslo
