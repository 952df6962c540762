/// A part of a texture, with the size and pivot that it is shown at.
#pragma once

#include "engine/render/texture.h"

namespace tesslo {

class Sprite : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Sprite";

  /// The whole texture, one canvas unit to the pixel.
  static std::shared_ptr<Sprite> Of(std::shared_ptr<Texture> texture);

  /// `rect` and `size` with their defaults filled in.
  Rect PixelRect() const;
  Vec2 Size() const;
  /// The rectangle in texture coordinates.
  Rect Uv() const;
  /// In world units, around the pivot.
  Rect WorldRect() const;

  std::shared_ptr<Texture> texture;
  /// Pixels from the texture's lower left corner; empty for all of it.
  Rect rect;
  /// In canvas units; zero for the size of the rectangle.
  Vec2 size{0};
  Vec2 pivot{0.5f};
  /// Left, bottom, right and top, in canvas units: what slicing does not stretch.
  Vec4 border{0};
  /// Canvas units to one world unit.
  float pixelsPerUnit = 100;
  /// No pixel is see-through, so it is drawn without blending and hides what it covers.
  bool opaque = false;

  TESSLO_DESCRIBE(Sprite, (), texture, rect, size, pivot, border, pixelsPerUnit, opaque)
};

}  // namespace tesslo
