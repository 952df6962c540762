/// What is on the screen, as far as it shows text or takes input.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace tesslo {

struct SeenObject {
  std::string path;
  /// x, y, width and height in window pixels from the top left.
  std::vector<int> rect;
  std::string text;
  bool tappable = false;
  TESSLO_DESCRIBE(SeenObject, (), path, rect, text, tappable)
};

struct View {
  std::vector<std::string> scenes;
  std::vector<std::string> errors;
  std::vector<SeenObject> objects;
  TESSLO_DESCRIBE(View, (), scenes, errors, objects)
};

std::vector<SeenObject> SeeObjects();
/// Where a tap reaches the first thing with that text, name or end of path.
std::optional<Vec2> FindTapPoint(const std::string& target);
/// One point for each thing that a tap reaches.
std::vector<Vec2> AllTapPoints();

/// From window pixels to screen pixels, and back.
Vec2 FlipY(Vec2 point);

}  // namespace tesslo
