/*
 * Packs the encoded image, left as it is, into a CompressedTexture with one byte of flags gathered
 * from the opacity and the texture options, and encodes the whole.
 */
#include "tools/pack/pictures/compressed_picture.h"

#include "shell/util/compressed_texture.h"

namespace tesslo {

std::string CompressedPicture(std::string image, bool isOpaque, const TextureOptions& options) {
  using enum CompressedTexture::TextureFlags;
  const auto flags = static_cast<uint8_t>(
      (isOpaque ? None : HasAlpha) | (options.readable ? CanRead : None) |
      (options.mipmaps ? UseMipmaps : None) | (options.repeat ? WrapRepeat : None));
  return CompressedTexture{flags, std::move(image)}.Encode();
}

}  // namespace tesslo
