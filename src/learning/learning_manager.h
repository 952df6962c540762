/// The learning screen: one lesson of the chosen topic, with a big button for each of its
/// exercises, the way to the lessons beside it, and the result popup once the lesson is cleared.
/// A press on a button launches its exercise through the loading scene.
#pragma once

#include "content/masterdata/tables/course_tables.h"
#include "engine/scene/component.h"
#include "shell/exercise_info.h"

namespace tesslo {

class IDataController;
class Image;
class LearningQuizResultPopup;
class Text;
struct ExerciseRow;
struct LessonDataInfo;

/// One exercise button. Unreleased and empty buttons show the coming-soon label.
class LearningExerciseItem : public Component {
 public:
  void SetItem(int lessonId, int64_t contentId, ExerciseType type, int id);
  void SetEmptyItem();
  /// The icon of the kind; a missing picture is logged and the former icon stays.
  void SetImage();
  void OnClickButton();

  int64_t ContentID() const { return contentId; }
  ExerciseType Type() const { return exerciseType; }
  int ExerciseID() const { return exerciseId; }
  int LessonID() const { return lessonId; }
  /// Whether the cleared mark shows.
  bool IsSuccess() const;
  void SetSuccess(bool success);

  Ref<Image> exerciseImage;
  Ref<Object> successIcon;
  Ref<Object> comingsoonText;

  TESSLO_DESCRIBE(LearningExerciseItem, (Component), exerciseImage, successIcon, comingsoonText,
                  OnClickButton)

 private:
  /// What the book scene reads when it starts.
  void KeepBookContext(const ExerciseRow& row) const;

  int64_t contentId = 0;
  ExerciseType exerciseType = ExerciseType::none;
  int exerciseId = 0;
  int lessonId = 0;
};

class LearningManager : public Component {
 public:
  void OnClickPrevButton();
  void OnClickNextButton();
  /// What the progress store tells of a first clear; the screen only logs it.
  void OnCompleteContent(int lessonId, ExerciseInfo exerciseInfo);

  void Init();
  void LoadData();
  /// The buttons to the lessons before and after this one.
  void CheckEnableButton();
  /// Once the lesson is cleared: tells the progress store, and shows the result popup the first
  /// time.
  void CheckClearExercise();
  /// Shows another lesson: in place, or afresh through the loading scene while content comes in
  /// bundles, which then never calls `onFinished`.
  void LoadPageData(int lessonId, const Action& onFinished);
  /// Slides the buttons in from the side that the child went to.
  void MoveAnimation(bool isNext);

  int CurrentLessonIndex() const { return currentLessonIndex; }

  Ref<Text> titleText;
  Ref<Object> prevButton;
  Ref<Object> nextButton;
  std::vector<Ref<LearningExerciseItem>> exerciseItems;
  Ref<Object> contentObject;
  Ref<LearningQuizResultPopup> quizResultPopup;
  Ref<Image> comingSoonImage;

  TESSLO_DESCRIBE(LearningManager, (Component), titleText, prevButton, nextButton, exerciseItems,
                  contentObject, quizResultPopup, comingSoonImage, OnClickPrevButton,
                  OnClickNextButton)

 private:
  void OnCreate() override;
  void OnStart() override;
  /// The progress entry of the shown lesson; none without progress or without an entry.
  LessonDataInfo* ShownLesson() const;
  /// Goes to the lesson at that index of the topic's list, if there is one.
  void ChangeLesson(int index);
  void Replay(int lessonId);

  /// The topic's lessons, in table order.
  std::vector<const MasterInfoTessloLesson*> lessonList;
  /// The shown lesson; its progress entry is looked up when needed, since entries move.
  int lessonDataInfoId = 0;
  int currentLessonIndex = -1;
  std::shared_ptr<IDataController> dataController;
  /// The buttons that the shown lesson fills.
  int shownCount = 0;
};

/// A button of a test layout that makes an exercise the current one without the learning screen.
class SetupExericeseInfo : public Component {
 public:
  void SetExerciseInfo();

  ExerciseType exerciseType = ExerciseType::none;
  int exerciseID = 0;

  TESSLO_DESCRIBE(SetupExericeseInfo, (Component), exerciseType, exerciseID, SetExerciseInfo)

 private:
  void OnStart() override;
};

}  // namespace tesslo
