#include "engine/scene/screen.h"

namespace tesslo::Screen {
namespace {

int currentWidth = kDesignWidth;
int currentHeight = kDesignHeight;

}  // namespace

int Width() { return currentWidth; }
int Height() { return currentHeight; }

void Resize(int width, int height) {
  currentWidth = std::max(width, 1);
  currentHeight = std::max(height, 1);
}

}  // namespace tesslo::Screen
