/*
 * Records first clears and reports them to a handler. ClearContent takes the current lesson and
 * exercise from GlobalStateData and calls KeepClear only for an exercise not yet cleared; Mark
 * then holds the clear in `unreported_` until Apply.
 */
#include "learning/data_controller.h"

#include "shell/global_state_data.h"

namespace tesslo {

void IDataController::Apply() {
  if (!onCompleteContent_ || !unreported_) return;
  const FirstClear clear = *unreported_;
  unreported_.reset();
  // Both members are emptied before the handler runs, so it may set a new handler or call Apply
  // again without hearing of the same clear twice.
  std::exchange(onCompleteContent_, nullptr)(clear.lessonId, clear.exerciseInfo);
}

void IDataController::ClearContent(Action onComplete) {
  const FirstClear clear{GlobalStateData::lessonID, GlobalStateData::exerciseInfo};
  const LessonDataInfo& lesson = contentDataInfo_.GetOrAddDataInfo(clear.lessonId);
  if (lesson.IsClearExercise(clear.exerciseInfo.contentID)) return CallIfSet(onComplete);
  KeepClear(clear, std::move(onComplete));
}

void IDataController::Mark(const FirstClear& clear) {
  contentDataInfo_.GetOrAddDataInfo(clear.lessonId).ClearExercise(clear.exerciseInfo.contentID);
  unreported_ = clear;
}

void IDataController::BeginWith(ContentDataInfo progress) {
  contentDataInfo_ = std::move(progress);
  isLoad_ = true;
}

}  // namespace tesslo
