/// From a compressed texture file to a texture, and on to a sprite.
#pragma once

#include "engine/render/sprite.h"

namespace tesslo::TextureExtension {

/// None, and an error in the log, when the picture inside cannot be decoded. Throws
/// std::invalid_argument when the data is no CompressedTexture.
std::shared_ptr<Texture> ConvertTexture(std::string_view dataAsset);

inline std::shared_ptr<Sprite> TextureToSprite(std::shared_ptr<Texture> texture) {
  return Sprite::Of(std::move(texture));
}

}  // namespace tesslo::TextureExtension
