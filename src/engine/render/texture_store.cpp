#include "engine/render/texture_store.h"

namespace tesslo {
namespace {

uint8_t Scale(uint8_t value, uint8_t alpha) { return uint8_t((value * alpha + 127) / 255); }

/// Every pixel of every picture passes here, and checking each would double a sanitized test run.
[[clang::no_sanitize("address", "undefined")]] void Premultiply(uint8_t* pixel, size_t count) {
  for (; count > 0; --count, pixel += sizeof(Pixel)) {
    const uint8_t alpha = pixel[3];
    if (alpha == 255) continue;
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = Scale(pixel[channel], alpha);
  }
}

}  // namespace

TextureStore::TextureStore(Source from, glm::ivec2 pixelSize, TextureOptions chosen)
    : source(from), size(pixelSize), options(chosen), isOpaque(chosen.IsOpaque()) {}

void TextureStore::FinishDecoding() {
  std::call_once(decoded_, [this] {
    if (encoded.empty()) return;
    try {
      const std::string picture = std::exchange(encoded, {});
      // A picture that nobody reads back goes straight where the driver takes it from.
      if (options.readable || options.format == PixelFormat::Alpha8) {
        TakePicture(Bitmap::Decode(picture));
      } else {
        Bitmap::DecodeInto(picture, bytes);
        PrepareBytes();
      }
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    isDecoding_.store(false, std::memory_order_release);
  });
}

void TextureStore::TakePicture(Bitmap bitmap) {
  if (isOpaque) {
    for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
  }
  if (options.format == PixelFormat::Alpha8) {
    for (const Pixel pixel : bitmap.pixels) bytes.push_back(pixel.a);
  } else {
    const auto* first = reinterpret_cast<const uint8_t*>(bitmap.pixels.data());
    bytes.assign(first, first + bitmap.pixels.size() * sizeof(Pixel));
    // An opaque picture's alpha is already full, above.
    if (!isOpaque) Premultiply(bytes.data(), bitmap.pixels.size());
  }
  MapOpacity();
  if (options.readable) readable = std::move(bitmap);
}

void TextureStore::PrepareBytes() {
  if (isOpaque) {
    for (size_t alpha = 3; alpha < bytes.size(); alpha += sizeof(Pixel)) bytes[alpha] = 255;
  } else {
    Premultiply(bytes.data(), bytes.size() / sizeof(Pixel));
  }
  MapOpacity();
}

void TextureStore::MapOpacity() {
  // A smaller copy of a picture, or one repeated, mixes in pixels from anywhere in it.
  const bool isMapped = source == Source::Picture && !isOpaque && !options.mipmaps &&
                        !options.repeat && options.format == PixelFormat::Rgba32;
  if (isMapped) opacity = OpacityMap::Of(bytes, size);
}

}  // namespace tesslo
