/// A PNG or JPEG picture behind a small header that says how to use it: a magic number, a byte of
/// flags and the picture's length, all little-endian. Book pictures are stored so, and so are the
/// shell's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tesslo {

struct CompressedTexture {
  static constexpr uint32_t HeaderID = 0x7A3C00FF;
  static constexpr size_t kHeaderSize = 9;
  enum TextureFlags : uint8_t {
    None = 0,
    HasAlpha = 1,
    CanRead = 2,
    UseMipmaps = 4,
    WrapRepeat = 8
  };

  /// Throws std::invalid_argument for data of another format, a header cut short or a negative
  /// length. A picture shorter than its length says is taken as it is: whatever fails to decode
  /// in it is the decoder's to report.
  static CompressedTexture Parse(std::string_view compressedData);
  /// Also throws FileError when the file cannot be read.
  static CompressedTexture LoadFromFile(const std::string& filePath);
  /// Wraps a plain image file, unread.
  static CompressedTexture CreateFromFile(const std::string& filePath, uint8_t flags);

  bool Has(TextureFlags flag) const { return (flags & flag) != 0; }
  /// The file's bytes: header, then picture.
  std::string Encode() const;
  /// Replaces the file with Encode().
  void Save(const std::string& filePath) const;
  /// Writes the picture alone, as a plain image file.
  void Export(const std::string& filePath) const;

  uint8_t flags = None;
  std::string textureData;
};

}  // namespace tesslo
