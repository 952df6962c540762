/// A pile of one kind of fruit on a stall's drawer. A tap hands its top fruit to whoever listens;
/// the next event of the game says what became of it: a wrong fruit shakes the pile, a right one
/// leaves it. Only one fruit is on its way at a time, across every pile of the market.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_listeners.h"
#include "games/countsort/count_sort_rules.h"
#include "games/countsort/count_sort_state_machine.h"

namespace tesslo::StemCountSort {

class Fruit : public Component {
 public:
  void SetUp(FruitType type) { fruitType = type; }
  FruitType Type() const { return fruitType; }

  FruitType fruitType = FruitType::NONE;

  TESSLO_DESCRIBE(Fruit, (Component), fruitType)
};

class PileOfFruits : public Component, public PressListener {
 public:
  /// Heard by the cart group while it is enabled.
  static inline Event<Fruit&> OnClickFruit;
  /// A tapped fruit is on its way; cleared by the next event of the game.
  static inline bool isPutting = false;

  int GetFruitCount() const;
  void SetCollider(bool enabled);
  bool TakesTaps() const { return collider && collider->IsEnabled() && !fruits.empty(); }
  Vec3 CenterPosition() const { return centerPosition; }
  FruitType Type() const { return fruitType; }
  /// The fruits still to hand out, the next first.
  const std::vector<Ref<Fruit>>& Fruits() const { return fruits; }

  FruitType fruitType = FruitType::APPLE;
  std::string failedTriggerName = "OnFailed";

  TESSLO_DESCRIBE(PileOfFruits, (Component), fruitType, failedTriggerName)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPutResult(CountState state);
  void StopListening();

  std::vector<Ref<Fruit>> fruits;
  Ref<Collider> collider;
  Ref<Animator> animator;
  Vec3 centerPosition{0};
  std::optional<ListenerId> resultListener;
};

}  // namespace tesslo::StemCountSort
