/*
 * Fills the drawers with fruit piles, tells callers where a kind of fruit lies, and limits taps to
 * one stall at a time. StallGroup::SetUp comes before Show, since it trims the stalls so that a
 * stall and its wish share an index. Show then opens the colliders of one stall and starts its
 * hint task, which asks the group back for a pile to point at. Each state change sets the hint's
 * quiet time back to zero.
 */
#include "games/countsort/stall.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "shell/util/common_extension.h"

namespace tesslo::StemCountSort {
namespace {

/// Quiet seconds before the hint shows.
constexpr float kAffordanceWait = 5;

}  // namespace

// Drawer.

void Drawer::OnCreate() {
  // The places are sorted by name, so the piles are listed in name order whatever the scene tree
  // looks like. The search result can hold the drawer itself, which is no place for a pile.
  std::vector<Object*> places = Owner().Subtree(Search::All);
  std::erase(places, &Owner());
  std::ranges::sort(places, {}, [](const Object* place) { return place->name; });
  Shuffle(pileOfFruits);
  // The shorter list sets the limit: with 4 templates and 3 places, the template shuffled to the
  // end is left out. An empty template leaves its place bare and adds no entry to `piles`.
  for (size_t i = 0; i < places.size() && i < pileOfFruits.size(); ++i) {
    if (!pileOfFruits[i]) continue;
    Object& pile = pileOfFruits[i]->Instantiate(places[i]);
    drawerPositions.emplace_back(places[i]);
    if (auto* made = pile.Get<PileOfFruits>()) piles.emplace_back(made);
  }
}

std::vector<std::string> Drawer::GetFruitsOrderForDataCollection() const {
  std::vector<std::string> names;
  for (const Ref<PileOfFruits>& pile : piles) {
    if (pile) names.push_back(FruitName(pile->Type()));
  }
  return names;
}

void Drawer::SetCollider(bool enabled) {
  for (const Ref<PileOfFruits>& pile : piles) {
    if (pile) pile->SetCollider(enabled);
  }
}

// The first match in place order wins, so a second pile of the same kind in this drawer counts
// neither for the position nor for the fruit count.
PileOfFruits* Drawer::FirstPileOf(FruitType type) const {
  for (const Ref<PileOfFruits>& pile : piles) {
    if (pile && pile->Type() == type) return pile.Get();
  }
  return nullptr;
}

std::optional<Vec3> Drawer::GetCenterPosition(FruitType type) const {
  const PileOfFruits* pile = FirstPileOf(type);
  if (!pile) return std::nullopt;
  return pile->CenterPosition();
}

int Drawer::GetFruitCount(FruitType type) const {
  const PileOfFruits* pile = FirstPileOf(type);
  return pile ? pile->GetFruitCount() : 0;
}

// Stall.

void Stall::OnCreate() {
  for (Drawer* drawer : Owner().AllBelow<Drawer>(Search::All)) drawers.emplace_back(drawer);
}

void Stall::OnEnable() {
  CountSortStateMachine::OnStateChange.Add(this, [this](CountState) { affordanceElapsedTime = 0; });
}

void Stall::OnDisable() { CountSortStateMachine::OnStateChange.Remove(this); }

Vec3 Stall::CartStartPosition() const {
  return cartStartPosition ? cartStartPosition->WorldPosition() : Owner().WorldPosition();
}

Vec3 Stall::CartCenterPosition() const {
  return cartCenterPosition ? cartCenterPosition->WorldPosition() : Owner().WorldPosition();
}

void Stall::SetCollider(bool enabled) {
  for (const Ref<Drawer>& drawer : drawers) drawer->SetCollider(enabled);
  // This does not stop the hint task at once; the task reads the flag after its wait and ends
  // there. Enabling the colliders leaves the flag alone, so only StartAffordance raises it.
  if (!enabled) isAffordanceShowing = false;
}

std::optional<Vec3> Stall::GetCenterPosition(FruitType type) const {
  std::vector<const Drawer*> holding;
  for (const Ref<Drawer>& drawer : drawers) {
    if (drawer->GetFruitCount(type) > 0) holding.push_back(drawer.Get());
  }
  // Returning here keeps Random::Pick from drawing out of an empty list.
  if (holding.empty()) return std::nullopt;
  return Random::Pick(holding)->GetCenterPosition(type);
}

std::vector<std::string> Stall::GetFruitsOrderForDataCollection() const {
  const std::vector<std::string> first =
      drawers.empty() ? std::vector<std::string>{} : drawers[0]->GetFruitsOrderForDataCollection();
  const std::vector<std::string> second = drawers.size() < 2
                                              ? std::vector<std::string>{}
                                              : drawers[1]->GetFruitsOrderForDataCollection();
  return StallFruitsOrder(first, second);
}

void Stall::StartAffordance(Object& affordanceObj, StallGroup& stallGroup) {
  isAffordanceShowing = true;
  // An older task has to end first, or two loops would both advance the same timer and the hint
  // would come early.
  affordance.Stop();
  affordance = StartTask(Affordance(Ref<Object>(&affordanceObj), Ref<StallGroup>(&stallGroup)));
}

// The arguments are Refs because the marker or the group can be destroyed while the task sleeps;
// both are tested again after each wait.
Task Stall::Affordance(Ref<Object> affordanceObj, Ref<StallGroup> stallGroup) {
  affordanceElapsedTime = 0;
  for (;;) {
    // A state change can zero the timer in the middle of this loop: a change after 4 seconds means
    // 5 more seconds of quiet.
    while (affordanceElapsedTime < kAffordanceWait) {
      co_await NextFrame();
      affordanceElapsedTime += Clock::Delta();
    }
    if (!isAffordanceShowing || !affordanceObj || !stallGroup) co_return;
    // Zeroed before the `continue` below, so a missing pile leads to another full wait rather than
    // a loop that never yields a frame.
    affordanceElapsedTime = 0;
    Animator* marker = affordanceObj->Get<Animator>();
    const std::optional<Vec3> pile = stallGroup->GetCurrentStallCenterPosition();
    if (!pile) continue;
    affordanceObj->SetWorldPosition(*pile);
    if (const Camera* camera = Camera::Main()) {
      // Facing the camera, and then turned about its own up to show its face.
      const Vec3 toCamera = camera->Owner().WorldPosition() - affordanceObj->WorldPosition();
      affordanceObj->SetWorldRotation(LookRotation(toCamera, Vec3(0, 1, 0)) *
                                      FromEuler(Vec3(0, 180, 0)));
    }
    if (marker) marker->SetTrigger("Show");
    const int clips = marker ? marker->CurrentClipCount(0) : 0;
    co_await Seconds(static_cast<float>(clips));
  }
}

// StallGroup.

void StallGroup::OnCreate() {
  for (Stall* stall : Owner().AllBelow<Stall>(Search::All)) stalls.emplace_back(stall);
}

void StallGroup::SetUp(const std::vector<FruitToPut>& wishes) {
  // Stalls go from the front: with 3 stalls and 2 wishes, the old stall 1 becomes index 0 and
  // serves the first wish.
  while (stalls.size() > wishes.size()) {
    // A stall that no cart visits takes no taps either.
    stalls.front()->SetCollider(false);
    stalls.erase(stalls.begin());
  }
  fruitsToPut = wishes;
}

Stall& StallGroup::operator[](int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range(fmt::format("index : {}, stalls count : {}", index, Count()));
  }
  return *stalls[index];
}

void StallGroup::Stop() {
  for (const Ref<Stall>& stall : stalls) stall->SetCollider(false);
}

void StallGroup::TurnOnCollider(int idx) {
  // An index outside the list turns every stall off.
  for (int i = 0; i < Count(); ++i) stalls[i]->SetCollider(i == idx);
}

void StallGroup::Show(int idx) {
  // Set before the hint starts, because the hint finds its pile through this index.
  currentIdx = idx;
  TurnOnCollider(idx);
  if (affordanceObj) (*this)[idx].StartAffordance(*affordanceObj, *this);
}

std::optional<Vec3> StallGroup::GetFirstStallCenterPosition(FruitType type) const {
  if (stalls.empty()) return std::nullopt;
  return stalls.front()->GetCenterPosition(type);
}

std::optional<Vec3> StallGroup::GetCurrentStallCenterPosition() const {
  // The index is checked against both lists, since SetUp never adds stalls when there are more
  // wishes than stalls.
  if (currentIdx < 0 || currentIdx >= Count() || currentIdx >= std::ssize(fruitsToPut)) {
    return std::nullopt;
  }
  return stalls[currentIdx]->GetCenterPosition(fruitsToPut[currentIdx].type);
}

}  // namespace tesslo::StemCountSort
