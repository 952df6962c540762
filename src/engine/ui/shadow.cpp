/*
 * Puts shifted, recoloured copies of a graphic's vertices before its own, so that they are drawn
 * first and lie behind it.
 */
#include "engine/ui/shadow.h"

namespace tesslo {

void Shadow::ModifyMesh(VertexStream& vertices) { PrependCopies(vertices, {&effectDistance, 1}); }

void Shadow::AddInputs(Fingerprint& inputs) const {
  inputs.Add(effectColor, effectDistance, useGraphicAlpha);
}

void Shadow::PrependCopies(VertexStream& vertices, std::span<const Vec2> offsets) const {
  // Gathered apart, because inserting into `vertices` while looping over it would invalidate the
  // loop.
  VertexStream copies;
  copies.reserve(vertices.size() * offsets.size());
  for (const Vec2 offset : offsets) {
    for (const DrawVertex& vertex : vertices) {
      const float alpha = effectColor.a * (useGraphicAlpha ? vertex.color.a : 1);
      copies.push_back(
          {vertex.position + Vec3(offset, 0), vertex.uv, effectColor.WithAlpha(alpha)});
    }
  }
  vertices.insert(vertices.begin(), copies.begin(), copies.end());
}

}  // namespace tesslo
