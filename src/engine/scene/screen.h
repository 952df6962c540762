/// The picture that the app draws into. Screen points are pixels from its lower left corner.
#pragma once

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

}  // namespace tesslo::Screen
