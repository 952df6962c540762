/*
 * Fills carts with fruit one after another and drives them past the stalls. CartGroup hands each
 * fruit click to the current cart, which either fails it at once or throws it in and then reports
 * NextFruit or NextCart through the state machine. The group hears that state, sends a record and,
 * on NextCart, moves the row on: the full cart leaves, the camera follows, the next cart arrives
 * and another waits behind it. After the last cart the state becomes POS. SetUp must come first,
 * since it gives the carts their group and their fruit.
 */
#include "games/countsort/cart.h"

#include <fmt/format.h>

#include <limits>

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "games/countsort/stall.h"
#include "learning/datacollection/record_answer.h"
#include "shell/util/engine_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::StemCountSort {
namespace {

constexpr int kEffectSource = 1;
constexpr float kThrowHeight = 15;
constexpr int kThrowHops = 1;
/// A full cart drives on once half of its sparkle has shown.
constexpr float kFullEffectShare = 0.5f;
/// Between the last stall and the queue of full carts, each drive covers half.
constexpr float kDriveShare = 0.5f;

}  // namespace

void DataCollectionData::SendDataCollection() const { RecordAnswer(*this); }

// Cart.

void Cart::OnCreate() { Wake(); }

void Cart::Wake() {
  // Both OnCreate and SetUp call this, so whichever comes first finds the components and the other
  // returns here.
  if (std::exchange(initialized, true)) return;
  fruitSpriteSetter = Owner().FindBelow<FruitSpriteSetter>(Search::All);
  textMesh = Owner().FindBelow<Text>(Search::All);
  animator = Owner().FindBelow<Animator>(Search::All);
  putAllFruitParticle = Owner().FindBelow<ParticleSystem>(Search::All);
  collider = Owner().Get<Collider>();
}

void Cart::SetUp(CartGroup& group, const FruitToPut& fruit, BubbleCounter* counter,
                 const std::vector<std::string>& keywordAudios, std::string correctSfx,
                 std::string wrongSfx, std::string fullSfx) {
  Wake();
  cartGroup = &group;
  fruitToPut = fruit;
  fruitNumberToPut = fruit.number;
  currentPutFruitNumber = 0;
  if (fruitSpriteSetter) fruitSpriteSetter->Set(fruit.type);
  if (textMesh) {
    textMesh->text = std::to_string(fruit.number);
    textMesh->color = fruit.color;
  }
  bubbleCounter = counter;
  if (bubbleCounter) bubbleCounter->SetUp(keywordAudios);
  correctAnswerSfx = std::move(correctSfx);
  wrongAnswerSfx = std::move(wrongSfx);
  putAllFruitsSfx = std::move(fullSfx);
  // Every slot starts hidden; PutFruitCoroutine shows them one by one as fruit lands.
  for (const Ref<SpriteRenderer>& slot : loadSlots) {
    if (slot) slot->Owner().SetActive(false);
  }
}

void Cart::SetCollider(bool enabled) {
  if (collider) collider->SetEnabled(enabled);
}

void Cart::OnPointerDown(const PointerEvent&) {
  if (!cartGroup || !cartGroup->IsCurrentCart(*this)) return;
  StartTask(PeekIntoCart());
}

Task Cart::PeekIntoCart() {
  // With the collider off, a second tap cannot start another peek while this one runs.
  SetCollider(false);
  TaskHandle showing;
  if (bubbleCounter) {
    showing = bubbleCounter->StartTask(bubbleCounter->Show(fruitToPut.type, currentPutFruitNumber,
                                                           fruitNumberToPut, throwingTime, false));
  }
  co_await Seconds(throwingTime);
  // The bubble runs as its own task and is cut off after throwingTime, whether or not it has
  // finished.
  showing.Stop();
  SetCollider(true);
}

void Cart::PutFruit(Fruit& fruit) {
  // Stored before the branch, because the record sent on a state change reads it, for wrong fruit
  // as well.
  selectedFruitType = fruit.Type();
  if (selectedFruitType == fruitToPut.type) {
    StartTask(PutFruitCoroutine(Ref<Fruit>(&fruit)));
    return;
  }
  CountSortStateMachine::ChangeState(CountState::Failed);
  PlayOneShotSound(wrongAnswerSfx, kEffectSource);
}

Task Cart::PutFruitCoroutine(Ref<Fruit> fruit) {
  SetCollider(false);
  // Counted before the throw, so the slot below is the count less one: the first fruit makes it 1
  // and fills slot 0.
  ++currentPutFruitNumber;
  PlayOneShotSound(correctAnswerSfx, kEffectSource);
  const Vec3 landing = throwingDestinationTransform ? throwingDestinationTransform->WorldPosition()
                                                    : Owner().WorldPosition();
  if (fruit) Tweens::Jump(fruit->Owner(), landing, kThrowHeight, kThrowHops, throwingTime);
  co_await Seconds(throwingTime);

  // The tween and the wait are timed apart, so the fruit is set on the exact spot. It is tested
  // again because it may be gone after the wait.
  if (fruit) fruit->Owner().SetWorldPosition(landing);
  const size_t slot = static_cast<size_t>(currentPutFruitNumber - 1);
  // Fruit beyond the last slot still counts; it just has no picture in the cart.
  if (slot < loadSlots.size() && loadSlots[slot]) {
    const auto* picture = fruit ? fruit->Owner().Get<SpriteRenderer>() : nullptr;
    if (picture) loadSlots[slot]->sprite = picture->sprite;
    loadSlots[slot]->Owner().SetActive(true);
  }
  if (animator) animator->SetTrigger(putOnFruitTriggerName);
  if (bubbleCounter) {
    co_await bubbleCounter->Show(fruitToPut.type, currentPutFruitNumber, fruitNumberToPut,
                                 throwingTime, true);
  }

  // With three wanted, the first and second fruit lead to NextFruit and the third to NextCart. The
  // bubble has been awaited by now, so the state changes after it closes.
  if (currentPutFruitNumber < fruitNumberToPut) {
    CountSortStateMachine::ChangeState(CountState::NextFruit);
  } else {
    PlayOneShotSound(putAllFruitsSfx, kEffectSource);
    float sparkle = 0;
    if (putAllFruitParticle) {
      putAllFruitParticle->Play();
      sparkle = putAllFruitParticle->duration;
    }
    // A sparkle of 2 s holds the cart for 1 s; without particles there is no wait.
    co_await Seconds(sparkle * kFullEffectShare);
    CountSortStateMachine::ChangeState(CountState::NextCart);
  }
  SetCollider(true);
}

QuestionInfo Cart::GetQuestionInfoForDataCollection() const {
  return {FruitName(fruitToPut.type), fruitNumberToPut};
}

Task Cart::MoveTo(Vec3 destination, float duration) {
  SetCollider(false);
  // denorm_min is the smallest float above zero, so this catches zero and negative durations: the
  // cart is placed at once, without drive animations, and nothing is divided by zero.
  if (duration < std::numeric_limits<float>::denorm_min()) {
    Owner().SetWorldPosition(destination);
  } else {
    if (animator) animator->SetTrigger(startMoveTriggerName);
    co_await MoveToUsingDuration(destination, duration);
    if (animator) animator->SetTrigger(stopMoveTriggerName);
  }
  SetCollider(true);
}

Task Cart::MoveToUsingDuration(Vec3 destination, float duration) {
  const Vec3 start = Owner().WorldPosition();
  for (float elapsed = 0; elapsed < duration; elapsed += Clock::Delta()) {
    Owner().SetWorldPosition(
        glm::mix(start, destination, movingCurve.Evaluate(elapsed / duration)));
    co_await NextFrame();
  }
}

Task Cart::MoveToUsingSpeed(Vec3 destination, float movingSpeed) {
  constexpr float kTolerance = std::numeric_limits<float>::denorm_min();
  while (!IsApproximate(Owner().WorldPosition(), destination, kTolerance)) {
    const Vec3 way = destination - Owner().WorldPosition();
    const float step = movingSpeed * Clock::Delta();
    // The last step lands on the spot instead of swinging past it.
    if (glm::length(way) <= step) break;
    Owner().SetWorldPosition(Owner().WorldPosition() + glm::normalize(way) * step);
    co_await NextFrame();
  }
  Owner().SetWorldPosition(destination);
}

// CartGroup.

void CartGroup::OnCreate() {
  for (Cart* cart : Owner().AllBelow<Cart>(Search::All)) carts.emplace_back(cart);
  bubbleCounter = Scenes::Find<BubbleCounter>(Search::All);
}

void CartGroup::OnEnable() {
  PileOfFruits::OnClickFruit.Add(this, [this](Fruit& fruit) { OnClickFruit(fruit); });
  CountSortStateMachine::OnStateChange.Add(this,
                                           [this](CountState state) { OnStateChange(state); });
}

// Handlers are keyed by `this`; each one added in OnEnable must be removed here, or events would
// still reach a disabled group.
void CartGroup::OnDisable() {
  PileOfFruits::OnClickFruit.Remove(this);
  CountSortStateMachine::OnStateChange.Remove(this);
}

void CartGroup::SetUp(const std::vector<FruitToPut>& fruitsToPut, Camera* mainCamera,
                      StallGroup& stalls, TessloCounter* progress,
                      const std::vector<std::string>& keywordAudios, const std::string& correctSfx,
                      const std::string& wrongSfx, const std::string& putAllFruitsSfx) {
  camera = mainCamera;
  stallGroup = &stalls;
  counter = progress;
  stalls.Stop();
  if (camera && stalls.Count() > 0) {
    SetPositionX(camera->Owner(), stalls[0].CartCenterPosition().x);
  }
  // Surplus carts go from the front: with five carts and three fruits, the last three stay and
  // become 0 to 2. Afterwards there are no more carts than fruits, so the index below stays in
  // range.
  while (carts.size() > fruitsToPut.size()) {
    carts.front()->Owner().SetActive(false);
    carts.erase(carts.begin());
  }
  for (size_t i = 0; i < carts.size(); ++i) {
    carts[i]->SetUp(*this, fruitsToPut[i], bubbleCounter.Get(), keywordAudios, correctSfx, wrongSfx,
                    putAllFruitsSfx);
  }
}

void CartGroup::SetPositionX(Object& object, float x) {
  Vec3 position = object.WorldPosition();
  position.x = x;
  object.SetWorldPosition(position);
}

void CartGroup::OnClickFruit(Fruit& fruit) {
  if (currentCart) currentCart->PutFruit(fruit);
}

Task CartGroup::MoveTo(int idx, float duration) {
  const int count = static_cast<int>(carts.size());
  const int prev = idx - 1;
  const int next = idx + 1;
  // idx may equal the number of carts: that call sends the last full cart off and ends the round.
  // Anything beyond it stops here.
  if (prev >= count || !stallGroup || stallGroup->Count() == 0) co_return;
  stallGroup->Stop();
  const float lastStallX = (*stallGroup)[stallGroup->Count() - 1].Owner().WorldPosition().x;
  // With the last stall at x 10 and the queue at 20, a drive covers 5.
  const float moveDistance =
      destination ? (destination->WorldPosition().x - lastStallX) * kDriveShare : 0;
  if (prev >= 0) {
    const Ref<Cart> full = carts[prev];
    // The full cart drives only half the gap and is then set straight into the queue. With a
    // spacing of 2, cart 0 stands at the queue's x and cart 1 at x + 2.
    co_await full->MoveTo(full->Owner().WorldPosition() + Vec3(moveDistance, 0, 0), duration);
    if (full && destination) {
      const Vec3 queue = destination->WorldPosition();
      full->Owner().SetWorldPosition(
          Vec3(queue.x + xDistanceBetweenCarts * static_cast<float>(prev), queue.y, queue.z));
      full->Owner().SetWorldRotation(destination->WorldRotation());
      SetLossyScale(full->Owner(), destination->WorldScale());
    }
  }
  if (idx < count) {
    const Stall& stall = (*stallGroup)[idx];
    const Vec3 centre = stall.CartCenterPosition();
    if (camera) Tweens::Move(camera->Owner(), Tweens::Axis::X, centre.x, duration);
    co_await Seconds(duration);
    Cart& cart = *carts[idx];
    // Placed one drive short of the centre, so that it rolls in over moveDistance.
    SetPositionX(cart.Owner(), centre.x - moveDistance);
    const TaskHandle arriving = cart.StartTask(cart.MoveTo(centre, duration));
    currentCart = &cart;
    if (next < count) {
      // The following cart waits at this same stall's start position, and its drive is not
      // awaited.
      const Vec3 waiting = (*stallGroup)[idx].CartStartPosition();
      Cart& following = *carts[next];
      SetPositionX(following.Owner(), waiting.x - moveDistance);
      following.StartTask(following.MoveTo(waiting, duration));
    }
    co_await Until([arriving] { return arriving.IsDone(); });
    // The stall is shown only once the current cart has arrived.
    stallGroup->Show(idx);
    co_return;
  }
  Animator* cameraAnimator = camera ? camera->Owner().FindAbove<Animator>() : nullptr;
  if (cameraAnimator) {
    cameraAnimator->SetTrigger(cameraMoveToPosTriggerName);
    // One frame lets the animator take up the trigger before the length of its state is read.
    co_await NextFrame();
    co_await Seconds(cameraAnimator->CurrentState(0).length);
  }
  CountSortStateMachine::ChangeState(CountState::POS);
}

void CartGroup::SendRecord(CountState state) {
  if (!currentCart || !stallGroup || currentIdx >= stallGroup->Count()) return;
  DataCollectionData{
      .randomInfo = (*stallGroup)[currentIdx].GetFruitsOrderForDataCollection(),
      .questionInfo = currentCart->GetQuestionInfoForDataCollection(),
      .answer = FruitName(currentCart->SelectedFruitType()),
      .isCorrect = state != CountState::Failed,
  }
      .SendDataCollection();
}

void CartGroup::OnStateChange(CountState state) {
  if (state == CountState::NextCart || state == CountState::NextFruit ||
      state == CountState::Failed) {
    // Sent before currentIdx moves on, so the record pairs the answer with the stall it was given
    // at.
    SendRecord(state);
  }
  const int count = static_cast<int>(carts.size());
  if (state == CountState::NextCart && currentIdx < count) {
    ++currentIdx;
    StartTask(MoveTo(currentIdx, movingDuration));
    // Pages count from 1: after the first of three carts, currentIdx is 1 and page 2 shows. After
    // the third, 4 exceeds the count and the page stays.
    if (currentIdx + 1 <= count && counter) counter->PageCount(currentIdx + 1);
  }
  if (state == CountState::POS && counter) counter->Show(false);
}

}  // namespace tesslo::StemCountSort
