/// The stalls of the market, one for each cart, each with two drawers of fruit piles. Only the
/// stall of the current cart takes taps, and after a quiet while it points at a pile of the kind
/// that the cart wants.
#pragma once

#include "engine/scene/template.h"
#include "games/countsort/pile_of_fruits.h"

namespace tesslo::StemCountSort {

class StallGroup;

class Drawer : public Component {
 public:
  std::vector<std::string> GetFruitsOrderForDataCollection() const;
  void SetCollider(bool enabled);
  /// Where its first pile of that kind has its middle; none without one.
  std::optional<Vec3> GetCenterPosition(FruitType type) const;
  int GetFruitCount(FruitType type) const;

  /// One template for each place; the drawer puts them in its places in a shuffled order.
  std::vector<std::shared_ptr<Template>> pileOfFruits;

  TESSLO_DESCRIBE(Drawer, (Component), pileOfFruits)

 private:
  void OnCreate() override;
  PileOfFruits* FirstPileOf(FruitType type) const;

  std::vector<Ref<PileOfFruits>> piles;
  std::vector<Ref<Object>> drawerPositions;
};

class Stall : public Component {
 public:
  Vec3 CartStartPosition() const;
  Vec3 CartCenterPosition() const;
  void SetCollider(bool enabled);
  /// The middle of a pile of that kind in a drawer, drawn at random among those that still hold
  /// one; none when neither does.
  std::optional<Vec3> GetCenterPosition(FruitType type) const;
  void StartAffordance(Object& affordanceObj, StallGroup& stallGroup);
  std::vector<std::string> GetFruitsOrderForDataCollection() const;
  bool IsAffordanceShowing() const { return isAffordanceShowing; }
  const std::vector<Ref<Drawer>>& Drawers() const { return drawers; }

  Ref<Object> cartStartPosition;
  Ref<Object> cartCenterPosition;

  TESSLO_DESCRIBE(Stall, (Component), cartStartPosition, cartCenterPosition)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  Task Affordance(Ref<Object> affordanceObj, Ref<StallGroup> stallGroup);

  std::vector<Ref<Drawer>> drawers;
  bool isAffordanceShowing = false;
  float affordanceElapsedTime = 0;
  TaskHandle affordance;
};

class StallGroup : public Component {
 public:
  void SetUp(const std::vector<FruitToPut>& fruitsToPut);
  /// Throws std::out_of_range for an index outside the list.
  Stall& operator[](int index) const;
  int Count() const { return static_cast<int>(stalls.size()); }
  void Stop();
  /// Only the piles of that stall take taps, and its hint begins.
  void Show(int idx);
  std::optional<Vec3> GetFirstStallCenterPosition(FruitType type) const;
  std::optional<Vec3> GetCurrentStallCenterPosition() const;
  int CurrentIndex() const { return currentIdx; }

  /// The hint's marker, with an animator that has the trigger "Show".
  Ref<Object> affordanceObj;

  TESSLO_DESCRIBE(StallGroup, (Component), affordanceObj)

 private:
  void OnCreate() override;
  void TurnOnCollider(int idx);

  std::vector<Ref<Stall>> stalls;
  std::vector<FruitToPut> fruitsToPut;
  int currentIdx = 0;
};

}  // namespace tesslo::StemCountSort
