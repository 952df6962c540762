/*
 * Keeps the picture's size and the displays that a device has reported; while none are reported,
 * the picture itself stands in as the one display.
 */
#include "engine/scene/screen.h"

namespace tesslo::Screen {
namespace {

int currentWidth = kDesignWidth;
int currentHeight = kDesignHeight;
std::vector<Display> reported;

}  // namespace

int Width() { return currentWidth; }
int Height() { return currentHeight; }

void Resize(int width, int height) {
  currentWidth = std::max(width, 1);
  currentHeight = std::max(height, 1);
}

std::vector<Display> Displays() {
  if (!reported.empty()) return reported;
  return {{.systemWidth = currentWidth, .systemHeight = currentHeight}};
}

void SetDisplays(std::vector<Display> displays) { reported = std::move(displays); }

// With displays of 1280 by 720 at (0, 0) and (1280, 0), the point (1300, 10) gives (20, 10, 1).
// Far edges are exclusive, so x = 1280 lies on the second.
Vec3 RelativePosition(Vec2 point) {
  if (reported.size() < 2) return Vec3(0);
  for (size_t index = 0; index < reported.size(); ++index) {
    const Display& display = reported[index];
    const Vec2 local = point - Vec2(display.origin);
    if (local.x >= 0 && local.y >= 0 && local.x < float(display.systemWidth) &&
        local.y < float(display.systemHeight)) {
      return Vec3(local, float(index));
    }
  }
  return Vec3(0);
}

}  // namespace tesslo::Screen
