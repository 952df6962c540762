// The compressed texture: its header, and the picture behind it decoded.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "engine/render/bitmap.h"
#include "shell/util/compressed_texture.h"

// Refusing such bytes is the reader's right answer, so a refusal needs no handling.
// NOLINTBEGIN(bugprone-empty-catch)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tesslo::CompressedTexture texture;
  try {
    texture = tesslo::CompressedTexture::Parse(bytes);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  texture.Encode();
  try {
    const auto measure = tesslo::Bitmap::Measure(texture.textureData);
    if (measure.x <= 0 || measure.y <= 0 || measure.x * int64_t{measure.y} > 1 << 20) return 0;
    tesslo::Bitmap::Decode(texture.textureData);
  } catch (const std::exception&) {
    // The decoder's to report.
  }
  return 0;
}
// NOLINTEND(bugprone-empty-catch)
