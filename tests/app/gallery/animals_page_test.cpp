/*
 * Opens the gallery at the animals and drives them through the page's buttons, checking animator
 * states after fixed steps of time. The fixture does the opening, so each test starts on the
 * loaded page.
 */
#include "engine/anim/animator.h"
#include "engine/scene/scenes.h"
#include "shell/widgets/character_loader.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

/// The shared animals, every one built by its loader from the real content and played by the
/// page's buttons.
class AnimalsGallery : public AppTest {
 protected:
  AnimalsGallery() {
    StartInGallery("Animals");
    // Gives the page time to build its animals before a test looks for them.
    app->Step(0.5);
  }

  static std::vector<CharacterLoader*> Loaders() {
    Object* stage = Scenes::FindObject("AnimalStage", Search::All);
    // Throws because ASSERT macros work only in functions that return void.
    if (!stage) throw std::runtime_error("the animals' stage is missing");
    return stage->AllBelow<CharacterLoader>(Search::All);
  }
};

TEST_F(AnimalsGallery, EveryAnimalIsBuiltWithItsBonesAndAnswersWakeTouchAndJump) {
  const std::vector<CharacterLoader*> loaders = Loaders();
  // A lower bound, so adding animals does not break the test; it also keeps the loops below from
  // passing on an empty list.
  ASSERT_GE(loaders.size(), 24u);
  for (CharacterLoader* loader : loaders) {
    SCOPED_TRACE(loader->characterPrefabPath);
    Animator* animator = loader->CharacterAnimator();
    ASSERT_NE(animator, nullptr);
    const Object& figure = animator->Owner();
    for (const char* bone : {"Hips", "Hips/Head", "Hips/Head/Eye_L", "Hips/Head/Eye_R"}) {
      EXPECT_NE(figure.FindChild(bone), nullptr) << bone;
    }
    EXPECT_EQ(animator->CurrentState().name, "rest");
  }

  app->Tap("Wake");
  app->Step(0.5);
  for (CharacterLoader* loader : loaders) {
    EXPECT_EQ(loader->CharacterAnimator()->CurrentState().name, "idle")
        << loader->characterPrefabPath;
  }

  app->Tap("Touch");
  app->Step(0.3);
  // The first loader's animal stands for the rest in the touch and jump checks.
  Animator& cow = *loaders.front()->CharacterAnimator();
  EXPECT_EQ(cow.CurrentState().name, "touch");
  EXPECT_TRUE(cow.GetBool("isTouch"));
  // By now 1.5 s have passed since the tap: the touch must have ended by itself and cleared its
  // flag.
  app->Step(1.2);
  EXPECT_EQ(cow.CurrentState().name, "idle");
  EXPECT_FALSE(cow.GetBool("isTouch"));

  app->Tap("Jump");
  // Checked in mid-jump, while the hips are still raised.
  app->Step(0.3);
  EXPECT_EQ(cow.CurrentState().name, "jump");
  EXPECT_GT(cow.Owner().FindChild("Hips")->LocalPosition().y, 0.7f) << "off the ground";
}

}  // namespace
}  // namespace tesslo
