/*
 * Lets Cairo draw an SVG straight into the pixel vector, converts the pixels in place to straight
 * RGBA, and later packs them as PNG or JPEG. Bleeding and pasting expect converted pixels, so they
 * come after Render. Both encoders read the rows in memory order and leave the raster unchanged.
 */
#include "tools/pack/pictures/raster.h"

#include <cairo.h>
#include <png.h>

#include <cstdio>
// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

#include "tools/pack/pictures/svg_painter.h"

namespace tesslo {
namespace {

constexpr int kJpegQuality = 94;
constexpr int kFull = 255;

/// Cairo's pixels are premultiplied and lie in memory as blue, green, red, alpha.
Pixel FromCairo(Pixel pixel) {
  // Divides the alpha out again, rounding to nearest: channel 64 at alpha 128 gives (64 * 255 +
  // 64) / 128 = 128. The minimum keeps a channel that exceeds its alpha from overflowing a byte.
  const auto straight = [&](int channel) {
    return static_cast<uint8_t>(std::min(kFull, (channel * kFull + pixel.a / 2) / pixel.a));
  };
  // Has to come before any call of `straight`, which divides by alpha.
  if (pixel.a == 0) return {};
  if (pixel.a == kFull) return {pixel.b, pixel.g, pixel.r, pixel.a};
  return {straight(pixel.b), straight(pixel.g), straight(pixel.r), pixel.a};
}

}  // namespace

Raster Raster::Render(const Drawing& drawing) {
  const glm::ivec2 size = drawing.Pixels();
  Raster raster(size);
  // The surface borrows the raster's memory and owns none of it, so `pixels_` must not be resized
  // while it lives.
  const std::shared_ptr<cairo_surface_t> surface(
      cairo_image_surface_create_for_data(&raster.pixels_[0].r, CAIRO_FORMAT_ARGB32, size.x, size.y,
                                          size.x * static_cast<int>(sizeof(Pixel))),
      cairo_surface_destroy);
  PaintSvg(drawing, surface.get());
  for (Pixel& pixel : raster.pixels_) pixel = FromCairo(pixel);
  return raster;
}

bool Raster::IsOpaque() const {
  // Where two shapes meet, antialiasing leaves pixels a shade short of opaque.
  constexpr int kNearlyFull = 250;
  // A single pixel with alpha 249 makes the whole raster count as not opaque.
  return std::ranges::all_of(pixels_, [](Pixel pixel) { return pixel.a >= kNearlyFull; });
}

void Raster::BleedColors() {
  const auto visibleNeighbour = [&](int x, int y) -> const Pixel* {
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, size_.y - 1); ++ny) {
      for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, size_.x - 1); ++nx) {
        if (At(nx, ny).a > 0) return &At(nx, ny);
      }
    }
    return nullptr;
  };
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      if (At(x, y).a > 0) continue;
      // Alpha stays 0, so a filled pixel never counts as visible itself. Colour thus spreads one
      // pixel only, and working in place is no problem.
      if (const Pixel* near = visibleNeighbour(x, y)) At(x, y) = {near->r, near->g, near->b, 0};
    }
  }
}

// Nothing here checks bounds: the target needs room for the picture plus `margin` pixels on each
// side.
void Raster::Paste(const Raster& picture, glm::ivec2 corner, int margin) {
  const glm::ivec2 size = picture.size_;
  for (int y = -margin; y < size.y + margin; ++y) {
    // With a margin of 2, rows -2 and -1 repeat row 0, and the two rows below the picture repeat
    // its last one.
    const Pixel* from = &picture.At(0, std::clamp(y, 0, size.y - 1));
    Pixel* to = &At(corner.x, corner.y + y);
    std::fill_n(to - margin, margin, from[0]);
    std::copy_n(from, size.x, to);
    std::fill_n(to + size.x, margin, from[size.x - 1]);
  }
}

std::string Raster::EncodePng() const {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(size_.x),
                  .height = static_cast<png_uint_32>(size_.y),
                  .format = PNG_FORMAT_RGBA,
                  // Without row filters flat art is hardly larger, and decodes twice as fast.
                  .flags = PNG_IMAGE_FLAG_FAST};
  // An upper bound for the buffer. The write replaces it with the true length, to which the result
  // is cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels_.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  return bytes.substr(0, size);
}

std::string Raster::EncodeJpeg() const {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = size_.x;
  jpeg.image_height = size_.y;
  // Four bytes a pixel, of which the colour space ignores the last, so alpha is dropped.
  jpeg.input_components = sizeof(Pixel);
  jpeg.in_color_space = JCS_EXT_RGBX;
  // Needs the input colour space, and resets quality and sampling, so it stands between them.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
  // Colour at full resolution keeps the edges of flat shapes clean.
  jpeg.comp_info[0].h_samp_factor = 1;
  jpeg.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < size_.y; ++y) {
    auto* row = const_cast<JSAMPLE*>(&At(0, y).r);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // The library sets the final buffer and size when it finishes compressing. The buffer is the
  // caller's to free, hence the copy.
  const std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace tesslo
