/// The lesson progress of the current kid, wherever it is kept. The one in use is
/// `AppManager::dataController`. Every callback may be none, or a `Completion<>`.
#pragma once

#include "engine/core/ref.h"
#include "learning/content_data_info.h"
#include "shell/exercise_info.h"

namespace tesslo {

class IDataController : public Referable {
 public:
  using CompleteContentHandler = std::function<void(int lessonId, ExerciseInfo exercise)>;

  /// Empty until Load.
  ContentDataInfo& DataInfo() { return contentDataInfo_; }
  /// True as soon as Load has started.
  bool IsLoad() const { return isLoad_; }

  void SetOnCompleteContent(CompleteContentHandler handler) {
    onCompleteContent_ = std::move(handler);
  }
  /// Tells that handler of a first clear that it has not heard of, and then drops the handler.
  void Apply();

  /// Clears the current exercise of the current lesson.
  void ClearContent(Action onComplete = {});
  virtual void FinishLesson(Action onComplete = {}) = 0;
  /// Empties a lesson's clears for a replay.
  virtual void TryContent(const LessonDataInfo& info, Action onComplete = {}) = 0;
  virtual void OpenLesson(int lessonId, Action onComplete = {}) = 0;
  virtual void Load(Action onComplete = {}) = 0;
  /// Calls back only when it has written something.
  virtual void Save(Action onComplete = {}) = 0;

 protected:
  struct FirstClear {
    int lessonId = 0;
    ExerciseInfo exerciseInfo;
  };

  /// Keeps the clear, through Mark, and then calls back.
  virtual void KeepClear(const FirstClear& clear, Action onComplete) = 0;
  void Mark(const FirstClear& clear);
  void BeginWith(ContentDataInfo progress);

 private:
  ContentDataInfo contentDataInfo_;
  bool isLoad_ = false;
  std::optional<FirstClear> unreported_;
  CompleteContentHandler onCompleteContent_;
};

}  // namespace tesslo
