/*
 * Turns a grid of stroke points into markers placed relative to the picture's centre. The first
 * and last marker of a stroke get the end look, the others a middle look unlike the one drawn
 * before.
 */
#include "games/trace/trace_markers.h"

namespace tesslo {
namespace {

constexpr Vec2 kEmpty{0, 0};

bool IsEndOfStroke(const TracePointGrid& grid, int stroke, int order) {
  // The bounds test comes first so that order + 1 stays inside the array.
  return order == 0 || order == kMaxStrokePoints - 1 ||
         grid.pointArray[stroke][order + 1] == kEmpty;
}

// Needs at least two middle looks, or the redraw would never end.
int DrawMiddleLook(int& last, const LookDraw& draw) {
  int look = draw(0, kMiddleLooks);
  while (look == last) look = draw(0, kMiddleLooks);
  return last = look;
}

}  // namespace

std::optional<Vec2> TraceMarkers::GetStartPosition(int stroke) const {
  if (stroke < 0 || stroke >= kMaxStrokes || pointDic[stroke].empty()) return std::nullopt;
  return pointDic[stroke].front().position;
}

bool TraceMarkers::TakeAppearanceSound(int stroke) {
  if (stroke == soundId) return false;
  soundId = stroke;
  return true;
}

TraceMarkers CreatePoint(const TracePointGrid& grid, int halfWidth, int halfHeight,
                         const LookDraw& draw) {
  TraceMarkers markers;
  const Vec2 half(halfWidth, halfHeight);
  for (int stroke = 0; stroke < kMaxStrokes; ++stroke) {
    for (int order = 0; order < kMaxStrokePoints; ++order) {
      const Vec2 point = grid.pointArray[stroke][order];
      // A point at (0, 0) marks the stroke's end.
      if (point == kEmpty) break;
      const int look =
          IsEndOfStroke(grid, stroke, order) ? kEndLook : DrawMiddleLook(markers.rnadCheck, draw);
      // With halves of 256, point (300, 200) becomes (44, -56).
      markers.pointDic[stroke].push_back({point - half, look});
    }
  }
  return markers;
}

}  // namespace tesslo
