/// Draws a moved, recoloured copy of its graphic behind it.
#pragma once

#include "engine/ui/graphic.h"

namespace tesslo {

class Shadow : public MeshEffect {
 public:
  void ModifyMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) const override;

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  /// The copy fades with the graphic.
  bool useGraphicAlpha = true;

  TESSLO_DESCRIBE(Shadow, (MeshEffect), effectColor, effectDistance, useGraphicAlpha)

 protected:
  /// Puts one copy for each offset, in order, before the vertices.
  void PrependCopies(VertexStream& vertices, std::span<const Vec2> offsets) const;
};

}  // namespace tesslo
