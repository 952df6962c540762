/// Turns laid-out glyphs into textured quads. Each glyph is rasterised once for each size, into a
/// page that all texts share; a full page lives on for as long as a text is drawn from it.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"

namespace tesslo {

struct GlyphMesh {
  static constexpr int kVerticesPerGlyph = 6;

  std::shared_ptr<Texture> texture;
  /// Two white triangles for each glyph of the layout, in its order.
  std::vector<DrawVertex> vertices;
};

namespace GlyphAtlas {

/// Sharp when drawn at `pixelsPerUnit` with the layout's origin on a pixel corner.
GlyphMesh Build(const TextLayout& layout, float pixelsPerUnit);

/// The runtime calls this.
void Shutdown();

}  // namespace GlyphAtlas
}  // namespace tesslo
