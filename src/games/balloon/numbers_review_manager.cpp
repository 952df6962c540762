#include "games/balloon/numbers_review_manager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/datacollection/record_answer.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseBalloon {
namespace {

/// The hand lingers while it fades, then goes.
constexpr float kHandFades = 2;
/// The tutorial's lane keeps clear of the edges: two lanes from the first, three from the last.
constexpr int kTutorialLaneFromEdge = 2;
constexpr int kTutorialLaneFromLastEdge = 3;
/// The tutorial's balloon hangs halfway up.
constexpr float kTutorialHeight = 50;
/// The hand taps once before its balloon takes taps.
constexpr float kHandFirstTap = 2.8f;
/// A breath between a number's name and the question for the next.
constexpr float kNextNumberPause = 0.5f;
/// Six lanes at the least, so that the tutorial has a lane to hang in.
constexpr size_t kMinimumLanes = 6;

/// One balloon for each number, in counting order.
std::vector<int> EveryNumberIndex() {
  std::vector<int> numbers(NumbersReviewManager::COUNT);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

}  // namespace

void NumbersReviewData::Send() const { RecordAnswer(WithRoundedPlace(*this)); }

void NumbersReviewManager::OnCreate() {
  if (!FindRow()) return LeaveExercise();
  if (!ReadRow(EveryNumberIndex(), kMinimumLanes)) return LeaveExercise();
  isStarted = true;
  countIndicator = Owner().Get<CountIndicator>();
  inTutorial = false;
  clickedInTutorial = false;
  // The game begins only after the intro.
  StartTask([this]() -> Task {
    co_await ShowIntro();
    Initialize();
    co_await Play();
  });
  if (backButton) backButton->onBack.Add(this, [this] { StopAll(); });
}

void NumbersReviewManager::Initialize() {
  isCleared = ExerciseHelper::IsClearedExercise();
  currentCount = 0;
  MakeBalloons(EveryNumberIndex());
  Shuffle(balloons);
}

Task NumbersReviewManager::Play() {
  if (!isCleared) co_await Tutorial();
  co_await StartCountdown();
  PlaySound(info->Bgm, true, kMusicSource);
  SayPrompt(currentCount);
  affordanceCoroutine = StartTask(Affordance());
  waitingBalloons.clear();
  for (const Ref<Balloon>& balloon : balloons) EnrollBalloonToWaitings(*balloon);
  co_await Launcher();
  Finish();
}

Task NumbersReviewManager::Tutorial() {
  const Ref<Balloon> first = balloons[0];
  if (first->MyCollider()) first->MyCollider()->SetEnabled(false);
  const auto lanes = static_cast<int>(parents.size());
  const int lane = Random::Int(kTutorialLaneFromEdge, lanes - kTutorialLaneFromLastEdge);
  ResetUnder(*first, *parents[lane]);
  first->SetPositionAsPercentage(kTutorialHeight);
  inTutorial = true;
  const TaskHandle hand = StartTask(ShowTutorialHand(first));
  co_await Seconds(kHandFirstTap);
  if (first->MyCollider()) first->MyCollider()->SetEnabled(true);
  co_await Until([this] { return clickedInTutorial; });
  hand.Stop();
  HideTutorialHand();
  co_await Pop(first);
  inTutorial = false;
}

Task NumbersReviewManager::ShowTutorialHand(Ref<Balloon> balloon) {
  if (!handPrefab) co_return;
  handObj = &handPrefab->Instantiate(&balloon->Owner());
  handObj->SetLocalScale(Vec3(1 / parents[0]->LocalScale().x));
  const Vec3 turn = parents[0]->LocalEuler();
  handObj->SetLocalRotation(handObj->LocalRotation() * FromEuler({-turn.x, 0, 0}) *
                            FromEuler({0, -turn.y, 0}) * FromEuler({0, 0, -turn.z}));
  handObj->SetLocalPosition(Vec3(0, 1, 0));
  // Unlike the balloon pop's, this hand says nothing.
  co_await BlinkHand(std::nullopt);
}

void NumbersReviewManager::HideTutorialHand() {
  AbstractBalloonPopManager::HideTutorialHand();
  const Ref<Object> hand = handObj;
  StartTask([hand]() -> Task {
    co_await Seconds(kHandFades);
    if (hand) hand->Destroy();
  });
}

void NumbersReviewManager::BalloonReachedTop(Balloon& balloon) {
  AbstractBalloonPopManager::BalloonReachedTop(balloon);
}

void NumbersReviewManager::OnClickBalloon(Balloon& balloon) {
  if (inTutorial) {
    clickedInTutorial = true;
    return;
  }
  if (isComplete) return;
  // Ten stays the question from its pop to the outro, and meanwhile no balloon is popped.
  const int asked = std::min(currentCount, COUNT - 1);
  const bool isRight = balloon.NumberIndex() == asked;
  NumbersReviewData{.questionInfo = asked + 1,
                    .coordinate = TapPlaceOf(balloon),
                    .answer = fmt::format("{}", balloon.NumberIndex() + 1),
                    .isCorrect = isRight}
      .Send();
  if (!isRight || IsBursting()) return FlyOff(balloon);
  StartRightPop(balloon);
}

Task NumbersReviewManager::Pop(Ref<Balloon> balloon) {
  const auto clip = SoundPath(SoundAt(info->CorrectAnswerAudio, 0, "CorrectAnswerAudio")).Load();
  const float swell = Swell(*balloon, clip);
  if (clip) SoundManager::Play(clip, false, 1, kVoiceSource);
  co_await Seconds(swell);
  Burst(*balloon);
  co_await EndOfFrame();
  if (balloon) BalloonReachedTop(*balloon);
  co_await PlaySoundToEnd(SoundAt(info->CorrectAnswerAudio, 1, "CorrectAnswerAudio"), kVoiceSource);
}

Task NumbersReviewManager::AfterPop(bool wasLast) {
  co_await PlaySoundForDataCollection(SoundAt(info->NumberLetter, currentCount, "NumberLetter"));
  if (wasLast) co_return;
  co_await Seconds(kNextNumberPause);
  co_await SayPrompt(currentCount + 1);
}

Task NumbersReviewManager::RepeatPrompt() { co_await SayPrompt(currentCount); }

void NumbersReviewManager::Finish() { PlayOutro(std::nullopt); }

}  // namespace tesslo::TessloExerciseBalloon
