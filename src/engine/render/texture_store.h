/// The contents of a texture on their way to the graphics driver. Internal to the renderer.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/render/opacity_map.h"
#include "engine/render/pass.h"

namespace tesslo {

/// Lends memory of the driver's for the whole pictures of one texture. The renderer's.
class PictureLender {
 public:
  virtual ~PictureLender() = default;
  /// None while all of its memory is in use.
  virtual std::shared_ptr<PictureBuffer> Lend() = 0;
};

struct TextureStore {
  enum class Source {
    /// A picture that never changes; `bytes` are dropped once the driver has them.
    Picture,
    /// `bytes` stay, and change by regions.
    Updates,
    /// The outcome of `passes`, drawn only when something shows it.
    Passes,
  };

  TextureStore(Source from, glm::ivec2 pixelSize, TextureOptions chosen);

  /// Decodes `encoded`, or waits for the thread that is doing so. Call it before reading `bytes`,
  /// `readable` or `error`.
  void FinishDecoding();
  /// True while a worker has yet to finish decoding `encoded`. Any thread.
  bool IsDecoding() const { return isDecoding_.load(std::memory_order_acquire); }
  /// Hands `encoded` to a worker; FinishDecoding then waits for it.
  void DecodeLater() { isDecoding_.store(true, std::memory_order_release); }
  void TakePicture(Bitmap bitmap);
  /// Makes `bytes`, four a pixel as decoded, what the driver takes: opaque or premultiplied.
  void PrepareBytes();
  size_t PixelBytes() const { return options.format == PixelFormat::Alpha8 ? 1 : sizeof(Pixel); }
  /// Those of one whole picture, which `bytes` may not hold: a blank texture has none until it is
  /// updated, and one that lends its pictures lets them go once the driver has them.
  size_t PictureBytes() const { return PixelBytes() * size.x * size.y; }

  const Source source;
  const glm::ivec2 size;
  const TextureOptions options;
  bool isOpaque;
  /// Rises with every change of the contents.
  uint64_t revision = 1;

  std::string encoded;
  std::string error;
  /// Where a whole picture with see-through pixels has none; empty for the other textures. Read
  /// it once decoding is over.
  OpacityMap opacity;
  /// Premultiplied.
  std::vector<uint8_t> bytes;
  Bitmap readable;
  /// The rows of `bytes` that the driver has yet to see.
  int changedFrom = 0;
  int changedTo = 0;
  std::vector<Pass> passes;
  /// Its whole pictures come in buffers that it lends, which the renderer then backs through
  /// `lender`, once it has drawn the texture. Main thread.
  bool lendsPictures = false;
  std::weak_ptr<PictureLender> lender;
  /// A filled buffer that the driver has yet to take. It goes before `bytes`.
  std::shared_ptr<PictureBuffer> shownBuffer;
  /// The renderer drew a frame without it while it was decoded, and needs another. Main thread.
  bool isAwaited = false;

 private:
  void MapOpacity();

  std::once_flag decoded_;
  std::atomic<bool> isDecoding_ = false;
};

}  // namespace tesslo
