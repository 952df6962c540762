/*
 * Runs the till: SetUp lays the bought fruits in a row under the belt, and the POS event starts
 * the belt moving towards smaller x. Each fruit watches its own position and raises one event at
 * the scanner and one at the end of the belt. The machine hears these through the hub, counts
 * them, and raises END when as many have left as were made. SetUp must therefore come before POS.
 */
#include "games/countsort/pos_machine.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::StemCountSort {
namespace {

constexpr int kEffectSource = 1;
/// The belt's animation runs at a tenth of its speed.
constexpr float kBeltAnimationShare = 0.1f;
/// The till hums a moment before the fruit appear.
constexpr float kBeltStartWait = 3;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;

}  // namespace

// FruitOnPos.

void FruitOnPos::OnCreate() { renderer = Owner().Get<SpriteRenderer>(); }

// The two x positions are world coordinates, as OnUpdate compares them with the fruit's world
// position. A kind without pictures gets an empty sprite.
void FruitOnPos::SetUp(FruitType type, float scannerX, float destinationX) {
  const auto entry = std::ranges::find(spritesPerFruitList, type, &FruitOnPosSprites::type);
  std::shared_ptr<Sprite> sprite;
  if (entry != spritesPerFruitList.end() && entry->Count() > 0) {
    sprite = (*entry)[Random::Int(0, entry->Count())];
  }
  if (renderer) renderer->sprite = sprite;
  scannerEffectPosX = scannerX;
  destinationPosX = destinationX;
}

void FruitOnPos::OnUpdate() {
  const float x = Owner().WorldPosition().x;
  // The belt carries fruit towards smaller x, so passing means dropping below the mark. The flag
  // keeps the event to one per fruit, however many frames it spends beyond the scanner.
  if (!scanned && x < scannerEffectPosX) {
    scanned = true;
    Log::Info("{} is passed scanner.", Owner().name);
    CountSortStateMachine::ChangeState(CountState::POS_FRUIT_SCANNED);
    Tweens::PunchScale(Owner(), {.amount = punchScale,
                                 .seconds = punchDuration,
                                 .vibrato = kPunchVibrato,
                                 .elasticity = kPunchElasticity});
  }
  // Tested after the scanner, so a fruit that crosses both marks in one long frame is still
  // counted as scanned before it is counted as gone.
  if (!reachedToDestination && x < destinationPosX) {
    reachedToDestination = true;
    Log::Info("{} is reached to destination.", Owner().name);
    CountSortStateMachine::ChangeState(CountState::POS_FRUIT_REACHED_DESTINATION);
    Owner().SetActive(false);
  }
}

// PosMachine.

void PosMachine::OnCreate() {
  beltAnimator = Owner().FindBelow<Animator>(Search::All);
  // Only the renderer is turned off; SetUp still reads the position of its object.
  if (scannerEffectRenderer) scannerEffectRenderer->SetEnabled(false);
  ShowCount(reachedFruitCount);
}

void PosMachine::OnEnable() {
  CountSortStateMachine::OnStateChange.Add(this,
                                           [this](CountState state) { OnStateChange(state); });
}

void PosMachine::OnDisable() { CountSortStateMachine::OnStateChange.Remove(this); }

void PosMachine::ShowCount(int count) {
  if (scannerText) scannerText->text = std::to_string(count);
}

void PosMachine::SetUp(const std::vector<FruitToPut>& wishes, std::string scanSound,
                       std::vector<std::string> words) {
  fruitsToPut = wishes;
  const float scannerX =
      (scannerEffectRenderer ? scannerEffectRenderer->Owner().WorldPosition().x : 0) +
      scannerCenterXOffset;
  const float endX = destination ? destination->WorldPosition().x : 0;
  for (const FruitToPut& wish : wishes) {
    for (int i = 0; i < wish.number && fruitPrefab && beltTransform; ++i) {
      Object& made = fruitPrefab->Instantiate(beltTransform.Get());
      made.name = BeltFruitName(wish.type, i);
      if (auto* fruit = made.Get<FruitOnPos>()) fruit->SetUp(wish.type, scannerX, endX);
      made.SetActive(false);
      // The offset uses the running index over all wishes, not `i`, so the kinds form one row. For
      // wishes of 2 and 3 fruits, the last one has index 4 and sits four distances along, and
      // `fruitsIdx` ends at 5, the total that the belt waits for.
      made.SetWorldPosition(made.WorldPosition() +
                            Vec3(fruitsXDistance * static_cast<float>(fruitsIdx), 0, 0));
      fruitObjs.emplace_back(&made);
      ++fruitsIdx;
    }
  }
  scannedSfx = std::move(scanSound);
  keywordAudios = std::move(words);
}

void PosMachine::OnStateChange(CountState state) {
  switch (state) {
    case CountState::POS: belt = StartTask(StartSort()); break;
    case CountState::POS_FRUIT_SCANNED: {
      StartTask(FlashScanner());
      // The count from before the increment is passed on as the index: the first fruit says word 0
      // while the display goes to 1.
      StartTask(SayCount(scannedFruitCount));
      ++scannedFruitCount;
      ShowCount(scannedFruitCount);
      break;
    }
    case CountState::POS_FRUIT_REACHED_DESTINATION:
      // StartSort never ends by itself, so the last fruit to leave stops it here, before END is
      // raised to the other listeners.
      if (++reachedFruitCount == fruitsIdx) {
        belt.Stop();
        CountSortStateMachine::ChangeState(CountState::END);
      }
      break;
    default: break;
  }
}

Task PosMachine::FlashScanner() {
  if (!scannerEffectRenderer) co_return;
  scannerEffectRenderer->SetEnabled(true);
  co_await Seconds(scannerEffectFlippingDuration);
  // The renderer is tested again because it may have gone during the wait.
  if (scannerEffectRenderer) scannerEffectRenderer->SetEnabled(false);
}

// The index comes by value, so a fruit scanned while the scan sound is still playing does not
// change which word follows. A count without a word gets the scan sound alone.
Task PosMachine::SayCount(int index) {
  co_await PlayOneShotSoundToEnd(scannedSfx, kEffectSource);
  if (index < 0 || index >= std::ssize(keywordAudios)) co_return;
  const std::string& word = keywordAudios[index];
  PlayOneShotSound(word, kEffectSource);
  CommonDataCollectionManager::AudioPlayed(word);
}

Task PosMachine::StartSort() {
  if (beltAnimator) {
    beltAnimator->SetFloat(beltSpeedParameterName, beltSpeed * kBeltAnimationShare);
    beltAnimator->SetTrigger(moveBeltTriggerName);
  }
  co_await Seconds(kBeltStartWait);
  // The fruits stay inactive until now, so their OnUpdate cannot raise events before the belt
  // moves.
  for (const Ref<Object>& fruit : fruitObjs) {
    if (fruit) fruit->SetActive(true);
  }
  for (;;) {
    if (beltTransform) {
      // The fruits are children of the belt and ride along with it. Scaling by the frame time
      // keeps the speed even: at speed 2, a frame of 0.02 seconds moves them by 0.04.
      beltTransform->SetWorldPosition(beltTransform->WorldPosition() -
                                      Vec3(beltSpeed * Clock::Delta(), 0, 0));
    }
    co_await NextFrame();
  }
}

}  // namespace tesslo::StemCountSort
