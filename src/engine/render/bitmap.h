/// A picture in memory, and its PNG and JPEG forms. Safe on any thread.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

/// Red, green, blue and alpha from 0 to 255.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  Color ToColor() const { return Color{1.0f * r, 1.0f * g, 1.0f * b, 1.0f * a} * (1 / 255.0f); }
  bool operator==(const Pixel&) const = default;
};

struct Bitmap {
  /// These two take PNG or JPEG data and throw when it is damaged. Measure reads only the header.
  static Bitmap Decode(std::string_view bytes);
  static glm::ivec2 Measure(std::string_view bytes);
  /// Decodes straight into `into`, four bytes a pixel in the order of `pixels`, and gives the size.
  static glm::ivec2 DecodeInto(std::string_view bytes, std::vector<uint8_t>& into);
  std::string ToPng() const;

  /// From the lower left corner; a point outside gives the nearest pixel.
  Pixel At(int x, int y) const {
    return pixels.at(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1));
  }

  int width = 0;
  int height = 0;
  /// Rows from the bottom, not premultiplied.
  std::vector<Pixel> pixels;
};

}  // namespace tesslo
