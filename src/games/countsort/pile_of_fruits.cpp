/*
 * Keeps the fruits of a pile in the order of taking and offers the front one on a tap. The pile
 * listens to the event hub only between a tap and the event that answers it, so events at other
 * times leave it alone.
 */
#include "games/countsort/pile_of_fruits.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tesslo::StemCountSort {

void PileOfFruits::OnCreate() {
  for (Fruit* fruit : Owner().AllBelow<Fruit>()) fruits.emplace_back(fruit);
  collider = Owner().Get<Collider>();
  animator = Owner().Get<Animator>();
  // The animator stays off until the first wrong fruit needs the shake.
  if (animator) animator->SetEnabled(false);
}

void PileOfFruits::OnStart() {
  std::ranges::sort(fruits, [](const Ref<Fruit>& a, const Ref<Fruit>& b) {
    return IsTakenBefore(Vec2(a->Owner().WorldPosition()), Vec2(b->Owner().WorldPosition()));
  });
  for (const Ref<Fruit>& fruit : fruits) fruit->SetUp(fruitType);
  if (!fruits.empty()) {
    centerPosition =
        (fruits.front()->Owner().WorldPosition() + fruits.back()->Owner().WorldPosition()) / 2.0f;
  }
  // The flag is static and outlives a scene, so a new market must clear what the last one left.
  isPutting = false;
}

void PileOfFruits::OnDisable() {
  // The hub outlives the scene: a pile that goes while its fruit is on the way must not be
  // called by the next event.
  StopListening();
}

void PileOfFruits::StopListening() {
  if (resultListener) CountSortStateMachine::OnStateChange.Remove(*resultListener);
  resultListener.reset();
}

int PileOfFruits::GetFruitCount() const {
  return static_cast<int>(std::ranges::count_if(
      fruits, [](const Ref<Fruit>& fruit) { return fruit && fruit->Owner().IsActive(); }));
}

void PileOfFruits::SetCollider(bool enabled) {
  if (collider) collider->SetEnabled(enabled);
}

void PileOfFruits::OnPointerDown(const PointerEvent&) {
  if (fruits.empty() || isPutting) return;
  isPutting = true;
  StopListening();
  // Listening starts before the fruit is offered, because the answer may be raised while Invoke is
  // still running and would otherwise be missed.
  resultListener = CountSortStateMachine::OnStateChange.Add(
      this, [this](CountState state) { OnPutResult(state); });
  OnClickFruit.Invoke(*fruits.front());
}

void PileOfFruits::OnPutResult(CountState state) {
  isPutting = false;
  StopListening();
  if (state == CountState::Failed) {
    if (animator) {
      animator->SetEnabled(true);
      animator->SetTrigger(failedTriggerName);
    }
    return;
  }
  // Any event but Failed counts as success. Erasing the front keeps the order, so the next fruit
  // to hand out moves up to the front.
  if (fruits.empty()) return;
  if (fruits.front()) fruits.front()->Owner().SetActive(false);
  fruits.erase(fruits.begin());
}

}  // namespace tesslo::StemCountSort
