#include "games/countsort/pile_of_fruits.h"
#include "tests/engine/input/pointer_test.h"

namespace tesslo::StemCountSort {
namespace {

/// Two piles seen by a camera at 100 pixels a unit: three apples on the left, two lemons on the
/// right.
class FruitPiles : public PointerTest {
 protected:
  FruitPiles() {
    ShowScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 3.6}, ColliderRaycaster: {}}
- name: Piles
  children:
    - name: Apples
      position: [-2, 0, 0]
      PileOfFruits: {fruitType: APPLE}
      BoxCollider: {size: [2, 2, 1]}
      Animator: {controller: {parameters: {OnFailed: Trigger}, layers: [{name: pile, states: [{name: still}]}]}}
      children:
        - {name: LowLeft, position: [-0.4, -0.3, 0], Fruit: {}}
        - {name: Top, position: [0.2, 0.5, 0], Fruit: {}}
        - {name: LowRight, position: [0.4, -0.3, 0], Fruit: {}}
    - name: Lemons
      position: [2, 0, 0]
      PileOfFruits: {fruitType: LEMON}
      BoxCollider: {size: [2, 2, 1]}
      children:
        - {name: Lemon1, Fruit: {}}
        - {name: Lemon2, position: [0.5, 0, 0], Fruit: {}}
)");
    PileOfFruits::OnClickFruit.Add(&listener,
                                   [this](Fruit& fruit) { handed.push_back(fruit.Owner().name); });
  }
  ~FruitPiles() override { PileOfFruits::OnClickFruit.Remove(&listener); }

  void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  PileOfFruits& apples() { return The<PileOfFruits>("Apples"); }

  Referable listener;
  std::vector<std::string> handed;
};

TEST_F(FruitPiles, OneFruitIsOnItsWayAtATimeAndTheNextEventSaysWhatBecameOfIt) {
  EXPECT_EQ(apples().Fruits().front()->Owner().name, "Top");
  EXPECT_EQ(apples().Fruits().front()->Type(), FruitType::APPLE);
  Tap({-200, 0});
  Tap({200, 0});  // another pile, while the apple is on its way
  EXPECT_THAT(handed, testing::ElementsAre("Top"));
  EXPECT_TRUE(PileOfFruits::isPutting);

  // A wrong fruit stays and shakes its pile; a tap is taken again at once.
  CountSortStateMachine::ChangeState(CountState::Failed);
  EXPECT_FALSE(PileOfFruits::isPutting);
  EXPECT_EQ(apples().GetFruitCount(), 3);
  EXPECT_TRUE(The<Animator>("Apples").IsEnabled());
  EXPECT_TRUE(The<Animator>("Apples").GetBool("OnFailed"));

  // A right one leaves the pile; the pile hears only the one event after its tap.
  Tap({200, 0});
  CountSortStateMachine::ChangeState(CountState::NextFruit);
  CountSortStateMachine::ChangeState(CountState::NextCart);
  EXPECT_EQ(The<PileOfFruits>("Lemons").GetFruitCount(), 1);
  EXPECT_EQ(apples().GetFruitCount(), 3);
  EXPECT_THAT(handed, testing::ElementsAre("Top", "Lemon1"));
}

TEST_F(FruitPiles, APileThatGoesMidThrowHearsNoLaterEvent) {
  Tap({-200, 0});
  Named("Piles").SetActive(false);
  CountSortStateMachine::ChangeState(CountState::NextFruit);
  EXPECT_EQ(apples().Fruits().size(), 3u) << "it stopped listening when it went";
  Named("Piles").Destroy();
  StepFrames();
  CountSortStateMachine::ChangeState(CountState::NextFruit);
  EXPECT_FALSE(CountSortStateMachine::OnStateChange.HasListeners());
}

TEST_F(FruitPiles, AnEmptyPileOrOneThatTakesNoTapsHandsOutNothing) {
  The<PileOfFruits>("Lemons").SetCollider(false);
  Tap({200, 0});
  EXPECT_TRUE(handed.empty());
  for (int fruit = 0; fruit < 3; ++fruit) {
    Tap({-200, 0});
    CountSortStateMachine::ChangeState(CountState::NextFruit);
  }
  EXPECT_EQ(apples().GetFruitCount(), 0);
  Tap({-200, 0});
  EXPECT_EQ(handed.size(), 3u);
  EXPECT_FALSE(PileOfFruits::isPutting);
}

}  // namespace
}  // namespace tesslo::StemCountSort
