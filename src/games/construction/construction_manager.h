/// The construction puzzle. One keyword of the row is drawn; its picture falls apart and the child
/// puts it together again, part by part. Then the camera swings round, the picture bursts, and
/// the keyword stands there as a model that the child can turn with a finger and tap, hear named,
/// and leave through the complete button.
#pragma once

#include "content/masterdata/tables/common_construction.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "games/common/exercise_back_button.h"
#include "games/construction/construction_object.h"
#include "games/construction/construction_quest.h"
#include "learning/datacollection/line_data_collection.h"

namespace tesslo::Construction {

class ConstructionManager : public Component {
 public:
  /// Indexes into the row's EffectAudio.
  enum class SoundEffect { SeparatePart, PickPart, Success, Fail, Complete, ChangeView, Boom };

  static inline Ref<ConstructionManager> instance;

  /// The keyword, unless the voice is still speaking.
  void PlayKeywordSound();
  void PlayEffectSound(SoundEffect type);
  /// A part is in its place; the last one finishes the puzzle.
  void FinishConstruction();

  ConstructionQuest* Quest() const { return quest.Get(); }
  bool IsTutorial() const { return isTutorial; }
  void SetTutorial(bool value) { isTutorial = value; }
  bool CanClick() const { return canClick; }
  void SetCanClick(bool value) { canClick = value; }
  bool IsFinishPuzzle() const { return answerCounter >= allAnswerCount; }
  bool IsFinishAllGame() const { return isFinishAllGame; }
  LineDataCollection* Sampler() const { return lineDataCollection.Get(); }
  /// The tutorial hand on the canvas; none once it is gone.
  Object* HandParent() const;
  const std::string& Keyword() const { return keyword; }
  ConstructionObject* Model() const { return keyword3DObject.Get(); }

  /// Holds "KeywordButton", "CompleteButton" and "HandParent".
  Ref<Object> canvas;
  Ref<ParticleSystem> boomEffect;
  /// The painted backdrop, which fades out as the model comes.
  Ref<MeshRenderer> paintRender;
  Ref<ExerciseBackButton> backButton;
  /// Where the quest and the model stand.
  Ref<Object> stage;
  float sensitivity = 2.4f;

  TESSLO_DESCRIBE(ConstructionManager, (Component), canvas, boomEffect, paintRender, backButton,
                  stage, sensitivity)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  Task Play();
  void CheckTutorial();
  void InitailizeConstruction();
  Task FinishRoutine();
  Task MoveCamera(float speed);
  Task FadeBackdrop(float speed);
  void ShowModel();
  void TurnModel();
  void ShowKeywordButton(bool show);
  void ShowCompleteButton(bool show);
  Task Complete();
  void Leave();
  /// The camera's station of that number, or none.
  Object* Station(int index) const;

  const MasterInfoCommonConstruction* constructionData = nullptr;
  int exerciseId = 0;
  std::string keyword;
  int allAnswerCount = 0;
  int answerCounter = 0;
  int currentAnswerIndex = 0;
  int nextCameraIndex = 0;
  Vec3 cameraAngles{0};
  Ref<ConstructionObject> keyword3DObject;
  Ref<LineDataCollection> lineDataCollection;
  Vec3 rotation{0};
  float deltaPos = 0;
  Ref<ConstructionQuest> quest;
  bool isTutorial = false;
  bool isFinishAllGame = false;
  bool canClick = false;
};

}  // namespace tesslo::Construction
