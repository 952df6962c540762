/*
 * Taps the buttons of the gallery's figures tab and reads the outcome from the scene: which parts
 * are active, what hangs from the hand and which state the animator is in. Objects are looked up
 * by name at each check, because choosing another hairstyle builds the character afresh and a
 * reference kept across that would belong to the old one.
 */
#include "engine/anim/animator.h"
#include "engine/scene/scenes.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

/// The gallery's 3D figures, built by their loaders from the real content and played by taps.
class FiguresGallery : public AppTest {
 protected:
  FiguresGallery() {
    StartIn("ExerciseTest");
    app->Tap("FiguresTab");
    app->Step(0.5);
  }

  // The search also finds switched-off objects, so a false answer from Shows means that the part
  // is there but hidden. A mistyped name throws instead of passing as hidden.
  static Object& Named(std::string_view name) {
    Object* object = Scenes::FindObject(name, Search::All);
    if (!object) throw std::runtime_error("no object is named " + std::string(name));
    return *object;
  }
  static bool Shows(std::string_view name) { return Named(name).IsActiveInTree(); }
  static Animator& Lunka() { return Named("lunka_character").Require<Animator>(); }
};

TEST_F(FiguresGallery, LunkaChangesHairClothesAndPropsAndAnswersTouches) {
  EXPECT_TRUE(Shows("lunka_hair_ponytail_hr"));
  EXPECT_FALSE(Shows("lunka_hair_short_hr"));
  EXPECT_TRUE(Shows("dino_base_00_tl"));

  app->Tap("Raincoat");
  EXPECT_TRUE(Shows("lunka_raincoat_00_up"));
  EXPECT_TRUE(Shows("lunka_raincoat_00_ft"));
  EXPECT_FALSE(Shows("lunka_base_00_up"));
  app->Tap("Own fur");
  EXPECT_TRUE(Shows("lunka_base_00_up"));
  EXPECT_FALSE(Shows("lunka_raincoat_00_up"));

  // The flag must take the balloon's place: a single child is left in the hand, and it is the
  // flag.
  app->Tap("Balloon");
  app->Tap("Flag");
  const Object& hand = Named("hand_r_00");
  ASSERT_EQ(hand.ChildCount(), 1);
  EXPECT_EQ(hand.Child(0).name, "Flag@hand_r");
  app->Tap("Let go");
  app->Step(0.1);
  EXPECT_EQ(Named("hand_r_00").ChildCount(), 0);

  app->Tap("Touch");
  // The touch state is seen after 0.3 seconds, and 1.5 seconds later the figure is back in idle
  // with no further tap.
  app->Step(0.3);
  EXPECT_EQ(Lunka().CurrentState().name, "touch");
  app->Step(1.5);
  EXPECT_EQ(Lunka().CurrentState().name, "idle");
  app->Tap("Talk");
  EXPECT_EQ(Lunka().LayerWeight(Lunka().LayerIndex("mouth")), 1);

  app->Tap("Short");
  app->Step(0.1);
  EXPECT_TRUE(Shows("lunka_hair_short_hr"));
  EXPECT_FALSE(Shows("lunka_hair_ponytail_hr"));
  EXPECT_EQ(Lunka().LayerWeight(Lunka().LayerIndex("mouth")), 0) << "built afresh, she is quiet";
  EXPECT_NE(Named("lunka_character").FindChild("Shadow"), nullptr);

  app->Tap("Dino cheers");
  app->Step(0.3);
  EXPECT_EQ(Named("dino_character").Require<Animator>().CurrentState().name, "cheer");
  app->WaitText("The dinosaur cheers");
}

}  // namespace
}  // namespace tesslo
