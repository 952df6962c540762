/// A PNG or JPEG picture behind a small header that says how to use it: a magic number, a byte of
/// flags and the picture's length, all little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tesslo {

struct CompressedTexture {
  static constexpr uint32_t HeaderID = 0x7A3C00FF;
  enum TextureFlags : uint8_t {
    None = 0,
    HasAlpha = 1,
    CanRead = 2,
    UseMipmaps = 4,
    WrapRepeat = 8
  };

  /// Throws std::invalid_argument for data of another format, or cut short.
  static CompressedTexture Parse(std::string_view compressedData);

  bool Has(TextureFlags flag) const { return (flags & flag) != 0; }

  uint8_t flags = None;
  std::string textureData;
};

}  // namespace tesslo
