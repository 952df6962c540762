/// The cake activity: two sums, each of a group of ten or more cupcakes and a smaller one. The
/// child taps the cupcakes of each group to count them, the group's number goes into the
/// equation, and a review says the sum while its cupcakes grow.
#pragma once

#include "games/cake/cake_game.h"

namespace tesslo::TessloExerciseCake {

/// The activity's sounds: the first four are the row's effects, the signs are its words.
enum class ActivityEffectSound { Correct, Move_tray, Generate_number, Erase_number, Plus, Equals };

/// One counted tap, as recorded.
struct AdditionActivityDataCollection {
  int count = 0;
  /// The first addend, the second and the total.
  std::vector<int> randomInfo;
  /// 1 while the first group is counted, 2 for the second.
  int stepCompleted = 0;

  TESSLO_DESCRIBE(AdditionActivityDataCollection, (), count, randomInfo, stepCompleted)
};

class AdditionActivityManager : public CakeGame {
 public:
  static inline Ref<AdditionActivityManager> instance;
  static constexpr int fixedGameCount = 2;
  static constexpr int fixedCalcCount = 3;

  /// A tap on a cupcake of the group being counted; `onSuccess` hears whether it completed the
  /// group. Nothing happens while taps are locked or before the tutorial has played.
  void CountingCake(const std::function<void(bool)>& onSuccess);
  int CurrentAnswer() const;
  void PlayEffectSound(ActivityEffectSound type, bool force);
  void PlayCurrentNumberSound();
  void ActivityDataCollection();

  int CurrentCalcIndex() const { return question ? question->CurrentCalcIndex() : 0; }
  int Counting() const { return counting; }
  bool IsTouched() const { return isTouched; }
  bool IsPassedTuto() const { return isPassedTuto; }

  Ref<AdditionActivitySamples> Samples;
  Ref<Animator> tuto;

  TESSLO_DESCRIBE(AdditionActivityManager, (CakeGame), Samples, tuto)

 private:
  void OnCreate() override;
  bool HasOwnParts() const override { return bool(Samples); }
  std::optional<std::string> RowProblem() const override;
  void LoadGameData() override;
  Task StartQuestion() override;
  void OnReviewOver() override { Samples->ResetTimer(); }
  bool MayWriteEnd() const override { return true; }
  CakeTray* Tray() const override { return Samples.Get(); }
  void OnReviewSlot(int index) override;

  Task PlayTutorial();
  /// A group is counted: its number goes into the equation, then the next group or the review.
  Task Right();
  const ActivityData& Current() const { return activityData[currentGameCount]; }

  std::vector<ActivityData> activityData;
  int counting = 0;
  bool isTouched = true;
  bool isPassedTuto = false;
};

}  // namespace tesslo::TessloExerciseCake
