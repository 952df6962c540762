/// A small screen for tests that look at pixels, and a drawable that draws what a test says.
#pragma once

#include "engine/render/drawable.h"
#include "engine/scene/screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/pixel_probe.h"

namespace tesslo {

class Sketch : public Drawable {
 public:
  DrawOrder Order() const override { return {.space = DrawOrder::Space::Overlay}; }
  void Draw(DrawList& list, const Camera*) override { draw(list); }

  std::function<void(DrawList&)> draw;
};

/// A camera with `orthographicSize: 5` sees ten pixels to the unit, and the origin at (100, 50).
class RenderTest : public EngineTest {
 protected:
  static constexpr Rect kScreen{0, 0, 200, 100};

  RenderTest() { Screen::Resize(kScreen.width, kScreen.height); }

  static void Overlay(std::function<void(DrawList&)> draw) {
    Object::Create("Sketch").Add<Sketch>().draw = std::move(draw);
  }
  bool NextFrameChanges() {
    StepFrames();
    return Renderer::LastFrame().changed;
  }
};

}  // namespace tesslo
