/// The sorting jar: things of two kinds wait in a row, each kind has its container on its side of
/// the screen and a sign with its name and count, and the child drags every thing into the
/// container of its kind. The containers and the signs say how many there are.
#pragma once

#include "content/masterdata/tables/tesslo2_sort.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer_listeners.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/common/exercise_back_button.h"
#include "games/sortingjar/jar_rule.h"
#include "learning/datacollection/line_data_collection.h"
#include "learning/exercise_timer.h"

namespace tesslo {

enum class Side { LEFT, RIGHT };
TESSLO_DESCRIBE_ENUM(Side, LEFT, RIGHT)

/// The kinds and their counts of one game, as recorded with each answer.
struct DataCollection_RandomInfo {
  std::vector<std::string> animal;
  std::vector<std::string> count;
  TESSLO_DESCRIBE(DataCollection_RandomInfo, (), animal, count)
};

struct DataCollection_SortingJar {
  DataCollection_RandomInfo randomInfo;
  std::string interactedWord;
  std::vector<PosData> line;
  bool isCorrect = false;
  TESSLO_DESCRIBE(DataCollection_SortingJar, (), randomInfo, interactedWord, line, isCorrect)
};

/// A container on one side: a fence, a bottle or a kennel. The scene has one of each type on each
/// side; those that the row does not name go away. One without spots is a fence's front, which
/// only blinks with it.
class SortingJarField : public Component {
 public:
  enum class FieldType { FENCE, BOTTLE02, BOTTLE03, BOTTLE04, KENNEL01, KENNEL02 };
  TESSLO_DESCRIBE_NESTED_ENUM(FieldType, FENCE, BOTTLE02, BOTTLE03, BOTTLE04, KENNEL01, KENNEL02)

  void FieldInitialize(const MasterInfoTesslo2Sort& row, int leftIndex, int rightIndex);
  /// The next free spot, which the thing dropped now takes; none when all are taken.
  Object* GetDestination();
  bool IsDestination() const { return isDestination; }
  const std::string& TargetName() const { return targetName; }

  Side side = Side::LEFT;
  FieldType fieldType = FieldType::FENCE;

  TESSLO_DESCRIBE(SortingJarField, (Component), side, fieldType)

 private:
  void OnDestroy() override;
  Task IntroState(int categoryIndex, bool isFrontFence);
  Task TextAlphaAffordacneEffect();
  Task Announce(int count, int categoryIndex);

  std::vector<Ref<Object>> destinations;
  bool isDestination = false;
  std::string targetName;
  const MasterInfoTesslo2Sort* masterInfo = nullptr;
};

/// One thing to sort: dragged by the child, it goes into the container of its kind, or back to
/// its place in the row.
class SortingJarDragableObject : public Component, public DragListener {
 public:
  const std::string& MyName() const { return myName; }
  bool IsDone() const { return isThisDone; }

  std::string myName;

  TESSLO_DESCRIBE(SortingJarDragableObject, (Component))

 private:
  bool WantsDrag(const PointerEvent&) const override { return !isThisDone; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  bool isThisDone = false;
};

/// The sign over a container: the kind's name and count, said again when it is tapped.
class SortingJarSignPanel : public Component {
 public:
  void SignTextInitialize(const std::string& leftOne, int leftCount, const std::string& rightOne,
                          int rightCount);
  void PanelClicked();

  Side side = Side::LEFT;
  Ref<Text> titleText;
  Ref<Text> countText;

  TESSLO_DESCRIBE(SortingJarSignPanel, (Component), side, titleText, countText, PanelClicked)

 private:
  Task SayCount();

  std::string titleTextOrigin;
  int lrCcount = 0;
  Ref<AudioSource> audioSource;
  bool isSourceLooked = false;
};

class SortingJarGameManager : public Component {
 public:
  static constexpr int maxObjectCount = 11;
  static inline Ref<SortingJarGameManager> instance;

  /// One thing has been sorted.
  void GameProgressState();
  void DataCollectionSortingJar(const std::string& interactedWord, bool isCorrect);
  const MasterInfoTesslo2Sort* Mastertable() const { return mastertable; }
  int LeftObjectCount() const { return counts.left; }
  int RightObjectCount() const { return counts.right; }
  LineDataCollection* GetLineDataCollection() const { return lineDataCollection.Get(); }
  void SetBusy(bool busy) { isDoSomeThingNow = busy; }

  bool isFieldIntroGo = false;

  int maxTimeCount = 3599;
  bool ThisIsTestForAffordanceOfAlpha = true;
  std::shared_ptr<Template> dragableObject;
  std::vector<Ref<Object>> dragObjectsParentList;
  Ref<Image> backGroundImage;
  Ref<Image> backGroundBottomImage;
  Ref<Object> tutorialHand;
  Ref<Object> blockTouchPanel;
  Ref<ExerciseTimer> timer;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(SortingJarGameManager, (Component), maxTimeCount, ThisIsTestForAffordanceOfAlpha,
                  dragableObject, dragObjectsParentList, backGroundImage, backGroundBottomImage,
                  tutorialHand, blockTouchPanel, timer, backButton)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// Why the row cannot be played, or empty.
  std::string RowProblem() const;
  void InitializeDragableObjects(const std::string& leftOne, const std::string& rightOne);
  void MakeObjects(const std::string& kind, int count);
  void InitializeField(int leftOne, int rightOne);
  Task IntroState();
  Task Tutorial();
  void BeginPlay();
  Task AffordanceState();
  Task GameEndState();
  void SetHintAlpha(float alpha);

  const MasterInfoTesslo2Sort* mastertable = nullptr;
  SortingJar::JarCounts counts;
  int progressCount = 0;
  std::vector<Ref<SortingJarDragableObject>> instanceList;
  DataCollection_RandomInfo randomInfo;
  Ref<LineDataCollection> lineDataCollection;
  bool isFirstGame = false;
  bool isDoSomeThingNow = true;
  float affordnaceTimaer = kAffordanceDelay;
  bool isComplete = false;
  bool isStarted = false;
  Completion<> introOver_;

  static constexpr float kAffordanceDelay = 6;
};

}  // namespace tesslo
