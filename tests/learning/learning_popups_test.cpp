/*
 * Runs three popups of the learning screens through opening and closing: a quiz result, a row of
 * stars and a stamp that flies to a target. The fixture holds all three in one scene, inactive
 * until a test calls Show. Each test registers a close action and steps the clock to see when the
 * action runs against the animation.
 */
#include "learning/learning_popups.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

class LearningPopups : public EngineTest {
 protected:
  LearningPopups() {
    ShowScene(R"(
- name: Ui
  Canvas: {}
  children:
    - name: Result
      active: false
      LearningQuizResultPopup: {popupRoot: Result/Panel, titleImage: Result/Panel/Title}
      children:
        - {name: Panel, children: [{name: Title, Image: {}}]}
    - name: Stars
      active: false
      LearningStarPopup:
        popupRoot: Stars/Panel
        starImages: [Stars/Panel/*]
        learningStarEffect: Stars/Effect
      children:
        - name: Panel
          children:
            - name: Star${number}
              repeat: {count: 5, step: [100, 0]}
              Image: {}
        - {name: Effect, active: false, LearningStarEffect: {}}
    - name: Stamp
      active: false
      LearningStampPopup: {popupRoot: Stamp/Panel, stampImage: Stamp/Panel/Picture}
      children:
        - {name: Panel, children: [{name: Picture, Image: {}}]}
    - {name: Target, position: [300, -200], Image: {}}
)");
  }

  // A star counts as lit while its object is active; the scene numbers them Star1 to Star5.
  bool Lit(int star) const { return Named("Star" + std::to_string(star)).IsActive(); }
  // The inactive effect in the scene is not counted, which is why the count is 0 before the stars
  // leave.
  size_t Effects() const { return Named("Ui").AllBelow<LearningStarEffect>().size(); }
};

TEST_F(LearningPopups, ReplayActsAtThePressAndTheCloseActionRunsOnceTheRootHasShrunk) {
  auto& popup = Named("Result").Require<LearningQuizResultPopup>();
  int replays = 0;
  int closes = 0;
  popup.OnReplay([&] { ++replays; });
  popup.OnCloseAction([&] { ++closes; });
  popup.Show();
  EXPECT_TRUE(popup.Owner().IsActive());
  EXPECT_EQ(Named("Panel").LocalScale(), Vec3(0));
  Step(0.3);
  EXPECT_EQ(popup.popupRoot->LocalScale(), Vec3(1));

  popup.OnClickReplayButton();
  EXPECT_EQ(replays, 1);
  EXPECT_EQ(closes, 0);
  // The close action waits for the shrinking, while the replay above ran inside the click.
  Step(0.35);
  EXPECT_FALSE(popup.Owner().IsActive());
  EXPECT_EQ(closes, 1);
  // The close action was used up.
  popup.Show();
  popup.OnClickCloseButton();
  Step(0.35);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(replays, 1);
}

TEST_F(LearningPopups, ThreeOfFiveStarsLightInTurnAndLeaveLastFirst) {
  auto& popup = Named("Stars").Require<LearningStarPopup>();
  bool closed = false;
  popup.OnCloseAction([&] { closed = true; });
  popup.Show(3);
  // Steps to a moment on the clock, not by a length, so rounding to whole frames does not add up
  // from one check to the next. The extra half frame keeps a step from ending just short of its
  // moment.
  const auto at = [&](double seconds) { Step(seconds - Clock::Now() + kFrameTime / 2); };
  const double start = Clock::Now();
  const auto after = [&](double seconds) { at(start + seconds); };
  after(0.45);
  EXPECT_FALSE(Lit(1));
  after(0.55);
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(2));
  after(0.85);
  EXPECT_TRUE(Lit(2));
  after(1.15);
  EXPECT_TRUE(Lit(3));
  EXPECT_FALSE(Lit(4));
  EXPECT_EQ(Effects(), 0u);
  // Each star's effect takes its picture over, the third star's first.
  after(1.45);
  EXPECT_EQ(Effects(), 1u);
  EXPECT_FALSE(Lit(3));
  EXPECT_TRUE(Lit(1));
  after(2.05);
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(closed);
  // The first star's effect waits 0.1 s, swells for 0.1 s and shrinks for 0.2 s.
  after(2.35);
  EXPECT_FALSE(closed);
  after(2.5);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(popup.Owner().IsActive());
  EXPECT_EQ(Effects(), 0u);
}

TEST_F(LearningPopups, WithNoStarToLightTheStarPopupClosesAfterItsFirstWait) {
  auto& popup = Named("Stars").Require<LearningStarPopup>();
  bool closed = false;
  popup.OnCloseAction([&] { closed = true; });
  popup.Show(0);
  Step(0.6);
  EXPECT_TRUE(closed);
  // More stars than there are lights them all, and still closes.
  closed = false;
  // Registered again because the first close used the action up.
  popup.OnCloseAction([&] { closed = true; });
  popup.Show(9);
  Step(1.8);
  // Nine is more than the five images; the fifth is lit by 1.8 s and nothing is looked up beyond
  // it.
  EXPECT_TRUE(Lit(5));
  Step(3);
  EXPECT_TRUE(closed);
}

TEST_F(LearningPopups, TheStampFliesOnceOntoItsTargetWhichThenShowsIt) {
  auto& popup = Named("Stamp").Require<LearningStampPopup>();
  // An empty sprite will do, as just the pointer is compared.
  const auto sprite = std::make_shared<Sprite>();
  Image& target = Named("Target").Require<Image>();
  int closes = 0;
  popup.OnCloseAction([&] { ++closes; });
  popup.Show(sprite, target);
  Step(0.3);
  popup.Hide();
  // The second call must not start another flight or run the close action twice.
  popup.Hide();
  // The root is gone at once, while the stamp is still on its way.
  EXPECT_EQ(popup.popupRoot->LocalScale(), Vec3(0));
  Step(0.5);
  // Half a second into the flight the target still lacks the picture; it has it by 0.9 s.
  EXPECT_NE(target.sprite, sprite);
  Step(0.4);
  EXPECT_EQ(target.sprite, sprite);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(popup.Owner().IsActive());
  // The holder of the flying stamp is removed, not merely hidden.
  EXPECT_EQ(Scenes::FindObject("StampHolder", Search::All), nullptr);
}

}  // namespace
}  // namespace tesslo
