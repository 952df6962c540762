// The engine's own figures: many small sprites on the move, and a still page of the gallery.

#include "bench/scenario.h"
#include "engine/anim/motion.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"

namespace tesslo {
namespace {

constexpr int kSprites = 2000;
constexpr int kColumns = 50;
constexpr int kRows = kSprites / kColumns;
constexpr float kSpacing = 24;
constexpr float kSpriteSize = 20;
constexpr float kSwing = 30;
constexpr double kPeakMemoryTargetMb = 190;
constexpr Color kColors[] = {{1, 0.38f, 0.38f},     {1, 0.6f, 0.24f},  {1, 0.82f, 0.25f},
                             {0.31f, 0.81f, 0.42f}, {0.25f, 0.68f, 1}, {0.63f, 0.48f, 1}};

/// "Dialogs" is the gallery's page of popups alone, on which nothing moves.
void OpenGallery(Bench& bench, const std::string& scene) {
  bench.arguments.scene = scene;
  bench.Open();
  bench.RunUntil([&] { return Scenes::IsLoaded(scene) && !Scenes::IsPending(); });
}

/// Every sprite sways and spins on its own, so that every frame is drawn anew.
void AddMovingSprites() {
  Object& screen = *Scenes::FindObject("Screen");
  Object& field = Object::Create("Field", &screen);
  const std::shared_ptr<Sprite> dot = Assets::Load<Sprite>("Theme/disc");
  const Vec2 corner{-(kColumns - 1) * kSpacing / 2, -(kRows - 1) * kSpacing / 2};
  for (int i = 0; i < kSprites; ++i) {
    Object& sprite = Object::Create("Sprite", &field);
    sprite.SetLocalPosition(Vec3(corner + Vec2(i % kColumns, i / kColumns) * kSpacing, 0));
    sprite.SetSize({kSpriteSize, kSpriteSize});
    sprite.Add<Image>([&](Image& image) {
      image.sprite = dot;
      image.color = kColors[i % std::size(kColors)];
    });
    sprite.Add<Motion>([&](Motion& motion) {
      motion.sway = {kSwing, kSwing / 2, 0};
      motion.period = 1.5f + static_cast<float>(i % 7) / 5;
      motion.phase = static_cast<float>(i % 11) / 11;
      motion.spin = {0, 0, 90};
    });
  }
}

const Scenario movingSprites("sprites", [](Bench& bench) {
  OpenGallery(bench, "Dialogs");
  AddMovingSprites();
  bench.RunFor(1);
  bench.ReportFrameTimes("2,000 moving sprites");
});

const Scenario stillGallery("gallery", [](Bench& bench) {
  OpenGallery(bench, "Dialogs");
  bench.RunFor(1);
  bench.ReportIdleLoad("A still gallery page");
  bench.ReportFrameTimes("A still gallery page");
  bench.ReportPeakMemory("A still gallery page", kPeakMemoryTargetMb);
});

}  // namespace
}  // namespace tesslo
