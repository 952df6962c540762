/// The markers that show a stroke's points on the letter: where each stands and how it looks.
#pragma once

#include <functional>
#include <optional>

#include "games/trace/point_texture.h"

namespace tesslo {

/// The looks of the middle markers are 0 to 3; a stroke's first and last marker has its own.
inline constexpr int kMiddleLooks = 4;
inline constexpr int kEndLook = 4;

struct TraceMarker {
  /// In the tracing area, whose origin is the middle of the point texture.
  Vec2 position{0};
  int look = kEndLook;
};

/// Gives a whole number from `min` up to but not including `max`, as Random::Int does.
using LookDraw = std::function<int(int min, int max)>;

struct TraceMarkers {
  /// The stroke's first marker, where tracing it starts; none for a stroke without markers.
  std::optional<Vec2> GetStartPosition(int stroke) const;

  /// By stroke, in the order they are visited.
  std::array<std::vector<TraceMarker>, kMaxStrokes> pointDic;
  /// Whether showing `stroke` plays the sound of markers appearing: not when the stroke shown last
  /// was sounded already, so that a stroke shown twice in a row sounds once.
  bool TakeAppearanceSound(int stroke);

  /// The middle look drawn last: the next one differs, so that neighbours never look alike. It
  /// carries over from stroke to stroke.
  int rnadCheck = -1;
  /// The stroke whose appearance sounded last.
  int soundId = -1;
};

/// Places every stroke's markers, each point less the half size of the texture (whole halves, as
/// the texture's width and height divided without remainder).
TraceMarkers CreatePoint(const TracePointGrid& grid, int halfWidth, int halfHeight,
                         const LookDraw& draw);

}  // namespace tesslo
