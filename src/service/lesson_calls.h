/// The calls that keep the current kid's lesson progress on the service. The app reaches them
/// through WebServerManager.
#pragma once

#include "service/messages/lesson_messages.h"
#include "service/service_call.h"

namespace tesslo {

/// One answer of a lesson's quiz.
struct LessonQuizUnit {
  int64_t time = 0;
  std::string answer;
  int answerCount = 0;
};

class ITessloStemStructure {
 public:
  /// The lessons and no message, or no lessons and a message for the user; and how the call went.
  using ListCallback = std::function<void(const std::optional<StemLessonList>& lessons,
                                          const std::string& message, CallOutcome outcome)>;

  virtual ~ITessloStemStructure() = default;

  virtual void LessonList(ListCallback response) = 0;
  /// These two answer false without a box.
  virtual void CompleteExercise(int64_t exerciseId, FinishCallback response) = 0;
  virtual void CompleteLesson(int lessonId, int starCount,
                              const std::vector<LessonQuizUnit>& answerPaper,
                              FinishCallback response) = 0;
  /// Answers only NONE; a failure shows the restart box.
  virtual void LessonInit(int lessonId, ResponseCallback<ErrCode> response) = 0;
};

/// Speaks the token account's messages.
class GATessloStemEvent final : public ITessloStemStructure {
 public:
  void LessonList(ListCallback response) override;
  void CompleteExercise(int64_t exerciseId, FinishCallback response) override;
  void CompleteLesson(int lessonId, int starCount, const std::vector<LessonQuizUnit>& answerPaper,
                      FinishCallback response) override;
  void LessonInit(int lessonId, ResponseCallback<ErrCode> response) override;
};

}  // namespace tesslo
