/// The tutorial hand of the log bridge: while the child has not yet pressed a group, it shows how a
/// group is carried from the shelf to the bridge, five seconds after adding begins and every five
/// seconds after that. Its first run holds the groups still until it arrives.
#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace tesslo::TessloExerciseLogBridge {

class AdditionTutorial : public Component {
 public:
  /// False, with the panel put away, when the exercise is already cleared.
  bool SetTutorialInfo();
  void StartTutorial();
  Task MoveHand();

  bool IsFirstTuto() const { return isFirstTuto; }
  bool IsMoving() const { return moving; }

  bool useTuto = false;
  Ref<Object> hand;
  float fWaitTime = 5;

  TESSLO_DESCRIBE(AdditionTutorial, (Component), hand, fWaitTime)

 private:
  void OnStart() override;
  void OnUpdate() override;
  void ShowHand(bool shown);

  bool isFirstTuto = true;
  bool moving = false;
  float fTime = 0;
};

}  // namespace tesslo::TessloExerciseLogBridge
