/// One stroke of a letter, written as SVG path data (M, L, H, V, C, S, Q, T, A and Z, in capitals
/// or in small letters for relative steps), so that the letter's picture can be drawn from the
/// same text. y grows downwards, as in an SVG file.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

struct StrokeLine {
  /// Points along the stroke in the order it is written, less than a unit apart.
  std::vector<Vec2> points;
  /// Where it turns sharply, as indices into `points`; a marker belongs on each.
  std::vector<size_t> corners;
};

/// Throws std::invalid_argument, saying what is wrong, for data that is no single line.
StrokeLine ReadStrokePath(std::string_view data);

/// Markers along the line, evenly spaced about `spacing` apart between its ends and corners.
std::vector<Vec2> PlaceMarkers(const StrokeLine& line, float spacing);

}  // namespace tesslo
