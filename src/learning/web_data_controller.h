/// Progress kept by the web service. Nothing changes here until the service has confirmed it; a
/// request that fails ends in a message box and does not call back.
#pragma once

#include "learning/data_controller.h"

namespace tesslo {

struct StemLessonList;

class WebDataController final : public IDataController {
 public:
  void FinishLesson(Action onComplete = {}) override;
  void TryContent(const LessonDataInfo& info, Action onComplete = {}) override;
  void OpenLesson(int lessonId, Action onComplete = {}) override;
  void Load(Action onComplete = {}) override;
  void Save(Action = {}) override {}

  void AddLessonDataInfo(int lessonId, Action onComplete = {});

 private:
  void KeepClear(const FirstClear& clear, Action onComplete) override;
  void Merge(const StemLessonList& list);
};

}  // namespace tesslo
