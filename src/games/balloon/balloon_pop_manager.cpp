/*
 * Runs a balloon round from the row check to the outro. OnCreate refuses an unfit row before
 * anything starts; then the Play task goes through tutorial or intro, countdown and Launcher, and
 * ends in Finish. Balloons circulate: the waiting queue feeds StartMove, and a pop or a flight to
 * the top puts them back under a newly drawn lane. A right tap starts PopRight beside that chain,
 * and the currentCount it raises is what ends Launcher. The shared base leaves Pop, AfterPop and
 * RepeatPrompt to each game.
 */
#include "games/balloon/balloon_pop_manager.h"

#include <cfenv>
#include <cmath>

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "games/balloon/balloon_row.h"
#include "games/balloon/lane_rule.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/engine_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseBalloon {
namespace {

using Records = CommonDataCollectionManager;

constexpr char kRowName[] = "MasterInfoTessloBalloonPop";
constexpr float kPunch = 0.5f;
constexpr int kTimerMaximum = 3599;
constexpr float kOutroDelay = 1;
/// Prompts come again while the child looks for the balloon.
constexpr float kPromptRepeat = 5;
constexpr float kHandShows = 1.767f;
constexpr float kHandRests = 5;
/// The lane rule's least.
constexpr size_t kMinimumLanes = 4;
/// The numbers that take turns as the target.
constexpr size_t kTargetNumbers = 2;
/// A breath between the intro and the tutorial's first hand.
constexpr float kTutorialPause = 0.3f;
/// The hand taps once before its balloon takes taps.
constexpr float kHandFirstTap = 2.433f;
/// The tutorial's two balloons hang apart: the first on the third lane, high up, the second on
/// the third lane from the other side, lower.
constexpr int kFirstTutorialLane = 2;
constexpr int kSecondTutorialLaneFromEnd = 3;
constexpr float kFirstTutorialHeight = 45;
constexpr float kSecondTutorialHeight = 25;
/// The hand taps a little above the place where its balloon bursts.
constexpr float kHandAboveBurst = 1;
/// A breath after a pop before the next target is drawn and named.
constexpr float kNextTargetPause = 0.2f;

// std::nearbyint follows the current rounding mode, so the mode is set for this one call and then
// put back for other code. 2.5 gives 2 and 3.5 gives 4, where std::round would turn 2.5 into 3.
float RoundHalfEven(float value) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value);
  std::fesetround(mode);
  return rounded;
}

}  // namespace

BalloonPopData::Coordinate RoundedCoordinate(Vec2 screenPoint) {
  return {RoundHalfEven(screenPoint.x), RoundHalfEven(screenPoint.y)};
}

Vec2 ScreenPositionOf(const Balloon& balloon) {
  const Camera* camera = Camera::Main();
  // Without a main camera the place is (0, 0), so a tap can still be recorded.
  if (!camera) return Vec2(0);
  return Vec2(camera->WorldToScreen(balloon.Owner().WorldPosition()));
}

void BalloonPopData::Send() const { RecordAnswer(WithRoundedPlace(*this)); }

// The shared base.

bool AbstractBalloonPopManager::FindRow() {
  info = FindExerciseRow<MasterInfoTessloBalloonPop>(kRowName);
  return info != nullptr;
}

bool AbstractBalloonPopManager::ReadRow(std::span<const int> numbers, size_t minimumLanes) {
  const BalloonRowNeeds needs{
      .numbers = numbers,
      .promptCount = info->PopNumberLetter.size(),
      .nameCount = info->NumberLetter.size(),
      .closeTextCount = info->CloseSentence.size(),
      .closeSoundCount = info->CloseSentenceAudio.size(),
      .laneCount = parents.size(),
      .minimumLanes = minimumLanes,
  };
  if (const auto problem = BalloonRowProblem(needs)) {
    Log::Error("{} {} cannot be played: {}", kRowName, info->TessloBalloonPopMid, *problem);
    return false;
  }
  return true;
}

void AbstractBalloonPopManager::MakeBalloons(std::span<const int> numbers) {
  for (const int number : numbers) {
    if (!balloonPrefab || parents.empty()) return;
    Object& made = balloonPrefab->Instantiate(parents[0].Get());
    auto* balloon = made.Get<Balloon>();
    if (!balloon) continue;
    balloon->Init(number);
    balloons.emplace_back(balloon);
  }
}

void AbstractBalloonPopManager::ResetUnder(Balloon& balloon, Object& lane) {
  balloon.Owner().SetParent(&lane);
  ResetTransform(balloon.Owner());
}

// The drawn lane is kept for the next draw. prevParentIndex starts at 0, so the first lane counts
// as just used when the first balloon is placed.
Object* AbstractBalloonPopManager::GetRandomParent() {
  prevParentIndex = ChooseLane(static_cast<int>(parents.size()), prevParentIndex);
  return parents[prevParentIndex].Get();
}

void AbstractBalloonPopManager::BalloonReachedTop(Balloon& balloon) {
  if (Object* lane = GetRandomParent()) ResetUnder(balloon, *lane);
  balloon.DrawSpeed();
  balloon.StopMove();
  // A balloon waits once, however it came back.
  if (std::ranges::find(waitingBalloons, Ref<Balloon>(&balloon)) == waitingBalloons.end()) {
    waitingBalloons.emplace_back(&balloon);
  }
}

// Adds without looking for the balloon in the queue, unlike BalloonReachedTop, so a whole set may
// be enrolled only into an empty queue.
void AbstractBalloonPopManager::EnrollBalloonToWaitings(Balloon& balloon) {
  if (Object* lane = GetRandomParent()) ResetUnder(balloon, *lane);
  waitingBalloons.emplace_back(&balloon);
}

void AbstractBalloonPopManager::StartMove(Balloon& balloon) {
  balloon.StartMove();
  std::erase(waitingBalloons, Ref<Balloon>(&balloon));
}

// The record is written once the sound has been started, not when it ends, so it is kept even if
// the caller drops the completion.
Completion<> AbstractBalloonPopManager::PlaySoundForDataCollection(const std::string& path) {
  Completion<> heard = PlaySoundToEnd(path, kVoiceSource);
  Records::AudioPlayed(path);
  return heard;
}

Completion<> AbstractBalloonPopManager::SayPrompt(int numberIndex) {
  return PlaySoundForDataCollection(SoundAt(info->PopNumberLetter, numberIndex, "PopNumberLetter"));
}

void AbstractBalloonPopManager::PlayWrongSound() {
  if (info->WrongAnswerAudio.empty()) return;
  PlaySound(GetRandom(info->WrongAnswerAudio), false, kWrongSource);
}

void AbstractBalloonPopManager::FlyOff(Balloon& balloon) {
  PlayWrongSound();
  balloon.Failed();
}

// The closing sentences are handed over here along with the opening ones, so PlayOutro has only
// its own texts to pass.
Task AbstractBalloonPopManager::ShowIntro() {
  const Completion<> introOver;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, info->IntroSentence,
                               info->CloseSentence, info->IntroSentenceAudio,
                               info->CloseSentenceAudio, introOver);
  co_await introOver;
}

Task AbstractBalloonPopManager::StartCountdown() {
  if (countIndicator) co_await countIndicator->StartCount(info->StartSignalAudio);
}

// After the prompt, one round lasts 1.767 + 5 = 6.767 seconds, and the flag is read only between
// rounds. The tutorials therefore stop this task themselves as soon as a tap counts.
Task AbstractBalloonPopManager::BlinkHand(std::optional<int> askedFirst) {
  Animator* hand = handObj ? handObj->Get<Animator>() : nullptr;
  while (hand && !clickedInTutorial) {
    if (askedFirst) co_await SayPrompt(*askedFirst);
    hand->SetTrigger("fadein");
    co_await Seconds(kHandShows);
    hand->SetTrigger("fadeout");
    co_await Seconds(kHandRests);
  }
}

void AbstractBalloonPopManager::HideTutorialHand() {
  if (!handObj) return;
  if (Animator* hand = handObj->Get<Animator>()) {
    const std::string state = hand->CurrentState().name;
    if (state != "init" && state != "touch_fade_out") hand->SetTrigger("fadeout");
  }
  Object* balloon = handObj->Parent();
  // The hand moves to the lane before the pop; as the balloon's child it would swell with it and
  // follow it to its next lane.
  if (balloon && balloon->Parent()) handObj->SetParentKeepingWorld(balloon->Parent());
}

void AbstractBalloonPopManager::StopAll() {
  SoundManager::AllStop();
  StopAllTasks();
}

void AbstractBalloonPopManager::OnDestroy() {
  // A row refused in OnCreate writes no result; leaving midway writes one with isComplete still
  // false.
  if (isStarted) RecordExerciseEnd(isComplete, info->Version);
}

float AbstractBalloonPopManager::Swell(Balloon& balloon, const std::shared_ptr<AudioClip>& clip) {
  balloon.Hold();
  const float seconds = clip ? clip->Length() : 0;
  Tweens::PunchScale(balloon.Owner(), {.amount = Vec3(kPunch), .seconds = seconds});
  return seconds;
}

void AbstractBalloonPopManager::Burst(Balloon& balloon) {
  if (ParticleSystem* burst = balloon.Particle()) burst->Play();
  balloon.StopMove();
}

// The flag goes up before the task starts, so a second right tap already counts as a miss. The
// repeating prompt stops here and PopRight starts it afresh.
void AbstractBalloonPopManager::StartRightPop(Balloon& balloon) {
  isPlayingCorrectSound = true;
  affordanceCoroutine.Stop();
  StartTask(PopRight(Ref<Balloon>(&balloon)));
}

// currentCount rises only after AfterPop, so the last pop is told by adding one: with totalCount
// 5, the fifth pop begins at 4, and 4 + 1 >= 5.
Task AbstractBalloonPopManager::PopRight(Ref<Balloon> balloon) {
  co_await Pop(balloon);
  co_await AfterPop(currentCount + 1 >= totalCount);
  // No wait stands between clearing the flag and raising the count, so after the last pop
  // IsBursting stays true without a gap.
  isPlayingCorrectSound = false;
  ++currentCount;
  if (currentCount < totalCount) affordanceCoroutine = StartTask(Affordance());
}

// A balloon goes up once LimitOfWaitingBalloons of them wait: a limit of 1 sends a lone balloon, a
// limit of 3 keeps two at the foot.
Task AbstractBalloonPopManager::Launcher() {
  while (currentCount < totalCount) {
    co_await Until([this] { return !ShouldWait() && !waitingBalloons.empty(); });
    co_await Seconds(Random::Float(startMinTime, startMaxTime));
    // Read again because the last right pop may have been completed during the pause.
    if (currentCount >= totalCount) break;
    if (!waitingBalloons.empty()) StartMove(*waitingBalloons.front());
  }
}

Task AbstractBalloonPopManager::Affordance() {
  for (;;) {
    co_await Seconds(kPromptRepeat);
    co_await RepeatPrompt();
  }
}

// isComplete goes up first so that later taps are ignored. StopAllTasks stands last because this
// runs inside one of those tasks.
void AbstractBalloonPopManager::PlayOutro(std::optional<std::vector<std::string>> texts) {
  isComplete = true;
  SoundManager::AllStop();
  SequenceManager::S_Outro(std::move(texts), kOutroDelay);
  StopAllTasks();
}

// Balloon pop.

void BaseBalloonPopManager::OnCreate() {
  if (!FindRow()) return LeaveExercise();
  const auto keywords = NumberIndexes(info->Keywords);
  const auto dummies = NumberIndexes(info->DummyKeywords);
  // One unfit keyword empties the whole result and refuses the row. Tutorial reads Keywords[0] and
  // Keywords[1] without a check of its own.
  if (!keywords || keywords->size() != kTargetNumbers || !dummies || dummies->empty()) {
    Log::Error("{} {} needs two target numbers and at least one other", kRowName,
               info->TessloBalloonPopMid);
    return LeaveExercise();
  }
  // The targets go in front, so that balloons[0] and balloons[1] carry them. Tutorial relies on
  // this, and Play shuffles only afterwards.
  std::vector<std::string> all = info->Keywords;
  all.insert(all.end(), info->DummyKeywords.begin(), info->DummyKeywords.end());
  const std::vector<int> numbers = SetUpKeywords(all);
  if (!ReadRow(numbers, kMinimumLanes)) return LeaveExercise();
  if (info->CorrectAnswerAudio.empty()) Log::Warning("{} has no burst sound", kRowName);
  // From here on OnDestroy writes a result, so every refusal has to come before this.
  isStarted = true;

  correctSfx = SoundPath(SoundAt(info->CorrectAnswerAudio, 0, "CorrectAnswerAudio")).Load();
  countIndicator = Owner().Get<CountIndicator>();
  if (timer && timer->Owner().Parent()) timer->Owner().Parent()->SetActive(false);
  inTutorial = false;
  clickedInTutorial = false;
  isCleared = ExerciseHelper::IsClearedExercise();
  currentCount = 0;
  MakeBalloons(numbers);
  if (backButton) backButton->onBack.Add(this, [this] { StopAll(); });
  StartTask(Play());
}

Task BaseBalloonPopManager::Play() {
  SoundManager::AllStop();
  if (!isCleared) {
    co_await Tutorial();
  } else {
    co_await ShowIntro();
  }
  indexToPop = GetIndexToPopup();
  co_await StartCountdown();

  totalCount = info->TotalQuestions;
  if (counter) {
    counter->Initialization(info->TotalQuestions, 0);
    counter->Show(true);
  }
  if (timer) {
    if (Object* panel = timer->Owner().Parent()) panel->SetActive(true);
    timer->Initialize(kTimerMaximum);
    timer->StartTimer();
  }
  PlaySound(info->Bgm, true, kMusicSource);
  // Not awaited: the prompt sounds while the first balloons are on their way, and its first repeat
  // comes 5 seconds after this start.
  SayPrompt(indexToPop);
  affordanceCoroutine = StartTask(Affordance());

  Shuffle(balloons);
  for (const Ref<Balloon>& balloon : balloons) EnrollBalloonToWaitings(*balloon);
  co_await Launcher();
  Finish();
}

Task BaseBalloonPopManager::Tutorial() {
  inTutorial = true;
  Balloon& first = *balloons[0];
  Balloon& second = *balloons[1];
  // ReadRow has made sure of at least four lanes, so both indexes below exist: with four, the
  // first balloon takes 2 and the second 4 - 3 = 1.
  const auto lanes = static_cast<int>(parents.size());
  if (first.MyCollider()) first.MyCollider()->SetEnabled(false);
  ResetUnder(first, *parents[kFirstTutorialLane]);
  first.SetPositionAsPercentage(kFirstTutorialHeight);
  ResetUnder(second, *parents[lanes - kSecondTutorialLaneFromEnd]);
  second.SetPositionAsPercentage(kSecondTutorialHeight);

  co_await ShowIntro();
  co_await Seconds(kTutorialPause);
  co_await TutorialBalloon(Ref<Balloon>(&first), info->Keywords[0]);
  // Lowered again, or the first balloon's tap would end the wait for the second.
  clickedInTutorial = false;
  co_await TutorialBalloon(Ref<Balloon>(&second), info->Keywords[1]);
  // Each tutorial pop has queued its balloon. Play enrols the full set next, which would list
  // these two twice.
  waitingBalloons.clear();
  inTutorial = false;
}

Task BaseBalloonPopManager::TutorialBalloon(Ref<Balloon> shown, std::string keyword) {
  indexToPop = GetIndexToPopupForTutorial(keyword);
  handRoutine = StartTask(ShowTutorialHand(shown));
  co_await Seconds(kHandFirstTap);
  if (shown->MyCollider()) shown->MyCollider()->SetEnabled(true);
  co_await Until([this] { return clickedInTutorial; });
  if (shown->MyCollider()) shown->MyCollider()->SetEnabled(false);
  // Stopped before the hand is hidden, or a running BlinkHand could fade it in again.
  handRoutine.Stop();
  HideTutorialHand();
  co_await Pop(shown);
}

Task BaseBalloonPopManager::ShowTutorialHand(Ref<Balloon> balloon) {
  if (!handObj && handPrefab) handObj = &handPrefab->Instantiate(&balloon->Owner());
  if (!handObj) co_return;
  handObj->SetParent(&balloon->Owner());
  // Cancels the lane's scale so that the hand keeps its size: a lane at 0.5 gives the hand 2. The
  // first lane's scale stands for them all.
  handObj->SetLocalScale(Vec3(1 / parents[0]->LocalScale().x));
  const Vec3 burst = balloon->Particle() ? balloon->Particle()->Owner().LocalPosition() : Vec3(0);
  handObj->SetLocalPosition(burst + Vec3(0, kHandAboveBurst, 0));
  handObj->SetWorldRotation(kNoRotation);
  co_await BlinkHand(indexToPop);
}

void BaseBalloonPopManager::OnClickBalloon(Balloon& balloon) {
  const int index = GetIndexToPop(balloon);
  if (inTutorial) {
    // Tutorial taps are not recorded, and a wrong one has no effect at all.
    if (index == indexToPop) clickedInTutorial = true;
    return;
  }
  if (isComplete) return;
  const bool isRight = index == indexToPop;
  // A tap while a balloon bursts is a miss, though the record still says whether it carried the
  // number asked for.
  if (isRight && !IsBursting()) {
    // The counter moves at the tap, ahead of currentCount, which rises when the pop is over: the
    // first right tap shows 1 while currentCount is still 0.
    if (counter) counter->PageCount(std::min(currentCount + 1, totalCount));
    // The pop says the number at once, and the answer is recorded after what was heard.
    StartRightPop(balloon);
  } else {
    FlyOff(balloon);
  }
  BalloonPopData{.coordinate = TapPlaceOf(balloon),
                 .answer = fmt::format("{}", index + 1),
                 .isCorrect = isRight}
      .Send();
}

Task BaseBalloonPopManager::Pop(Ref<Balloon> balloon) {
  const std::string name = SoundAt(info->NumberLetter, GetIndexToPop(*balloon), "NumberLetter");
  // The swell takes its length from the number's spoken name, so the burst comes as the word ends.
  // The returned length is unused because the sound itself is awaited.
  Swell(*balloon, SoundPath(name).Load());
  co_await PlaySoundForDataCollection(name);
  Burst(*balloon);
  if (correctSfx) {
    SoundManager::Play(correctSfx, false, 1, kVoiceSource);
    co_await Seconds(correctSfx->Length());
  }
  // Tested again because the balloon may have gone during the waits above.
  if (balloon) BalloonReachedTop(*balloon);
}

Task BaseBalloonPopManager::AfterPop(bool wasLast) {
  if (!wasLast) co_await OnPopped();
}

Task BaseBalloonPopManager::RepeatPrompt() {
  // The prompt plays on through the next wait.
  SayPrompt(indexToPop);
  co_return;
}

void BaseBalloonPopManager::Finish() {
  if (timer) timer->StopTimer();
  const int seconds = timer ? timer->CurrentTime() : 0;
  PlayOutro(std::vector{ExerciseTimer::FormatTime(seconds)});
}

// The numbers variant.

std::vector<int> NumbersBalloonPopManager::SetUpKeywords(std::span<const std::string> keywords) {
  return NumberIndexes(keywords).value_or(std::vector<int>{});
}

int NumbersBalloonPopManager::GetIndexToPopupForTutorial(const std::string& keyword) {
  const auto indexes = NumberIndexes(std::span(&keyword, 1));
  return indexes ? indexes->front() : 0;
}

// The bag is refilled only when empty, so each pair of draws holds both targets, though one number
// can end a bag and open the next. It holds numbers, not indexes: for targets 3 and 7 it is filled
// with 3 and 7, and drawing 7 returns index 6.
int NumbersBalloonPopManager::GetIndexToPopup() {
  if (stack.empty()) {
    const auto targets = NumberIndexes(info->Keywords);
    for (const int index : targets.value_or(std::vector<int>{})) stack.push_back(index + 1);
  }
  const int drawn = Random::Int(0, static_cast<int>(stack.size()));
  const int number = stack[drawn];
  stack.erase(stack.begin() + drawn);
  return number - 1;
}

Task NumbersBalloonPopManager::OnPopped() {
  co_await Seconds(kNextTargetPause);
  indexToPop = GetIndexToPopup();
  // Awaited, so isPlayingCorrectSound stays up and right taps miss until the new target has been
  // named.
  co_await SayPrompt(indexToPop);
}

}  // namespace tesslo::TessloExerciseBalloon
