/*
 * Runs one round of the fruit stall from its table row to the outro. OnCreate finds the row and
 * the scene's parts and raises `isStarted` only when both will do; the start, the state changes
 * and the clean-up all depend on that flag. Play then hands the drawn wishes to stalls, carts and
 * till, and takes the child through the intro to the first cart. From there the state machine's
 * events drive the change of music and the outro.
 */
#include "games/countsort/stem_count_sort_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/sequence_manager.h"
#include "shell/scene_buttons.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::StemCountSort {
namespace {

constexpr int kMusicSource = 2;
constexpr float kHandFadesAfter = 1.767f;
constexpr float kHandShows = 2.8f;
constexpr float kHandHides = 2;
constexpr float kOutroDelay = 1;

int DrawBelow(int n) { return Random::Int(0, n); }

}  // namespace

void StemCountSortManager::OnCreate() {
  SoundManager::AllStop();
  info = MasterTableTesslo2StemCountsort::GetInfo(GlobalStateData::exerciseInfo.exerciseID);
  if (!info) {
    Log::Error("MasterInfoTesslo2StemCountsort is not loaded.");
    // Leaving here keeps `isStarted` false, so OnStart never reaches Play, which dereferences
    // `info`.
    return LeaveExercise();
  }
  counter = Scenes::Find<TessloCounter>(Search::All);
  cartGroup = Scenes::Find<CartGroup>(Search::All);
  stallGroup = Scenes::Find<StallGroup>(Search::All);
  posMachine = Scenes::Find<PosMachine>(Search::All);
  cursor = Scenes::Find<Cursor>(Search::All);
  if (const auto problem = RowProblem()) {
    Log::Error("MasterInfoTesslo2StemCountsort {} cannot be played: {}",
               info->Tesslo2StemCountsortMid, *problem);
    info = nullptr;
    return LeaveExercise();
  }
  isCleared = ExerciseHelper::IsClearedExercise();
  isStarted = true;
  if (auto* back = Scenes::Find<BackToPreviousScene>(Search::All)) {
    // The listener holds its own Refs instead of `this`, so it does not need the manager to be
    // alive when the button is pressed.
    back->AddListener([carts = cartGroup, stalls = stallGroup] {
      // Once the child has gone back, no pile hands out fruit and no answer is recorded.
      if (stalls) stalls->Stop();
      if (carts) carts->SetEnabled(false);
    });
  }
}

std::optional<std::string> StemCountSortManager::RowProblem() const {
  // Tested first, because the carts and the stalls are dereferenced just below.
  if (!cartGroup || !stallGroup || !posMachine) return "the market lacks its carts, stalls or till";
  // Each cart needs its own stall, so the smaller number counts: 4 carts and 3 stalls give room
  // for 3.
  return CountSortRowProblem({
      .fruitNumbers = info->FruitNumber,
      .cartNumber = info->CartNumber,
      .keywordCount = info->KeywordAudio.size(),
      .effectCount = info->EffectAudio.size(),
      .musicCount = info->BackgroundMusic.size(),
      .outroTextCount = info->OutroSentence.size(),
      .outroSoundCount = info->OutroSentenceAudio.size(),
      .cartsInScene = std::min(cartGroup->Carts().size(), static_cast<size_t>(stallGroup->Count())),
  });
}

void StemCountSortManager::OnStart() {
  if (isStarted) StartTask(Play());
}

void StemCountSortManager::OnEnable() {
  CountSortStateMachine::OnStateChange.Add(this,
                                           [this](CountState state) { OnStateChange(state); });
}

void StemCountSortManager::OnDisable() { CountSortStateMachine::OnStateChange.Remove(this); }

void StemCountSortManager::OnDestroy() {
  // The stall's music belongs to its scene, whichever way the child leaves it.
  if (isStarted) SoundManager::Stop(kMusicSource);
}

// Draws the numbers and the kinds, joins them into one list and gives that same list to stalls,
// carts and till, so an index means the same wish in all three. The stalls are trimmed before the
// carts receive the stall group. Effect sounds 0 to 3 are read without a check here, so the row
// needs at least four.
void StemCountSortManager::ParseInfo(const MasterInfoTesslo2StemCountsort& row) {
  const std::vector<int> numbers = CalculateFruitNumbersToPut(row.FruitNumber, DrawBelow);
  const std::vector<FruitType> types = GetFruitTypesToPut(row.CartNumber, DrawBelow);
  Log::Info("Fruit types count : {}", types.size());
  for (const FruitType type : types) Log::Info("{}", FruitName(type));
  fruitsToPut = GetFruitsToPut(numbers, types);
  stallGroup->SetUp(fruitsToPut);
  cartGroup->SetUp(fruitsToPut, Camera::Main(), *stallGroup, counter.Get(), row.KeywordAudio,
                   row.EffectAudio[0], row.EffectAudio[1], row.EffectAudio[2]);
  posMachine->SetUp(fruitsToPut, row.EffectAudio[3], row.KeywordAudio);
}

// The wishes are set up before the first wait, so they are in place while the intro plays. The
// tutorial hand appears only for a child who has not cleared this exercise, and the music waits
// until it is done.
Task StemCountSortManager::Play() {
  ParseInfo(*info);
  co_await ShowIntro(SequenceManager::CharacterIndex::zurl);
  if (counter) {
    counter->Initialization(info->CartNumber, 1);
    counter->Show(true);
  }
  co_await cartGroup->MoveFirstCart();
  if (!isCleared) co_await ShowTutorialHand();
  PlaySound(info->BackgroundMusic[0], true, kMusicSource);
}

Task StemCountSortManager::ShowIntro(SequenceManager::CharacterIndex narrator) {
  // The sequence gets this completion and the task sleeps until it is fulfilled. The outro's text
  // and sound are handed over here too, long before S_Outro asks for them at the END state.
  const Completion<> introOver;
  SequenceManager::SetSequence(narrator, info->IntroSentence, info->OutroSentence,
                               info->IntroSentenceAudio, info->OutroSentenceAudio, introOver);
  co_await introOver;
}

Task StemCountSortManager::ShowTutorialHand() {
  if (!cursor || fruitsToPut.empty()) co_return;
  // The first wish belongs to the first stall, so the hand points at a pile that the first cart
  // wants.
  const std::optional<Vec3> pile = stallGroup->GetFirstStallCenterPosition(fruitsToPut[0].type);
  if (!pile) co_return;
  cursor->Move(*pile, 0);
  cursor->SetCursor(Cursor::eCursorType::Touch, kHandFadesAfter);
  co_await Seconds(kHandShows);
  // The cursor is tested again because it may have been destroyed during the wait.
  if (cursor) cursor->SetCursor(Cursor::eCursorType::None, kHandHides);
}

void StemCountSortManager::OnStateChange(CountState state) {
  // The subscription is made even when OnCreate gave up, and `info` is null in that case.
  if (!isStarted) return;
  if (state == CountState::POS) PlaySound(info->BackgroundMusic[1], true, kMusicSource);
  if (state == CountState::END) SequenceManager::S_Outro(std::nullopt, kOutroDelay);
}

}  // namespace tesslo::StemCountSort
