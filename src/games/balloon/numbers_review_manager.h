/// The numbers review: ten balloons, one to ten, rise in any order, and the child pops them in
/// counting order while a voice asks for each number in turn.
#pragma once

#include "games/balloon/balloon_pop_manager.h"

namespace tesslo::TessloExerciseBalloon {

/// One tap during play, as recorded.
struct NumbersReviewData {
  /// The number asked for.
  int questionInfo = 0;
  BalloonPopData::Coordinate coordinate;
  std::string answer;
  bool isCorrect = false;

  void Send() const;

  TESSLO_DESCRIBE(NumbersReviewData, (), questionInfo, coordinate, answer, isCorrect)
};

class NumbersReviewManager : public AbstractBalloonPopManager {
 public:
  static constexpr int COUNT = 10;

  NumbersReviewManager() {
    LimitOfWaitingBalloons = 5;
    totalCount = COUNT;
  }

  void BalloonReachedTop(Balloon& balloon) override;
  void OnClickBalloon(Balloon& balloon) override;

  TESSLO_DESCRIBE(NumbersReviewManager, (AbstractBalloonPopManager))

 private:
  void OnCreate() override;
  void Initialize();
  Task Play();
  Task Tutorial();
  Task ShowTutorialHand(Ref<Balloon> balloon);
  void HideTutorialHand();
  Task Pop(Ref<Balloon> balloon) override;
  /// Says the popped number's name, then asks for the next one.
  Task AfterPop(bool wasLast) override;
  Task RepeatPrompt() override;
  void Finish();
};

}  // namespace tesslo::TessloExerciseBalloon
