/*
 * Carries a cake game from start to end record, leaving the questions themselves to the derived
 * class. OnStart checks the scene and the row, then starts Play, which loops over question, review
 * and next question. StartQuestion returns once the child may act; from then on the loop only
 * waits for reviewDue, which the derived class sets after the last answered slot. The sound
 * helpers read the row's lists and share one voice source for numbers and signs.
 */
#include "games/cake/cake_game.h"

#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/common/exercise_game.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/sequence_manager.h"
#include "shell/app_manager.h"
#include "shell/loading_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseCake {
namespace {

using Records = CommonDataCollectionManager;

constexpr float kReviewStart = 0.5f;
constexpr float kReviewSign = 0.8f;
constexpr float kReviewNumber = 1;
constexpr float kReviewEnd = 2;
constexpr float kBetweenQuestions = 1.5f;
constexpr float kOutroDelay = 1;

bool VoiceIsBusy() {
  // A missing voice source counts as busy, so unforced sounds are dropped and forced ones still go
  // ahead.
  return !SoundManager::FindAudioSource(CakeGame::kVoiceSource) ||
         SoundManager::IsPlaying(CakeGame::kVoiceSource);
}

}  // namespace

void CakeGame::OnStart() {
  if (!Scenes::Find<Canvas>()) {
    Log::Warning("No canvas in this scene pz check");
    return BackButtonEvent();
  }
  if (!HasOwnParts() || !backButton || !gameCountText || !question) {
    Log::Warning("Something not exit");
    return BackButtonEvent();
  }
  backButton->onBack.Add(this, [this] {
    Log::Info("Click BackButton");
    StopAll();
  });
  quizInfo = FindExerciseRow<MasterInfoTesslo2StemAdditionQuiz>(kRowName);
  if (!quizInfo) return LeaveExercise();
  if (const auto problem = RowProblem()) {
    Log::Error("{} {} cannot be played: {}", kRowName, quizInfo->Tesslo2StemAdditionQuizMid,
               *problem);
    return LeaveExercise();
  }
  LoadGameData();
  // Set only after the row is found and loaded; OnDestroy relies on it before reading quizInfo.
  isStarted = true;
  // The corner shows the first sum's number already under the intro.
  SetGameCountText();
  StartTask(Play());
}

void CakeGame::StopAll() {
  SoundManager::AllStop();
  StopAllTasks();
}

void CakeGame::BackButtonEvent() {
  if (backButton) return backButton->GoBack();
  Log::Info("Click BackButton");
  StopAll();
  Records::UnitClose(Records::ButtonType::back);
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

// Numbers start at 1 and the list at 0, so 12 plays entry 11 and 0 plays nothing. Only a sound
// with a path is recorded as played.
void CakeGame::PlayNumberSound(int number, bool force) {
  if (number < 1 || !quizInfo) return;
  if (!force && VoiceIsBusy()) return;
  const std::string path = SoundAt(quizInfo->NumberSound, number - 1, "NumberSound");
  if (path.empty()) return;
  PlaySound(path, false, kVoiceSource);
  Records::AudioPlayed(path);
}

void CakeGame::PlayEffect(int index, bool force) {
  if (!quizInfo || (!force && VoiceIsBusy())) return;
  const std::string path = SoundAt(quizInfo->SoundEffect, index, "SoundEffect");
  if (!path.empty()) PlayOneShotSound(path, kEffectSource);
}

void CakeGame::PlayMath(int index, bool force) {
  if (!quizInfo || (!force && VoiceIsBusy())) return;
  const std::string path = SoundAt(quizInfo->MathAudio, index, "MathAudio");
  if (!path.empty()) PlaySound(path, false, kVoiceSource);
}

void CakeGame::SetGameCountText() {
  if (gameCountText) {
    gameCountText->SetText(fmt::format("{}/{}", currentGameCount + 1, allGameCount));
  }
}

Task CakeGame::Play() {
  co_await LoadingPopup::Show();
  LoadingPopup::Hide();
  co_await ShowIntro();
  PlaySound(quizInfo->Bgm, true, kMusicSource);
  do {
    co_await StartQuestion();
    co_await Until([this] { return reviewDue; });
    // Cleared before the review, or the next question's wait would end at once.
    reviewDue = false;
    co_await PlayReview();
    OnReviewOver();
  } while (co_await NextQuestion());
}

Task CakeGame::ShowIntro() {
  const Completion<> introOver;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, quizInfo->IntroSentence,
                               quizInfo->OutroSentence, quizInfo->IntroSentenceAudio,
                               quizInfo->OutroSentenceAudio, introOver);
  co_await introOver;
}

// For 12 + 5 = 17 the voice says "12", then plus and "5", then equals and "17". PlayMath gets i -
// 1 because no sign precedes the first number. The 0.8 second pause separates sign and number,
// which use the same voice source. The whole review takes 7.9 seconds: 0.5 + 3 × 1.8 + 2.
Task CakeGame::PlayReview() {
  CakeTray* tray = Tray();
  const std::vector<int> numbers = question->QuestionData();
  co_await Seconds(kReviewStart);
  for (int i = 0; i < CakeEquation::questionStep; ++i) {
    tray->AllSizeDown();
    question->OutlineEffectForMath(i);
    if (i > 0) PlayMath(i - 1, true);
    co_await Seconds(kReviewSign);
    if (i < static_cast<int>(numbers.size())) PlayNumberSound(numbers[i], true);
    OnReviewSlot(i);
    question->OutlineEffectForNumber(i);
    tray->ReSizeSamplesForCalcIndex(false, i);
    co_await Seconds(kReviewNumber);
  }
  co_await Seconds(kReviewEnd);
  inReview = false;
}

TaskOf<bool> CakeGame::NextQuestion() {
  Log::Info("on next");
  ++currentGameCount;
  if (currentGameCount >= allGameCount) {
    Finish();
    co_return false;
  }
  Tray()->ShowSamples(false, 0);
  question->ResetValues();
  // The quiz's slots take the same 1.5 seconds to fade out. With a shorter pause, StartQuestion
  // would write the new numbers into text that is still visible.
  co_await Seconds(kBetweenQuestions);
  co_return true;
}

void CakeGame::Finish() {
  // Set before the outro, so leaving while it plays still counts as complete.
  isComplete = true;
  SequenceManager::S_Outro(std::nullopt, kOutroDelay);
}

void CakeGame::OnDestroy() {
  // An exercise left early is recorded too, with isComplete false.
  if (isStarted && MayWriteEnd()) RecordExerciseEnd(isComplete, quizInfo->Version);
}

}  // namespace tesslo::TessloExerciseCake
