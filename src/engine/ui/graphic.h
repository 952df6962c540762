/// The base of everything that a canvas draws and the pointer hits: a mesh in its object's
/// rectangle. Fields may be set at any time; the mesh is rebuilt when its inputs differ.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/fingerprint.h"

namespace tesslo {

class Canvas;
class MeshEffect;

/// Triangles in the object's own space; a quad is six vertices.
using VertexStream = std::vector<DrawVertex>;

/// Lower left, upper left, upper right; upper right, lower right, lower left.
void AppendQuad(VertexStream& vertices, const Rect& rect, const Rect& uv, Color color);

/// Indexes a Vec2.
enum Axis { kHorizontal, kVertical };

/// By itself it shows nothing, and is an invisible touch area.
class Graphic : public Component {
 public:
  /// The nearest above; none outside a canvas.
  Canvas* OwnCanvas() const;
  /// With the active mesh effects of its object applied, in their order.
  const VertexStream& Mesh();

  /// What it asks of a layout. The width is settled before the height is asked for.
  virtual float PreferredSize(Axis) { return 0; }
  /// The canvas calls this. `tint` carries the groups' alpha and the state of a control.
  virtual void Draw(DrawList& list, const Mat4& pose, Color tint);

  /// `color`, or `disabledColor` while a control at or above it takes no tap.
  Color ShownColor() const;

  Color color;
  /// Shown in place of `color` while the control that it belongs to takes no tap, so that a
  /// disabled button can keep a face and a label that read; none keeps `color`.
  std::optional<Color> disabledColor;
  bool raycastTarget = true;
  /// Widens the area that takes the pointer, on every side.
  float hitPadding = 0;
  std::shared_ptr<Material> material;

  TESSLO_DESCRIBE(Graphic, (Component), color, disabledColor, raycastTarget, hitPadding, material)

 protected:
  /// Appends to an empty stream, in `color`.
  virtual void BuildMesh(VertexStream&) {}
  /// Adds all that BuildMesh reads, but for `color` and the rectangle.
  virtual void AddInputs(Fingerprint&) {}
  /// Asked for after the mesh is built.
  virtual Paint MeshPaint() const { return {.material = material.get()}; }
  bool HasEffects() const;

 private:
  std::vector<MeshEffect*> Effects() const;

  VertexStream mesh_;
  /// Counts the builds of `mesh_`, so that `tinted_` knows when it is out of date.
  uint64_t meshBuilds_ = 0;
  VertexStream tinted_;
  uint64_t tintedBuild_ = 0;
  Color tintedWith_;
  Fingerprint builtFrom_;
  /// Kept for its memory.
  Fingerprint inputs_;
};

/// Changes the mesh of the graphic on its object.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexStream& vertices) = 0;
  /// Adds the fields that ModifyMesh reads. It runs again only when they or the mesh change.
  virtual void AddInputs(Fingerprint& inputs) const = 0;

  TESSLO_DESCRIBE(MeshEffect, (Component))
};

}  // namespace tesslo
