/*
 * Drives the game as one long task, Play, which loads the row, runs InitializeGame once per round
 * and ends with the outro. A round advances through two completions: countedAll, fired by
 * CountingOver after the planks are counted, and sumShown, fired by RunCheck after the sum has
 * been said. The scene's objects report through FinishCounting, DropGroup and CheckAnswer, and
 * read shared state such as canClick and gameType. ResetAllState takes a round back to its empty
 * gap without starting it over.
 */
#include "games/logbridge/addition_game_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "games/common/exercise_game.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/loading_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

using Records = CommonDataCollectionManager;

constexpr char kRowName[] = "MasterInfoTesslo2StemAddition";
constexpr float kAfterLastCount = 1.5f;
constexpr float kBeforeGroups = 0.5f;
constexpr float kBeforeCrossing = 1;
constexpr float kOutroDelay = 1;

Task WaitFor(TaskHandle handle) {
  co_await Until([handle] { return handle.IsDone(); });
}

}  // namespace

void AdditionGameManager::OnStart() {
  _instance = this;
  SetCameraSize();
  SetAddedNumber(0);
  if (backButton) backButton->onBack.Add(this, [this] { StopAll(); });
  StartTask(Play());
}

void AdditionGameManager::SetCameraSize() {
  Camera* camera = Camera::Main();
  if (!camera || Screen::Height() <= 0) return;
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  camera->orthographicSize = CameraSizeFor(aspect, answer);
}

Task AdditionGameManager::Play() {
  co_await LoadingPopup::Show();
  const Completion<> introOver;
  if (!LoadGameData(introOver)) {
    LoadingPopup::Hide();
    LeaveExercise();
    co_return;
  }
  if (bridge) bridge->SetBackground(answer, false);
  LoadingPopup::Hide();
  co_await introOver;
  for (;;) {
    co_await InitializeGame();
    // With three rounds the count runs 0, 1, 2 and the loop ends after 2. The check follows the
    // round, so at least one is played.
    if (currentGameCount + 1 >= allGameCount) break;
    LoadNextGame();
  }
  // Set before the outro, so closing the scene from here on records a finished exercise.
  isComplete = true;
  SequenceManager::S_Outro(std::nullopt, kOutroDelay);
  if (countPanel) countPanel->HideAllNumbers();
}

bool AdditionGameManager::LoadGameData(const Completion<>& introOver) {
  gameInfo = FindExerciseRow<MasterInfoTesslo2StemAddition>(kRowName);
  if (!gameInfo) return false;
  gameType = GameTypeOf(gameInfo->Type);
  if (const auto problem = RangeProblem(gameType, gameInfo->RandomRange)) {
    Log::Error("{} {} cannot be played: {}", kRowName, gameInfo->Tesslo2StemAdditionMid, *problem);
    return false;
  }
  // Round code such as InitializeGame and RunCheck dereferences these three unchecked, so a scene
  // lacking one is refused here.
  if (!bridge || !logCreator || !countPanel) {
    Log::Error("{} needs its bridge, its shelf and its counting panel", kRowName);
    return false;
  }
  // From here on gameInfo is known to be set, which OnDestroy relies on when it writes the result.
  isStarted = true;
  allGameCount = RoundCount(gameInfo->RandomRange);
  SetAnswer();
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, gameInfo->IntroText,
                               gameInfo->CloseSentence, gameInfo->IntroSentenceAudio,
                               gameInfo->CloseSentenceAudio, introOver);
  return true;
}

void AdditionGameManager::SetAnswer() {
  answer = DrawAnswer(gameInfo->RandomRange, currentGameCount);
}

void AdditionGameManager::FindSceneParts() {
  // Called in every round, but looks up just what is still missing. The walker is the loader's
  // first child and is given the component if it has none.
  if (!character) {
    CharacterLoader* loader = Scenes::Find<CharacterLoader>();
    if (loader && loader->Owner().ChildCount() > 0) {
      Object& walker = loader->Owner().Child(0);
      character = walker.Get<AdditionCharacter>();
      if (!character) character = &walker.Add<AdditionCharacter>();
    }
  }
  if (!tuto && countPanel && countPanel->Owner().Parent()) {
    if (Object* panel = countPanel->Owner().Parent()->FindChild("TutoPanel")) {
      tuto = panel->Get<AdditionTutorial>();
    }
  }
}

Task AdditionGameManager::InitializeGame() {
  correct = false;
  co_await EndOfFrame();
  FindSceneParts();
  // The last round's completions are already done and would let the awaits below pass at once.
  countedAll = {};
  sumShown = {};
  bridge->SetBackground(answer, true);
  // The music first: starting it stops the voice source, which carries the walk-in's steps.
  PlaySound(gameInfo->Bgm, true, kMusicSource);
  if (character) {
    character->InitPositions(true);
  } else {
    // Without a walker there is no arrival to open the groups to the pointer.
    canClick = true;
  }
  co_await countedAll;
  // The gap is full once the sum has been said; a crossing that finds it emptied waits again.
  do {
    co_await sumShown;
    // Cleared before the crossing is tried, so a sum finished during FinishAdding's wait is still
    // seen by the next turn of the loop.
    sumShown = {};
  } while (!co_await FinishAdding());
}

void AdditionGameManager::FinishCounting(int currentCount) {
  if (currentCount < answer || countedAll.IsDone()) return;
  StartTask(CountingOver());
}

Task AdditionGameManager::CountingOver() {
  co_await Seconds(kAfterLastCount);
  countPanel->HideAllNumbers();
  co_await Seconds(kBeforeGroups);
  logCreator->CreateAllInstance(answer);
  bridge->SetTouchType(Education::Add, false);
  // Fired last, once the groups stand on the shelf and the bridge has been switched to adding.
  countedAll();
}

Drop AdditionGameManager::DropGroup(const LogGroup& group) {
  const Drop drop = DropOf(addedNumber, group, answer);
  if (drop == Drop::Wrong) {
    PlayWrongSound();
    // Rebuilds the shelf, the dropped group included, so the caller must not rely on that group
    // after Drop::Wrong.
    ResetAllState();
  }
  return drop;
}

TaskHandle AdditionGameManager::CheckAnswer(int currentLogsCount) {
  // Runs on the manager because the check can remove the very group that waits for it.
  return StartTask(RunCheck(currentLogsCount));
}

Task AdditionGameManager::RunCheck(int currentLogsCount) {
  // addedNumber already includes the group that has just landed; OnBridgeAnswer adds it before the
  // glide.
  switch (LandingOf(addedNumber, answer, countPanel->IsOnAllNumbers())) {
    case Landing::Filled: {
      bridge->OnHighlight();
      logCreator->RemoveAllLogs();
      const Completion<> said;
      // Waits for the task and not for said, which stays undone when ShowCalcText returns early
      // and would hold this check forever.
      co_await WaitFor(countPanel->StartTask(countPanel->ShowCalcText(said)));
      // A sum without its second number cannot be crossed; the groups come back instead.
      if (said.IsDone()) {
        sumShown();
      } else {
        ResetAllState();
      }
      break;
    }
    case Landing::WrongPair:
      PlayWrongSound();
      ResetAllState();
      break;
    case Landing::FirstGroup:
      SayNumber(currentLogsCount);
      bridge->OnHighlight();
      break;
  }
}

TaskOf<bool> AdditionGameManager::FinishAdding() {
  co_await Seconds(kBeforeCrossing);
  if (answer != addedNumber) {
    ResetAllState();
    co_return false;
  }
  // Clears the panel's sum but leaves addedNumber, which LoadNextGame resets.
  countPanel->ResetAddingText();
  StartTask(bridge->ShowAllBridgeNumber());
  if (character) {
    const Completion<> crossed;
    character->StartTask(character->CorrectAnswer(crossed));
    co_await crossed;
  }
  countPanel->HideAllNumbers();
  co_return true;
}

void AdditionGameManager::LoadNextGame() {
  currentCouting = 1;
  // Raised before SetAnswer, which draws the answer by the new round's index.
  ++currentGameCount;
  SetAddedNumber(0);
  SetAnswer();
}

void AdditionGameManager::ResetAllState() {
  canClick = true;
  // correct, currentCouting and countedAll keep their values, so the planks need no recounting.
  SetAddedNumber(0);
  bridge->ResetAddingState();
  logCreator->ReCreateLogs();
}

void AdditionGameManager::SetAddedNumber(int value) {
  if (value == 0) {
    if (countPanel) countPanel->ResetAddingText();
    addedNumber = 0;
    return;
  }
  if (countPanel) countPanel->AddNumber(value);
  // Groups of 3 and 4 reach the panel as 3 and 4, while this total goes to 3 and then 7.
  addedNumber += value;
}

void AdditionGameManager::UseTutorial() {
  if (tuto) tuto->useTuto = false;
}

void AdditionGameManager::SayNumber(int number) {
  if (!gameInfo) return;
  const std::string path = SoundAt(gameInfo->NumberAudio, number - 1, "NumberAudio");
  if (path.empty()) return;
  PlaySound(path, false, kVoiceSource);
  Records::AudioPlayed(path);
}

void AdditionGameManager::PlayWrongSound() {
  if (gameInfo) PlaySound(gameInfo->WrongAnswerAudio, false, kVoiceSource);
}

void AdditionGameManager::AdditionDataCollection(int count, bool isWrong) {
  std::vector<PosData> line = lineData ? lineData->GetLineData() : std::vector<PosData>{};
  if (gameType == GameType::Bridge) {
    RecordAnswer(BridgeData{.questionInfo = logCreator->GetLogsCountsForAnswers(),
                            .answer = std::to_string(count),
                            .line = std::move(line),
                            .isCorrect = !isWrong});
  } else {
    RecordAnswer(AdditionData{.objectIinteracted = count, .line = std::move(line)});
  }
}

void AdditionGameManager::OnClickBackButton() {
  // OnStart has put StopAll on this button's onBack; without a button the closing steps are done
  // here.
  if (backButton) return backButton->GoBack();
  StopAll();
  Records::UnitClose(Records::ButtonType::back);
  LeaveExercise();
}

void AdditionGameManager::StopAll() {
  Log::Info("Click BackButton");
  SoundManager::AllStop();
  StopAllTasks();
}

void AdditionGameManager::OnDestroy() {
  if (isStarted) RecordExerciseEnd(isComplete, gameInfo->Version);
  // Another manager may have registered itself by now, and its entry must stay.
  if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace tesslo::TessloExerciseLogBridge
