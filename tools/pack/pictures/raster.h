/// A picture on its way from a drawing to an image file: rows from the top, not premultiplied.
#pragma once

#include "engine/render/bitmap.h"
#include "tools/pack/pictures/drawing.h"

namespace tesslo {

class Raster {
 public:
  /// Transparent.
  explicit Raster(glm::ivec2 size) : size_(size), pixels_(static_cast<size_t>(size.x) * size.y) {}
  static Raster Render(const Drawing& drawing);

  Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * size_.x + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * size_.x + x]; }
  bool IsOpaque() const;

  /// Gives invisible pixels the colour of a visible neighbour, so that filtering draws no dark rim.
  void BleedColors();
  /// Copies `picture` in with its top left at `corner`, repeating its edges `margin` pixels out.
  void Paste(const Raster& picture, glm::ivec2 corner, int margin);

  std::string EncodePng() const;
  std::string EncodeJpeg() const;

 private:
  glm::ivec2 size_;
  std::vector<Pixel> pixels_;
};

}  // namespace tesslo
