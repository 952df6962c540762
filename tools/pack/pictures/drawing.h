/// Pictures as the sources describe them: SVG that stands alone, and how to turn it into an asset.
#pragma once

#include "engine/render/texture.h"
#include "tools/pack/common/built_asset.h"
#include "tools/pack/pictures/picture_set.h"

namespace tesslo {

struct Drawing {
  enum class Use { Sprite, Texture, Bytes, Compressed };

  /// A 1280x720 canvas is crisp in a 1920x1080 window.
  static constexpr float kDefaultScale = 1.5f;

  /// Takes one option by its name without "data-". Fails for an unknown name or a bad value.
  void SetOption(std::string_view name, const std::string& value);
  glm::ivec2 Pixels() const;
  bool KeepsEveryPixel() const { return isLossless || options.readable; }
  bool HasTextureOptions() const { return options.readable || options.mipmaps || options.repeat; }

  Origin origin;
  std::string path;
  /// Refers to nothing outside itself.
  std::string svg;
  /// In canvas units, as is the border.
  Vec2 size{0};
  Vec2 pivot{0.5f};
  Vec4 border{0};
  /// Pixels per canvas unit.
  float scale = kDefaultScale;
  float unitsPerWorldUnit = 100;
  Use use = Use::Sprite;
  /// Keeps a sprite out of the atlas.
  bool isAlone = false;
  bool isLossless = false;
  TextureOptions options;
};

/// Those of an SVG file, a sheet or a list of pictures from the set.
std::vector<Drawing> ReadDrawings(const SourceFile& source, const PictureSet& set);

/// What `href` means in a `<use>` of the origin's file, as a drawing of its natural size.
Drawing ReadLinkedDrawing(const std::string& href, const Origin& origin, const PictureSet& set);

}  // namespace tesslo
