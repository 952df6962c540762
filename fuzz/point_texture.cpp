// A tracing letter's point texture: the picture file, decoded and read for its strokes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "engine/render/bitmap.h"
#include "games/trace/point_texture.h"

// Measures the picture before decoding it, so a small input that claims a huge size is dropped
// early, and reads strokes only from a picture that decoded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tesslo::Bitmap bitmap;
  try {
    const auto measure = tesslo::Bitmap::Measure(bytes);
    // The 64-bit product keeps two large sides from overflowing; 1024 by 1024 equals the limit and
    // is still decoded.
    if (measure.x <= 0 || measure.y <= 0 || measure.x * int64_t{measure.y} > 1 << 20) return 0;
    bitmap = tesslo::Bitmap::Decode(bytes);
  } catch (const std::exception&) {
    return 0;
  }
  const std::span pixels(reinterpret_cast<const uint8_t*>(bitmap.pixels.data()),
                         bitmap.pixels.size() * sizeof(tesslo::Pixel));
  const tesslo::PointTextureReading reading =
      tesslo::ReadPointTexture({bitmap.width, bitmap.height, pixels});
  // The bound is inclusive, so an indexMax of 0 still reads stroke 0.
  for (int stroke = 0; stroke <= reading.grid.indexMax; ++stroke) reading.grid.Stroke(stroke);
  return 0;
}
