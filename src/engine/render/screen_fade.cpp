/*
 * Runs one fade at a time as a task on an object that survives the scene change. Play raises the
 * alpha to 1, loads the scene behind the full colour, lowers the alpha to 0 and destroys the
 * object.
 */
#include "engine/render/screen_fade.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

constexpr float kSecondsEachWay = 0.35f;
constexpr float kLeastSpeed = 0.01f;

Ref<ScreenFade> running;

}  // namespace

TaskHandle ScreenFade::ToScene(std::string scene, Color color, float speed) {
  if (running) return {};
  Object& object = Object::Create("Screen Fade");
  object.KeepAcrossScenes();
  running = object.Add<ScreenFade>();
  running->color_ = color.WithAlpha(0);
  // At a speed of zero FadeTo would never reach its alpha; the least speed takes 0.35 / 0.01 = 35
  // seconds each way.
  return running->StartTask(running->Play(std::move(scene), std::max(speed, kLeastSpeed)));
}

Task ScreenFade::Play(std::string scene, float speed) {
  co_await FadeTo(1, speed);
  co_await Scenes::Load(scene);
  co_await FadeTo(0, speed);
  Owner().Destroy();
}

Task ScreenFade::FadeTo(float alpha, float speed) {
  // The exact comparison relies on MoveTowards stopping at the alpha without passing it.
  while (color_.a != alpha) {
    co_await NextFrame();
    color_.a = MoveTowards(color_.a, alpha, Clock::UnscaledDelta() * speed / kSecondsEachWay);
  }
}

DrawOrder ScreenFade::Order() const {
  return {DrawOrder::Space::Overlay, DrawQueue::kOnTop, std::numeric_limits<int>::max() - 1};
}

void ScreenFade::Draw(DrawList& list, const Camera*) {
  list.AddQuad(Mat4(1), Rect::Between(Vec2(0), Screen::Size()), color_);
}

}  // namespace tesslo
