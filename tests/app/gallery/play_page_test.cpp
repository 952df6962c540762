/*
 * Plays the page with the pointer at fixed window positions and reads the outcome from the text it
 * shows, or from the recorded sound for the result row. The positions hold only for the layout
 * described below, so moving anything on the page means changing them too.
 */
#include "engine/audio/audio.h"
#include "tests/support/app_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

// Window pixels of the page, which the gallery shows at 0.84 beside its tabs.
constexpr Vec2 kApple{810, 270};
constexpr Vec2 kBasket{1022, 262};
constexpr Vec2 kStar{605, 526};
constexpr Vec2 kBox{756, 526};
constexpr Vec2 kSwipeStart{300, 528};
constexpr Vec2 kShowRow{958, 593};

class PlayPage : public AppTest {
 protected:
  void SetUp() override {
    StartIn("ExerciseTest");
    app->Tap("PlayTab");
    app->Step(0.5);
  }
};

TEST_F(PlayPage, TheAppleIsCarriedIntoTheBasketAndAMissSendsItBack) {
  // The drag is done in separate steps here, so that the text can be read while the apple is still
  // held.
  app->Press(kApple);
  app->MoveTo(kBasket, 0.4);
  EXPECT_TRUE(app->Shows("Lifted! Now let go over the basket"));
  app->Release();
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("In the basket!"));

  app->Drag(kBasket + Vec2(0, -10), Vec2(900, 320));
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Dropped on nothing: back it goes"));
  app->Drag(kApple, kApple + Vec2(60, 0));
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Dropped on nothing: back it goes")) << "it was back at its start";
}

TEST_F(PlayPage, TheStarLandsInTheBoxOrGoesBackAndSwipesSayTheirWay) {
  app->Drag(kStar, kStar + Vec2(40, -80));
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Not in the box"));
  // This drag starts from the star's first place again, so it lands in the box only if the miss
  // before sent the star back.
  app->Drag(kStar, kBox);
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("In the box!"));

  app->Drag(kSwipeStart, kSwipeStart + Vec2(140, 0), 0.3);
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Swiped right"));
  app->Drag(kSwipeStart + Vec2(140, 0), kSwipeStart, 0.3);
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Swiped left"));
  // This one moves to the right, so if it were taken for a swipe the text would change from
  // "Swiped left".
  app->Drag(kApple + Vec2(0, 200), kApple + Vec2(200, 200), 0.3);
  app->Step(0.1);
  EXPECT_TRUE(app->Shows("Swiped left")) << "a swipe that starts elsewhere";
}

TEST_F(PlayPage, TheResultRowsIconsArriveWithTheirSound) {
  Audio::StartRecording();
  app->Tap(kShowRow);
  app->Step(0.3);
  // Taking the peak starts a new measure, so the next one covers only 0.3 to 0.7 seconds after the
  // tap, and the last one 0.7 to 1.2.
  TakePeak();  // the button's click
  app->Step(0.4);
  EXPECT_LT(TakePeak(), 0.01f) << "the bars rise in silence";
  app->Step(0.5);
  EXPECT_GT(TakePeak(), 0.05f);
}

}  // namespace
}  // namespace tesslo
