/// Code for the states of an animator's state machine: set a parameter, set a random one, or ask
/// an object to run a method, each on the state's enter, update, exit, move or IK.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace tesslo {

/// Runs the waits of the state behaviours, which cannot run tasks of their own. It belongs to the
/// current scene, so a change of scene ends what waits.
class CoroutineCaller : public Component {
 public:
  TESSLO_DESCRIBE(CoroutineCaller, (Component))
};

class TargetStateMachine : public StateBehaviour {
 public:
  enum class TargetState { OnStateEnter, OnStateUpdate, OnStateExit, OnStateMove, OnStateIK };
  TESSLO_DESCRIBE_NESTED_ENUM(TargetState, OnStateEnter, OnStateUpdate, OnStateExit, OnStateMove,
                              OnStateIK)

  void OnStateEnter(Animator& animator, const StateInfo& info, int layer) override;
  void OnStateUpdate(Animator& animator, const StateInfo& info, int layer) override;
  void OnStateExit(Animator& animator, const StateInfo& info, int layer) override;
  void OnStateMove(Animator& animator, const StateInfo& info, int layer) override;
  void OnStateIK(Animator& animator, const StateInfo& info, int layer) override;
  virtual void Apply(Animator&, const StateInfo&, int /*layerIndex*/) {}

  /// On the scene's CoroutineCaller, made when there is none.
  static void WaitForSeconds(float waitingTime, Action onComplete);

  TargetState targetState = TargetState::OnStateEnter;

  TESSLO_DESCRIBE(TargetStateMachine, (), targetState)

 private:
  void On(TargetState happened, Animator& animator, const StateInfo& info, int layer);
};

class CallIntParameter : public TargetStateMachine {
 public:
  void Apply(Animator& animator, const StateInfo&, int) override;

  std::string parameterName;
  int value = 0;

  TESSLO_DESCRIBE(CallIntParameter, (TargetStateMachine), parameterName, value)
};

/// From 0 to `maxValue` - 1.
class RandomParameters : public TargetStateMachine {
 public:
  void Apply(Animator& animator, const StateInfo&, int) override;

  std::string parameterName;
  int maxValue = 0;

  TESSLO_DESCRIBE(RandomParameters, (TargetStateMachine), parameterName, maxValue)
};

/// After a random wait, from 0 to `maxValue`, both included.
class MoveRandomly : public TargetStateMachine {
 public:
  void Apply(Animator& animator, const StateInfo&, int) override;

  std::string parameterName;
  int maxValue = 0;
  float minWaitingTime = 0.1f;
  float maxWaitingTime = 1;

  TESSLO_DESCRIBE(MoveRandomly, (TargetStateMachine), parameterName, maxValue, minWaitingTime,
                  maxWaitingTime)
};

/// After a wait, has the object of that name run a method, with `valueName` as its text if any.
class CallSendMessage : public TargetStateMachine {
 public:
  void Apply(Animator& animator, const StateInfo&, int) override;

  std::string gameObjectName;
  std::string methodName;
  std::string valueName;
  float waitingTime = 0;

  TESSLO_DESCRIBE(CallSendMessage, (TargetStateMachine), gameObjectName, methodName, valueName,
                  waitingTime)
};

/// "isTouch" while its state plays; on leaving, "Play" as well.
class touchAniStateValue : public StateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const StateInfo&, int) override;
  void OnStateExit(Animator& animator, const StateInfo&, int) override;

  TESSLO_DESCRIBE(touchAniStateValue, ())
};

/// Has the object of that name run the method, with the text if there is one; nothing when either
/// is missing.
void SendMessageTo(std::string_view objectName, std::string_view method, const std::string& text);
void SendMessageTo(Object& target, std::string_view method, const std::string& text);

}  // namespace tesslo
