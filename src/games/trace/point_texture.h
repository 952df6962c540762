/// The strokes of one letter as its point texture paints them. A pixel whose green is not 255 is a
/// stroke point: green is the stroke (0 to 4, written in that order), blue the point's place in its
/// stroke (0 to 19), and its column and row from the lower left are where it lies.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

inline constexpr int kMaxStrokes = 5;
inline constexpr int kMaxStrokePoints = 20;

/// The pixels of a readable texture: RGBA bytes, not premultiplied, the bottom row first.
struct PointPixels {
  int width = 0;
  int height = 0;
  std::span<const uint8_t> rgba;
};

/// The points by stroke and order, in pixels from the lower left. (0, 0) stands for no point.
struct TracePointGrid {
  /// False, and nothing stored, for a stroke or an order outside the grid.
  bool SetPointArray(int stroke, int order, Vec2 position);
  /// The stroke's points from order 0 up to the first order that has none.
  std::vector<Vec2> Stroke(int stroke) const;

  std::array<std::array<Vec2, kMaxStrokePoints>, kMaxStrokes> pointArray{};
  /// The highest stroke number painted.
  int indexMax = 0;
};

struct PointTextureReading {
  TracePointGrid grid;
  /// Why the letter cannot be traced, for the log; empty when it can. Whoever shows the letter
  /// leaves the exercise on a problem, since a stroke without points could never be finished.
  std::string problem;
};

/// Reads column by column, each from the bottom up, so that of two pixels with the same stroke and
/// order the one further right, and then further up, wins. A stroke ends at its first missing
/// order. Every stroke up to the highest must have its first point.
PointTextureReading ReadPointTexture(const PointPixels& pixels);

}  // namespace tesslo
