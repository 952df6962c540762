/// The walker: it comes in from the left bank, waits before the gap, and once the bridge is built
/// crosses it, cheers and walks off the far bank.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/task.h"

namespace tesslo::TessloExerciseLogBridge {

enum class PositionName { Start, BeforeBridge, AfterBridge, End };
enum class AniState { Idle, Walk, Good, Wonder };

class AdditionCharacter : public Component {
 public:
  /// Takes its stops from the bridge; `goNextPos` walks on to the next one, after which groups
  /// may be dragged.
  void InitPositions(bool goNextPos);
  /// To the next stop, from the start again after the last.
  Task GoNextPosition(Action onFinish);
  void PlayWalkSound();
  void SetAnimationState(AniState state);
  /// Across the bridge, a cheer, and off the far bank.
  Task CorrectAnswer(Action onFinish);
  /// Turns toward the viewer's right, or back.
  Task TurnCharacter(bool right);

  int CurrentPositionIndex() const { return currentPositionIndex; }
  bool IsWalking() const { return walking; }

  std::vector<Ref<Object>> positions;
  Ref<Animator> anim;

  TESSLO_DESCRIBE(AdditionCharacter, (Component), positions, anim)

 private:
  void OnCreate() override;
  void OnUpdate() override;

  int currentPositionIndex = 0;
  bool walking = false;
  float fTime = 0;
  float ranTime = 0;
};

}  // namespace tesslo::TessloExerciseLogBridge
