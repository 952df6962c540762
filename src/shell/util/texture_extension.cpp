#include "shell/util/texture_extension.h"

#include "shell/debug.h"
#include "shell/util/compressed_texture.h"

namespace tesslo {

std::shared_ptr<Texture> TextureExtension::ConvertTexture(std::string_view dataAsset) {
  using enum CompressedTexture::TextureFlags;
  const CompressedTexture file = CompressedTexture::Parse(dataAsset);
  const TextureOptions options{
      .format = file.Has(HasAlpha) ? PixelFormat::Rgba32 : PixelFormat::Rgb24,
      .readable = file.Has(CanRead),
      .mipmaps = file.Has(UseMipmaps),
      .repeat = file.Has(WrapRepeat)};
  try {
    return Texture::FromBitmap(Bitmap::Decode(file.textureData), options);
  } catch (const std::exception&) {
    Debug::LogError("Failed to LoadImage");
    return nullptr;
  }
}

}  // namespace tesslo
