/// A picture that can be drawn. Rows and texture coordinates start at the bottom.
///
/// Its pixels go to the graphics driver when it is first drawn and are then dropped from memory,
/// unless it is readable. Drawing needs no thought for any of that.
#pragma once

#include <span>

#include "engine/assets/asset.h"
#include "engine/core/describe.h"
#include "engine/render/bitmap.h"

namespace tesslo {

enum class PixelFormat {
  Rgba32,
  /// Always opaque.
  Rgb24,
  /// Opaque, at half the memory; for render textures.
  Rgb565,
  /// Coverage only; drawn as white with that alpha.
  Alpha8,
};
TESSLO_DESCRIBE_ENUM(PixelFormat, Rgba32, Rgb24, Rgb565, Alpha8)

struct TextureOptions {
  bool IsOpaque() const { return format == PixelFormat::Rgb24 || format == PixelFormat::Rgb565; }

  PixelFormat format = PixelFormat::Rgba32;
  /// Keeps a lossless copy for Pixels().
  bool readable = false;
  bool mipmaps = false;
  /// Tiles instead of clamping at the edges.
  bool repeat = false;
};

struct TextureStore;

/// Room for one whole picture of a texture, which any one thread at a time may fill: rows from the
/// bottom, packed as Update takes them. It may be memory that the graphics driver reads directly.
struct PictureBuffer {
  std::span<uint8_t> pixels;
  /// The driver's buffer that holds `pixels`, or 0 when they are `own`.
  unsigned driverBuffer = 0;
  std::vector<uint8_t> own;
};

class Texture : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Texture";

  /// The asset's bytes are PNG or JPEG data, plain or marked by WithOptions. On the main thread
  /// this reads only the header and leaves the rest to a worker.
  static std::shared_ptr<Asset> Decode(std::string bytes);
  static std::string WithOptions(std::string_view picture, TextureOptions options);

  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, TextureOptions options = {});
  /// The same from pixels packed as Update takes them, but not premultiplied, which it takes over
  /// without a copy. Throws when they do not fill the size.
  static std::shared_ptr<Texture> FromPixels(glm::ivec2 size, std::vector<uint8_t> pixels,
                                             TextureOptions options = {});
  /// All zero, to be filled through Update. Its memory is taken only as it is updated.
  static std::shared_ptr<Texture> Blank(int width, int height, TextureOptions options = {});

  int Width() const;
  int Height() const;
  Vec2 Size() const;
  const TextureOptions& Options() const;
  /// None unless the texture is readable.
  const Bitmap* Pixels() const;

  /// Replaces a region of a Blank texture. `rows` are tightly packed and the first lands at `y`.
  /// A pixel is one byte for Alpha8, else four: RGBA, premultiplied. Throws when it does not fit.
  void Update(int x, int y, int width, int height, std::span<const uint8_t> rows);
  void Update(std::span<const uint8_t> rows) { Update(0, 0, Width(), Height(), rows); }
  /// Takes the whole picture without copying it, leaving the one that it replaces in `pixels`.
  /// Throws unless its size is that of the texture.
  void Replace(std::vector<uint8_t>& pixels);
  /// For a Blank texture whose whole picture changes often, as a video's: room for the next one,
  /// which a worker may fill while the app's thread goes on. Once the texture has been drawn, it is
  /// the driver's own memory, so that showing the picture costs the app's thread no copy.
  std::shared_ptr<PictureBuffer> LendPictureBuffer();
  /// Shows a buffer that this texture lent, once it is filled, or one of its own. Throws when it
  /// does not fit.
  void Show(std::shared_ptr<PictureBuffer> buffer);
  /// For a texture that lent its pictures and gets no more: it keeps showing the last, and the
  /// driver's buffers for the next ones go once it is drawn. Lending again makes them anew.
  void StopLending();

  /// What the renderer draws from; it may outlive the texture by a frame.
  virtual const std::shared_ptr<TextureStore>& Store() const { return store_; }

 protected:
  Texture() = default;

  mutable std::shared_ptr<TextureStore> store_;
};

}  // namespace tesslo
