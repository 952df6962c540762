/// The sorting animal: two fields stand for two kinds of animal, and the animals come up one at a
/// time from a basket below the stage; the child drags each onto the field of its kind, where it
/// goes to its own place and says its name. When the first kind is "adults", an adult and its baby
/// come up together, adults to the left and babies to the right.
#pragma once

#include "content/masterdata/tables/tesslo2_sort.h"
#include "engine/anim/animator.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/common/drag_handler.h"
#include "games/common/exercise_back_button.h"
#include "learning/datacollection/line_data_collection.h"
#include "learning/exercise_timer.h"

namespace tesslo {

enum class FieldSide { LEFT, RIGHT };
TESSLO_DESCRIBE_ENUM(FieldSide, LEFT, RIGHT)

/// One release of an animal, as recorded.
struct DataCollection_SortingAnimal {
  std::vector<std::string> questionInfo;
  std::string interactedWord;
  std::vector<PosData> line;
  bool isCorrect = false;
  TESSLO_DESCRIBE(DataCollection_SortingAnimal, (), questionInfo, interactedWord, line, isCorrect)
};

/// A field of one kind: its picture, its title and the sign that says the kind's name.
class SortingAnimalField : public Component {
 public:
  const std::string& FieldType() const { return fieldType; }
  /// Says the kind and blinks the title after `delay`; the right field waits a little longer.
  Task StartSequence(float delay);
  Task TextAlphaAffordacneEffect();
  void SignPanelClicked();
  /// The sign answers from the moment play begins.
  void EnableSign();

  FieldSide fieldSide = FieldSide::LEFT;
  Ref<Text> titleText;
  Ref<Image> fieldImage;
  Ref<Button> signPanelButton;

  TESSLO_DESCRIBE(SortingAnimalField, (Component), fieldSide, titleText, fieldImage,
                  signPanelButton, SignPanelClicked)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  Task SaySign();
  const std::string& KindSound() const;

  std::string fieldType;
  const MasterInfoTesslo2Sort* mastertable = nullptr;
};

/// An animal to sort, on the holder that the drag component carries. Its model is the holder's
/// second child; the first is the bubble round a water animal.
class SortingAnimalMainTarget : public Component {
 public:
  void SetMyType(const std::string& type);
  const std::string& MyType() const { return myType; }
  void ReadyToPaly();
  bool IsLeft() const { return isLeft; }
  bool IsFieldHit() const { return isFieldHit; }
  bool IsAffordanceAvailable() const { return isAffordanceAvailable; }
  void SetAffordanceAvailable(bool available) { isAffordanceAvailable = available; }
  DragHandler* Drag() const { return dragHandler.Get(); }
  Animator* AnimationController() const { return animationController.Get(); }

  std::string animalName;
  std::string myNameSoundPath;
  bool isLeft = false;
  Ref<Object> destinationParent;
  std::shared_ptr<Template> destinationTransform;

  TESSLO_DESCRIBE(SortingAnimalMainTarget, (Component))

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// The model's parts, once its loader has built the animal.
  Task FindParts();
  bool Acts(const DragHandler* handler) const;
  void OnPress(DragHandler* handler);
  void OnRelease(DragHandler* handler);
  void Place();
  Task GoBack();
  Task AffordanceState();
  Task ShadowAlphaMod();
  Object* Model() const;

  std::string myType;
  Ref<DragHandler> dragHandler;
  Ref<Object> bubble;
  Ref<Object> shadowPlane;
  Ref<Object> shadowStage;
  Ref<Object> shadowCreature;
  Ref<Animator> animationController;
  Vec3 startPosition{0};
  bool isFieldHit = false;
  bool isAffordanceAvailable = false;
  float affordnaceTimaer = kAffordanceDelay;
  float randomIdleCount = 10;

  static constexpr float kAffordanceDelay = 6;
};

class SortingAnimalGameManager : public Component {
 public:
  static inline Ref<SortingAnimalGameManager> instance;

  /// One animal has been placed; the side does not matter.
  void CorrectAnswerState(FieldSide side);
  void DataCollectionSortingAnimal(const std::vector<std::string>& questionInfo,
                                   const std::string& interactionWord, bool isCorrect);
  const MasterInfoTesslo2Sort* Mastertable() const { return mastertable; }
  bool IsAppearSequenceNow() const { return isAppearSequenceNow; }
  const std::vector<std::string>& AnimalNameForDC() const { return animalNameForDC; }
  LineDataCollection* LineDataCollection() const { return lineDataCollection.Get(); }
  bool IsComplete() const { return isComplete; }
  /// Turns every destination to face the camera.
  void WatchMeIfYouWant();

  int maxTimeCount = 3599;
  Ref<Object> basket;
  Vec3 basketScaleForAdults{1};
  Ref<Object> stage;
  Vec3 stageScaleForAdults{1};
  std::shared_ptr<Template> targetPrefab;
  Ref<Object> tutorialHand;
  std::vector<float> basketDetinationPos;
  std::vector<Ref<Object>> leftDestinations;
  std::vector<Ref<Object>> rightDestinations;
  Ref<ExerciseTimer> timer;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(SortingAnimalGameManager, (Component), maxTimeCount, basket, basketScaleForAdults,
                  stage, stageScaleForAdults, targetPrefab, tutorialHand, basketDetinationPos,
                  leftDestinations, rightDestinations, timer, backButton, WatchMeIfYouWant)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  std::optional<std::string> RowProblem() const;
  void TargetInitialize();
  void MakeTargets(const std::string& names, const std::string& sounds, int category,
                   const std::vector<Ref<Object>>& destinations, bool isLeft);
  void MainTargetSetting();
  void CheckTutorial();
  Task Play();
  Task AppearAnimal(float delay);
  Task Lift(Ref<SortingAnimalMainTarget> target);
  Task Tutorial();
  void BeginPlay();
  Task EndGame();

  const MasterInfoTesslo2Sort* mastertable = nullptr;
  std::deque<Ref<SortingAnimalMainTarget>> targetAnimal;
  Ref<SortingAnimalMainTarget> mainTarget;
  Ref<SortingAnimalMainTarget> mainBabyTarget;
  int targetTatalCount = 0;
  int correctCount = 0;
  bool isAdultBaby = false;
  bool isFirstGame = false;
  bool isAppearSequenceNow = true;
  bool isFirstAppear = true;
  std::vector<std::string> animalNameForDC;
  Ref<tesslo::LineDataCollection> lineDataCollection;
  bool isComplete = false;
  bool isStarted = false;
  Completion<> introOver;
};

}  // namespace tesslo
