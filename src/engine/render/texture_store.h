/// The contents of a texture on their way to the graphics driver. Internal to the renderer.
#pragma once

#include <mutex>

#include "engine/render/pass.h"

namespace tesslo {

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
  void TakePicture(Bitmap bitmap);
  size_t PixelBytes() const { return options.format == PixelFormat::Alpha8 ? 1 : sizeof(Pixel); }

  const Source source;
  const glm::ivec2 size;
  const TextureOptions options;
  bool isOpaque;
  /// Rises with every change of the contents.
  uint64_t revision = 1;

  std::string encoded;
  std::string error;
  /// Premultiplied.
  std::vector<uint8_t> bytes;
  Bitmap readable;
  /// The rows of `bytes` that the driver has yet to see.
  int changedFrom = 0;
  int changedTo = 0;
  std::vector<Pass> passes;

 private:
  std::once_flag decoded_;
};

}  // namespace tesslo
