/*
 * Rebuilds a graphic's mesh only when its inputs differ, and keeps a tinted copy for drawing. Mesh
 * gathers color, rectangle, the subclass's inputs and the effects into a fingerprint and compares
 * it with that of the last build. Draw calls Mesh first, so that `mesh_` and the build count are
 * current when it chooses between the plain and the tinted triangles.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_parts.h"

namespace tesslo {

void AppendQuad(VertexStream& vertices, const Rect& rect, const Rect& uv, Color color) {
  for (const Vec2 corner : {Vec2(0, 0), {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}}) {
    vertices.push_back({Vec3(rect.At(corner), 0), uv.At(corner), color});
  }
}

Canvas* Graphic::OwnCanvas() const { return Owner().FindAbove<Canvas>(); }

Color Graphic::ShownColor() const {
  if (!disabledColor) return color;
  for (const Object* object = &Owner(); object; object = object->Parent()) {
    const Selectable* control = UiParts::Of(*object).control;
    const bool isFaded = control && control->transition == Selectable::Transition::ColorTint;
    // An interactable control does not end the search, so a disabled one further up still counts.
    if (isFaded && !control->interactable) return *disabledColor;
  }
  return color;
}

bool Graphic::HasEffects() const { return UiParts::Of(Owner()).hasEffects; }

std::vector<MeshEffect*> Graphic::Effects() const {
  std::vector<MeshEffect*> effects;
  if (!HasEffects()) return effects;
  for (const auto& component : Owner().Components()) {
    auto* effect = dynamic_cast<MeshEffect*>(component.get());
    if (effect && effect->IsEnabled()) effects.push_back(effect);
  }
  return effects;
}

const VertexStream& Graphic::Mesh() {
  const std::vector<MeshEffect*> effects = Effects();
  inputs_.Clear();
  inputs_.Add(ShownColor(), Owner().LocalRect());
  AddInputs(inputs_);
  for (const MeshEffect* effect : effects) {
    // The pointer itself is an input, so adding, removing or reordering effects forces a rebuild
    // even when their fields are equal.
    inputs_.Add(effect);
    effect->AddInputs(inputs_);
  }
  if (inputs_ == builtFrom_) return mesh_;

  builtFrom_ = inputs_;
  ++meshBuilds_;
  mesh_.clear();
  BuildMesh(mesh_);
  for (MeshEffect* effect : effects) effect->ModifyMesh(mesh_);
  return mesh_;
}

void Graphic::Draw(DrawList& list, const Mat4& pose, Color tint) {
  if (Mesh().empty()) return;
  if (tint == Color::White()) return list.AddTriangles(pose, mesh_, MeshPaint());
  // A faded text or a pressed button keeps its tint for many frames.
  if (tintedBuild_ != meshBuilds_ || tintedWith_ != tint) {
    // Starts from the untinted mesh each time, so successive tints do not multiply together.
    tinted_ = mesh_;
    for (DrawVertex& vertex : tinted_) vertex.color = vertex.color * tint;
    tintedBuild_ = meshBuilds_;
    tintedWith_ = tint;
  }
  list.AddTriangles(pose, tinted_, MeshPaint());
}

}  // namespace tesslo
