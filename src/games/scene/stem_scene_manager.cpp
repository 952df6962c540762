/*
 * Picks the habitat for the running exercise, opens its stage and turns the stage's finish into
 * the outro. Creation settles the global exercise info first and derives the habitat from it,
 * since the start step indexes both habitat lists by that value. The row pointer also marks that a
 * stage could be opened, and the closing record depends on it.
 */
#include "games/scene/stem_scene_manager.h"

#include "games/common/exercise_game.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace {

constexpr char kRowName[] = "MasterInfoTesslo2StemScene";
constexpr float kOutroDelay = 1;

}  // namespace

void SceneHelper::StemSceneCollection(const std::string& word) {
  RecordAnswer(StemSceneData{.interactedWord = word});
}

void StemSceneManager::OnCreate() { Initialize(); }

void StemSceneManager::Initialize() {
  InitDataParse();
  InitStage();
}

void StemSceneManager::InitDataParse() {
  ExerciseInfo& exercise = GlobalStateData::exerciseInfo;
  // An exercise already chosen is kept; only an unset one takes the component's own id.
  if (exercise.exerciseType != ExerciseType::none) return;
  exercise = {
      .contentID = 0, .exerciseType = ExerciseType::tesslo2_stem_scene, .exerciseID = exerciseID};
}

void StemSceneManager::InitStage() {
  currSceneType = ScenePicture::StageOf(GlobalStateData::exerciseInfo.exerciseID);
}

void StemSceneManager::OnStart() {
  for (const Ref<SceneStageManager>& stage : transArray) {
    if (stage) stage->Owner().SetActive(false);
  }
  for (const Ref<Object>& world : trans3dArray) {
    if (world) world->SetActive(false);
  }
  row = FindExerciseRow<MasterInfoTesslo2StemScene>(kRowName);
  if (!row) return LeaveExercise();
  const auto index = static_cast<size_t>(currSceneType);
  if (index >= transArray.size() || !transArray[index]) {
    Log::Error("the scene picture has no stage {}", index);
    // With the row cleared, OnDestroy writes no end for an exercise that never opened.
    row = nullptr;
    return LeaveExercise();
  }
  SceneStageManager& stage = *transArray[index];
  if (backButton) {
    backButton->onBack.Add(this, [this, stage = Ref<SceneStageManager>(&stage)] {
      if (stage) stage->Stop();
      StopAllTasks();
      SoundManager::AllStop();
    });
  }
  stage.SetShadowAlpha(0);
  stage.Open(*row, [this, stage = Ref<SceneStageManager>(&stage)] {
    // The outro gets the same delay of 1 s, which is the time the groups have to reach their row.
    if (stage) stage->LineUpForOutro(kOutroDelay);
    OnFinish();
  });
  if (index < trans3dArray.size() && trans3dArray[index]) trans3dArray[index]->SetActive(true);
}

void StemSceneManager::OnFinish() {
  SequenceManager::S_Outro(std::nullopt, kOutroDelay);
  isComplete = true;
}

void StemSceneManager::OnDestroy() {
  if (row) RecordExerciseEnd(isComplete, row->Version);
}

}  // namespace tesslo
