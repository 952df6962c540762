/// Works the real input queue. Points are pixels from the middle of the design screen, as
/// positions on a canvas are.
#pragma once

#include "engine/input/input_feed.h"
#include "engine/input/pointer_listeners.h"
#include "engine/scene/screen.h"
#include "tests/support/engine_test.h"

namespace tesslo {

class PointerTest : public EngineTest {
 protected:
  static Vec2 At(Vec2 point) { return Screen::Size() / 2.0f + point; }

  void MoveTo(Vec2 point) {
    InputFeed::MouseMove(At(point));
    StepFrames();
  }
  void Press(Vec2 point) {
    InputFeed::MouseMove(At(point));
    InputFeed::MouseDown();
    StepFrames();
  }
  void Release() {
    InputFeed::MouseUp();
    StepFrames();
  }
  void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  /// Leaves the button down.
  void Pull(Vec2 from, Vec2 to, int frames = 10) {
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, float(i) / float(frames)));
  }
  template <class T>
  static T& The(std::string_view name) {
    return Named(name).Require<T>();
  }
};

}  // namespace tesslo
