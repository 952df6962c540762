/// The picture that the app draws into. Screen points are pixels from its lower left corner.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tesslo::Screen {

/// The size that everything is laid out for, and that the window opens with.
constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;

int Width();
int Height();
inline Vec2 Size() { return Vec2(Width(), Height()); }

/// The runtime calls this when the window changes.
void Resize(int width, int height);

/// A screen that the app can show on, and where it lies among the others, in pixels.
struct Display {
  glm::ivec2 origin{0};
  int systemWidth = kDesignWidth;
  int systemHeight = kDesignHeight;

  bool operator==(const Display&) const = default;
};

/// The main display first. Until a device reports more, the window is the only one.
std::vector<Display> Displays();
/// For a device with several displays; an empty list leaves the window alone again.
void SetDisplays(std::vector<Display> displays);
/// A point among the displays as a point on the display it lies on, with that display's index as
/// z. Zero when that cannot be told: with one display, or off them all.
Vec3 RelativePosition(Vec2 point);

}  // namespace tesslo::Screen
