/*
 * Runs each question of the tile quiz up to the moment its review is due. StartQuestion gives the
 * same three numbers to equation, tray and tile panel, then brings them in on a timed schedule.
 * StartRight runs Right once per filled slot, which advances the equation, deals new tiles and,
 * after the third slot, sets reviewDue for CakeGame's loop.
 */
#include "games/cake/addition_quiz_manager.h"

#include "games/common/exercise_game.h"
#include "learning/datacollection/record_answer.h"
#include "shell/app_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseCake {
namespace {

constexpr float kCountShows = 0.2f;
constexpr float kFirstSlotWaits = 1.5f;
constexpr float kTrayComesIn = 0.5f;
constexpr float kTilesCome = 1.5f;
constexpr float kTrayHasCome = 2;
constexpr float kTilesPulse = 1;
constexpr float kNextTilesDealt = 1.2f;
constexpr float kNextTilesShow = 0.5f;
constexpr float kNextCupcakesGrow = 1;

}  // namespace

void AdditionQuizManager::OnCreate() { instance = this; }

std::optional<std::string> AdditionQuizManager::RowProblem() const {
  return QuizRowProblem(quizInfo->NumberAnswer, quizInfo->CupcakeColor);
}

// CakeGame::OnStart calls this only after RowProblem has reported nothing, so the row's entries
// are read here without a check.
void AdditionQuizManager::LoadGameData() {
  allGameCount = fixedGameCount;
  const std::vector<int> candidates =
      QuizCandidates(quizInfo->NumberAnswer[0], quizInfo->NumberAnswer[1]);
  for (const int total : candidates) Log::Info("candidate {}", total);
  quizData = DrawQuizQuestions(quizInfo->Type, candidates, quizInfo->CupcakeColor);
  for (const AdditionQuizData& data : quizData) {
    Log::Info("{} = {} + {} ({}, {})", data.answer, data.questionNumbers[0],
              data.questionNumbers[1], data.sampleSprites[0], data.sampleSprites[1]);
  }
}

Task AdditionQuizManager::StartQuestion() {
  const AdditionQuizData& data = quizData[currentGameCount];
  question->InitializeQuestionData(data.questionNumbers);
  Samples->InitializeSamples(data.questionNumbers, data.sampleSprites);
  numberPanel->InitializeNumberPanel(data.questionNumbers);
  co_await Seconds(kCountShows);
  SetGameCountText();
  question->ShowCurrentQuestion(kFirstSlotWaits);
  Samples->ShowSamples(true, kTrayComesIn);
  numberPanel->ShowNextNumberPanel(true, kTilesCome);
  co_await Seconds(kTrayHasCome);
  Samples->ReSizeSamplesForCalcIndex(false, -1);
  if (currentGameCount == 0) {
    co_await Seconds(kTilesPulse);
    numberPanel->PlayAffordanceAllNumber(true);
    isPassedTuto = true;
    co_await Seconds(kTilesPulse);
  }
  numberPanel->ResetAffordanceTimer();
  isTouched = false;
}

void AdditionQuizManager::StartRight() { StartTask(Right()); }

// ShowCurrentAnswer also schedules the next slot, which opens after 1 second. The new tiles follow
// at 1.2 seconds, when a slot is ready for them, and the cupcakes grow at 2.2.
Task AdditionQuizManager::Right() {
  question->ShowCurrentAnswer();
  if (question->CurrentCalcIndex() >= CakeEquation::questionStep) inReview = true;
  numberPanel->ShowPanel(false, 0);
  co_await Seconds(kNextTilesDealt);
  numberPanel->ShowNextNumberPanel(true, kNextTilesShow);
  if (inReview) {
    reviewDue = true;
    co_return;
  }
  Samples->AllSizeDown();
  co_await Seconds(kNextCupcakesGrow);
  Samples->ReSizeSamplesForCalcIndex(false, -1);
}

void AdditionQuizManager::PlayEffectSound(QuizEffectSound type, bool force) {
  switch (type) {
    case QuizEffectSound::Plus: return PlayMath(0, force);
    case QuizEffectSound::Equals: return PlayMath(1, force);
    // Silent, but it keeps its place in the enum: later values index the row's effects directly,
    // so Pick_Number reads entry 3.
    case QuizEffectSound::Show_Panel: return;
    default: return PlayEffect(static_cast<int>(type), force);
  }
}

void AdditionQuizManager::QuizDataCollection(int answer, bool isCorrect) {
  if (!AppManager::instance) return;
  LineDataCollection* line = LineDataCollector();
  RecordAnswer(AdditionQuizDataCollection{
      .questionInfo = numberPanel->GetCurrentExamples(),
      .answer = std::to_string(answer),
      .line = line ? line->GetLineData() : std::vector<PosData>{},
      .lineUp = currentGameCount + 1,
      .isCorrect = isCorrect,
  });
}

// The same condition as in QuizDataCollection, so the end is recorded only where dropped tiles are
// too.
bool AdditionQuizManager::MayWriteEnd() const { return AppManager::instance != nullptr; }

}  // namespace tesslo::TessloExerciseCake
