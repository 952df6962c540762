/*
 * Drives the debug overlay with a real mouse queue and checks its clicks, its window drag and its
 * drawn text. Input and captured pictures count y from the bottom, while the overlay counts it
 * from the top.
 */
#include "engine/debug/debug_gui.h"

#include "engine/input/input_feed.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

using DebugOverlay = RenderTest;

TEST_F(DebugOverlay, TakesTapsAndDragsAndGoesWithItsLastListener) {
  Object& owner = Object::Create("Owner");
  Rect window{80, 10, 90, 50};
  int clicks = 0;
  int doubleClicks = 0;
  DebugGui::OnGui().Add(&owner, [&] {
    clicks += DebugGui::Button({0, 0, 60, 30}, "");
    // The returned rectangle is passed in again on the next frame, which is how a drag adds up.
    window = DebugGui::Window(0, window, "",
                              [] { DebugGui::Label({0, 20, 90, 30}, "60 fps", {26, {0, 1, 0}}); });
    doubleClicks += DebugGui::WasDoubleClicked(MouseButton::Left);
  });
  const auto drag = [&](Vec2 from, Vec2 to) {
    InputFeed::MouseMove(from);
    InputFeed::MouseDown();
    StepFrames(2);
    InputFeed::MouseMove(to);
    StepFrames(2);
    InputFeed::MouseUp();
    StepFrames(2);
  };
  StepFrames(2);

  // Equal ends make a click. At y 90 it lies 10 from the top, inside the button; y 10 misses it.
  drag({30, 90}, {30, 90});
  drag({30, 90}, {30, 90});
  drag({30, 10}, {30, 10});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 1);

  drag({100, 80}, {110, 50});
  // The pointer went 10 right and 30 down, so the window went from (80, 10) to (90, 40).
  EXPECT_EQ(window, (Rect{90, 40, 90, 50}));
  const Rect text = BoundsOf(Renderer::Capture(), IsColor("#00ff00", 40));
  EXPECT_NEAR(text.x, 92, 4);
  EXPECT_NEAR(text.Center().y, 26, 5);

  owner.Destroy();
  StepFrames();
  EXPECT_EQ(CountPixels(Renderer::Capture(), IsColor("#000000", 0)), 200 * 100);
}

}  // namespace
}  // namespace tesslo
