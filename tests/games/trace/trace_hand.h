/// A hand for the tracing tests: paints point textures and drags the pen along a stroke the way a
/// child with a mouse would.
#pragma once

#include "games/trace/point_texture.h"
#include "games/trace/trace_pen.h"

namespace tesslo {

/// A point texture of green 255, the bottom row first.
struct PaintedTexture {
  PaintedTexture(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) Paint(x, y, 255, 0, 9);
    }
  }
  void Paint(int x, int y, uint8_t green, uint8_t blue, uint8_t red = 200) {
    uint8_t* pixel = &rgba[(size_t(y) * width + x) * 4];
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 255;
  }
  PointPixels Pixels() const { return {width, height, rgba}; }

  int width;
  int height;
  std::vector<uint8_t> rgba;
};

/// The point `along` units from the start of the line through `markers`.
inline Vec2 PointAlong(const std::vector<Vec2>& markers, float along) {
  for (size_t i = 0; i + 1 < markers.size(); ++i) {
    const float length = glm::distance(markers[i], markers[i + 1]);
    if (along <= length) return Lerp(markers[i], markers[i + 1], along / length);
    along -= length;
  }
  return markers.back();
}

/// Presses on the stroke's first marker, moves along the markers `stride` units an event, landing
/// on a marker only by chance, as a hand does, and lets go, as long as the pen follows. Answers
/// whether the stroke was traced.
inline bool TraceStroke(TracePen& pen, const std::vector<Vec2>& markers, float stride) {
  float length = 0;
  for (size_t i = 0; i + 1 < markers.size(); ++i)
    length += glm::distance(markers[i], markers[i + 1]);
  bool isDone = pen.PointerDown(markers.at(0)).strokeDone;
  for (float along = stride * 0.57f; along < length && !isDone && pen.isClick; along += stride) {
    isDone = pen.Drag(PointAlong(markers, along)).strokeDone;
  }
  // A finger resting on the last marker still moves a little.
  for (int jitter = 0; jitter < 3 && !isDone && pen.isClick; ++jitter) {
    isDone = pen.Drag(markers.back() + Vec2(0, jitter % 2)).strokeDone;
  }
  pen.PointerUp();
  return isDone;
}

/// Sets the pen up for a stroke as the game does.
inline void StartStroke(TracePen& pen, const std::vector<Vec2>& markers) {
  pen.position = markers.front();
  pen.state = 0;
  pen.SetGame0(markers);
}

}  // namespace tesslo
