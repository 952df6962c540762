/// Paints the frames of a video. Each picture is drawn once, and then only moved about.
#pragma once

#include <map>
#include <memory>

#include "tools/pack/video/video_layer.h"

// The library's own names for these, so that this header need not include its own.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct _cairo;
struct _cairo_surface;
// NOLINTEND(bugprone-reserved-identifier)

namespace tesslo {

class FramePainter {
 public:
  /// The stage is always 720 units high, with its origin in the middle.
  FramePainter(const VideoLayer& stage, glm::ivec2 pixels);

  /// Rows from the top; a pixel is blue, green, red and a spare byte. Valid until the next call.
  std::string_view Paint(double time);

 private:
  using Surface = std::shared_ptr<_cairo_surface>;

  void Prepare(const VideoLayer& layer, float scale);
  void PaintLayer(_cairo* context, const VideoLayer& layer, double time) const;
  void PaintPicture(_cairo* context, const VideoLayer& layer) const;

  const VideoLayer& stage_;
  glm::ivec2 pixels_;
  float pixelsPerUnit_;
  Surface frame_;
  std::map<const VideoLayer*, Surface> pictures_;
};

}  // namespace tesslo
