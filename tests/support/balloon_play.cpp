#include "tests/support/balloon_play.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "games/balloon/balloon.h"
#include "shell/message_box_popup.h"
#include "shell/sound_manager.h"
#include "tests/support/exercise_launch.h"

namespace tesslo {
namespace {

using TessloExercise::Balloon;

constexpr int kTutorialBalloons[] = {3, 5};
constexpr const char* kAskPrefix = "balloon_ask_";
/// The rounds after the tutorial take well under this.
constexpr double kLongestPlaySeconds = 300;

Vec3 Seen(const Balloon& balloon) {
  return Camera::Main()->WorldToScreen(balloon.Owner().WorldPosition());
}

}  // namespace

std::vector<Balloon*> TappableBalloons(int number) {
  std::vector<Balloon*> found;
  for (Balloon* balloon : Scenes::FindAll<Balloon>()) {
    const Collider* collider = balloon->MyCollider();
    const Vec3 seen = Seen(*balloon);
    const bool inView = seen.x > 60 && seen.x < 1220 && seen.y > 60 && seen.y < 600;
    if (balloon->NumberIndex() + 1 == number && collider && collider->IsActive() && inView) {
      found.push_back(balloon);
    }
  }
  return found;
}

int AskedNumber() {
  const AudioSource* voice = SoundManager::FindAudioSource(1);
  const std::string name = voice && voice->clip ? voice->clip->name : "";
  return name.starts_with(kAskPrefix) ? std::stoi(name.substr(std::strlen(kAskPrefix))) : 0;
}

void TapBalloon(Driver& app, int number) {
  ASSERT_TRUE(app.StepUntil([&] { return !TappableBalloons(number).empty(); }, 30)) << number;
  const Vec3 seen = Seen(*TappableBalloons(number)[0]);
  app.Tap(Vec2(seen.x, 720 - seen.y));
}

void PlayBalloonPopWithItsTutorial(Driver& app) {
  // Each balloon of the tutorial is tapped once the voice has asked for it, as a question's is, so
  // that the prompts heard do not hang on how soon a balloon takes its tap.
  for (const int number : kTutorialBalloons) {
    ASSERT_TRUE(
        app.StepUntil([&] { return AskedNumber() == number && !SoundManager::IsPlaying(1); }, 30))
        << "the tutorial never asked for " << number;
    TapBalloon(app, number);
  }
  // Taps that pop nothing, under a box say, would otherwise hear the question again for good.
  const double end = Clock::RealTime() + kLongestPlaySeconds;
  while (!ExerciseOutroIsUp()) {
    ASSERT_LT(Clock::RealTime(), end)
        << "the balloon pop never reached its outro"
        << (MessageBoxPopup::IsShowing() ? ", under a message box" : "");
    // The question is heard out before the tap.
    ASSERT_TRUE(app.StepUntil(
        [] { return (AskedNumber() != 0 && !SoundManager::IsPlaying(1)) || ExerciseOutroIsUp(); }));
    if (ExerciseOutroIsUp() || TappableBalloons(AskedNumber()).empty()) {
      app.StepFrame();
      continue;
    }
    TapBalloon(app, AskedNumber());
    app.Step(0.3);
  }
}

}  // namespace tesslo
