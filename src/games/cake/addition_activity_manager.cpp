/*
 * Runs each question of the counting activity up to the moment its review is due. StartQuestion
 * sets up equation and tray and unlocks taps last; CountingCake counts each accepted tap, and the
 * tap that fills a group starts Right. Right moves the equation on, then either unlocks the next
 * group or sets reviewDue, which CakeGame's loop waits for. The equation's index decides which
 * group is current.
 */
#include "games/cake/addition_activity_manager.h"

#include "engine/core/json.h"
#include "games/common/exercise_game.h"
#include "learning/datacollection/record_answer.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseCake {
namespace {

constexpr float kCountShows = 0.2f;
constexpr float kTrayComesIn = 0.5f;
constexpr float kTrayHasCome = 2;
constexpr float kBeforeTutorial = 1;
constexpr float kBeforeNumberShows = 1;
constexpr float kNumberHeard = 1.5f;
constexpr float kBeforeNextGroup = 1;

}  // namespace

void AdditionActivityManager::OnCreate() { instance = this; }

std::optional<std::string> AdditionActivityManager::RowProblem() const {
  return ActivityRowProblem(quizInfo->NumberAnswer, quizInfo->CupcakeColor);
}

void AdditionActivityManager::LoadGameData() {
  allGameCount = fixedGameCount;
  activityData = DrawActivityQuestions(quizInfo->NumberAnswer, quizInfo->CupcakeColor);
}

Task AdditionActivityManager::StartQuestion() {
  const ActivityData& data = Current();
  question->InitializeQuestionData(std::array{data.counts[0], data.counts[1], data.answer});
  Samples->InitializeSamples(data.counts, data.samplePrefabs);
  counting = 0;
  co_await Seconds(kCountShows);
  SetGameCountText();
  Samples->ShowSamples(true, kTrayComesIn);
  co_await Seconds(kTrayHasCome);
  Samples->ReSizeSamplesForCalcIndex(false, -1);
  PlayNumberSound(data.counts[CurrentCalcIndex()], false);
  co_await Seconds(kBeforeTutorial);
  if (!isPassedTuto) co_await PlayTutorial();
  Samples->ResetTimer();
  isTouched = false;
}

Task AdditionActivityManager::PlayTutorial() {
  if (tuto) {
    tuto->SetTrigger("tuto");
    // The trigger is taken at the end of the frame; the hand's whole motion is waited for.
    co_await NextFrame();
    co_await Seconds(tuto->CurrentState(0).length);
  }
  // Set even without an animator, because CountingCake refuses taps until this is true.
  isPassedTuto = true;
}

void AdditionActivityManager::CountingCake(const std::function<void(bool)>& onSuccess) {
  if (isTouched || !isPassedTuto) return;
  ++counting;
  ActivityDataCollection();
  // The index reaches 2 once both groups are filled; the clamp keeps the lookup on the two
  // addends. With groups of 12 and 5, taps 1 to 11 report false and the twelfth reports true.
  if (counting < Current().counts[std::min(CurrentCalcIndex(), 1)]) {
    PlayCurrentNumberSound();
    onSuccess(false);
    return;
  }
  StartTask(Right());
  onSuccess(true);
}

Task AdditionActivityManager::Right() {
  isTouched = true;
  co_await Seconds(kBeforeNumberShows);
  question->ShowCurrentAnswer();
  // ShowCurrentAnswer has already advanced the index: 1 after the first group, 2 after the second,
  // which is the activity equation's answeredSlots.
  if (CurrentCalcIndex() >= question->answeredSlots) inReview = true;
  // This speaks `counting`, so the reset to 0 has to come later.
  PlayCurrentNumberSound();
  co_await Seconds(kNumberHeard);
  if (inReview) {
    // Taps stay locked from here until the next StartQuestion ends.
    reviewDue = true;
    counting = 0;
    Samples->ResetTimer();
    co_return;
  }
  Samples->AllSizeDown();
  co_await Seconds(kBeforeNextGroup);
  PlayNumberSound(Current().counts[CurrentCalcIndex()], false);
  Samples->ReSizeSamplesForCalcIndex(false, -1);
  isTouched = false;
  counting = 0;
  Samples->ResetTimer();
}

void AdditionActivityManager::OnReviewSlot(int index) {
  if (CakeSlot* slot = question->SlotAt(index)) slot->SetQuestionState(QuestionState::ShowNumber);
}

int AdditionActivityManager::CurrentAnswer() const {
  return activityData.empty() ? 0 : Current().answer;
}

void AdditionActivityManager::PlayEffectSound(ActivityEffectSound type, bool force) {
  switch (type) {
    case ActivityEffectSound::Plus: return PlayMath(0, force);
    case ActivityEffectSound::Equals: return PlayMath(1, force);
    // The enum value is the index into the row's effects: Erase_number reads entry 3, so
    // reordering the enum changes the sounds.
    default: return PlayEffect(static_cast<int>(type), force);
  }
}

void AdditionActivityManager::PlayCurrentNumberSound() { PlayNumberSound(counting, true); }

void AdditionActivityManager::ActivityDataCollection() {
  const ActivityData& data = Current();
  RecordAnswer(AdditionActivityDataCollection{
      .count = counting,
      .randomInfo = {data.counts[0], data.counts[1], data.answer},
      .stepCompleted = CurrentCalcIndex() + 1,
  });
}

}  // namespace tesslo::TessloExerciseCake
