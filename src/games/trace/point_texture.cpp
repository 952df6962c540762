/*
 * Turns the pixels of a letter's texture into a grid of stroke points, or into a sentence saying
 * why that fails. ReadPointTexture checks the buffer's size, stores each painted pixel, and then
 * checks that each stroke has a start. It stops at the first problem, and the grid may by then be
 * partly filled, so look at `problem` before using it.
 */
#include "games/trace/point_texture.h"

#include <fmt/format.h>

namespace tesslo {
namespace {

constexpr uint8_t kNoPoint = 255;
constexpr Vec2 kEmpty{0, 0};

/// The first reason why the pixel at (x, y) does not fit the grid, or empty.
std::string ProblemOf(int x, int y, uint8_t stroke, uint8_t order) {
  if (stroke >= kMaxStrokes) {
    return fmt::format("the pixel at ({}, {}) names stroke {}, but a letter has strokes 0 to {}", x,
                       y, stroke, kMaxStrokes - 1);
  }
  if (order >= kMaxStrokePoints) {
    return fmt::format("the pixel at ({}, {}) names point {}, but a stroke has points 0 to {}", x,
                       y, order, kMaxStrokePoints - 1);
  }
  return {};
}

}  // namespace

bool TracePointGrid::SetPointArray(int stroke, int order, Vec2 position) {
  if (stroke < 0 || stroke >= kMaxStrokes || order < 0 || order >= kMaxStrokePoints) return false;
  // Leaves indexMax alone; whoever fills the grid has to raise it, as ReadPointTexture does.
  pointArray[stroke][order] = position;
  return true;
}

std::vector<Vec2> TracePointGrid::Stroke(int stroke) const {
  std::vector<Vec2> points;
  if (stroke < 0 || stroke >= kMaxStrokes) return points;
  for (const Vec2 point : pointArray[stroke]) {
    // A gap ends the stroke: with orders 0, 1 and 3 painted, two points come back.
    if (point == kEmpty) break;
    points.push_back(point);
  }
  return points;
}

PointTextureReading ReadPointTexture(const PointPixels& pixels) {
  PointTextureReading reading;
  // Negative sides become 0 before the conversion, as they would otherwise wrap to huge sizes, and
  // the product is formed in size_t, not int.
  const size_t size = size_t(std::max(pixels.width, 0)) * std::max(pixels.height, 0);
  if (size == 0 || pixels.rgba.size() != size * 4) {
    reading.problem = fmt::format("its {} bytes are no {} by {} pixels", pixels.rgba.size(),
                                  pixels.width, pixels.height);
    return reading;
  }
  TracePointGrid& grid = reading.grid;
  bool isAnyPoint = false;
  for (int x = 0; x < pixels.width; ++x) {
    for (int y = 0; y < pixels.height; ++y) {
      // Four bytes per pixel, row after row: at width 4, the pixel (1, 2) starts at byte (2 * 4 +
      // 1) * 4 = 36, its green is byte 37 and its blue byte 38.
      const uint8_t* pixel = &pixels.rgba[(size_t(y) * pixels.width + x) * 4];
      const uint8_t stroke = pixel[1];
      const uint8_t order = pixel[2];
      if (stroke == kNoPoint) continue;
      reading.problem = ProblemOf(x, y, stroke, order);
      if (!reading.problem.empty()) return reading;
      isAnyPoint = true;
      // ProblemOf has already turned down numbers outside the grid, so the returned bool needs no
      // check.
      grid.SetPointArray(stroke, order, Vec2(x, y));
      grid.indexMax = std::max<int>(grid.indexMax, stroke);
    }
  }
  // indexMax cannot tell this case, since it is 0 both for an empty texture and for a letter with
  // one stroke.
  if (!isAnyPoint) {
    reading.problem = "it holds no stroke point";
    return reading;
  }
  // Strokes must follow without gaps: if the highest is 2, then 0, 1 and 2 all need a point of
  // order 0.
  for (int stroke = 0; stroke <= grid.indexMax; ++stroke) {
    if (grid.pointArray[stroke][0] == kEmpty) {
      reading.problem = fmt::format(
          "stroke {} of {} has no first point, or has it at (0, 0), which stands for none", stroke,
          grid.indexMax + 1);
      return reading;
    }
  }
  return reading;
}

}  // namespace tesslo
