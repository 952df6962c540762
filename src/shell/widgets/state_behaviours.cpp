/*
 * Lets animator states set parameters and call methods on scene objects. The callbacks of
 * TargetStateMachine meet in On, which calls Apply when the callback is the chosen one, so the
 * effects here mostly supply just Apply. Delayed effects go through WaitForSeconds, which runs
 * them on one shared CoroutineCaller. touchAniStateValue acts on enter and exit directly.
 */
#include "shell/widgets/state_behaviours.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

Ref<CoroutineCaller> coroutineCaller;

}  // namespace

void SendMessageTo(Object& target, std::string_view method, const std::string& text) {
  Argument argument;
  // Empty text leaves the argument as default-built, so the method is not handed an empty string.
  if (!text.empty()) argument = text;
  target.CallComponents(method, argument);
}

void SendMessageTo(std::string_view objectName, std::string_view method, const std::string& text) {
  if (Object* target = Scenes::FindObject(objectName)) SendMessageTo(*target, method, text);
}

void TargetStateMachine::On(TargetState happened, Animator& animator, const StateInfo& info,
                            int layer) {
  // With OnStateUpdate chosen, Apply runs at every update callback, not once a visit to the state.
  if (happened == targetState) Apply(animator, info, layer);
}

void TargetStateMachine::OnStateEnter(Animator& animator, const StateInfo& info, int layer) {
  On(TargetState::OnStateEnter, animator, info, layer);
}

void TargetStateMachine::OnStateUpdate(Animator& animator, const StateInfo& info, int layer) {
  On(TargetState::OnStateUpdate, animator, info, layer);
}

void TargetStateMachine::OnStateExit(Animator& animator, const StateInfo& info, int layer) {
  On(TargetState::OnStateExit, animator, info, layer);
}

void TargetStateMachine::OnStateMove(Animator& animator, const StateInfo& info, int layer) {
  On(TargetState::OnStateMove, animator, info, layer);
}

void TargetStateMachine::OnStateIK(Animator& animator, const StateInfo& info, int layer) {
  On(TargetState::OnStateIK, animator, info, layer);
}

void TargetStateMachine::WaitForSeconds(float waitingTime, Action onComplete) {
  // Tries the kept caller, then one already in the scenes, inactive ones included, and creates one
  // last. The order avoids a second caller and leaves a valid one to dereference below.
  if (!coroutineCaller) coroutineCaller = Scenes::Find<CoroutineCaller>(Search::All);
  if (!coroutineCaller) coroutineCaller = &Object::Create("CoroutineCaller").Add<CoroutineCaller>();
  EngineExtension::WaitForSeconds(*coroutineCaller, waitingTime, std::move(onComplete));
}

void CallIntParameter::Apply(Animator& animator, const StateInfo&, int) {
  animator.SetInteger(parameterName, value);
}

void RandomParameters::Apply(Animator& animator, const StateInfo&, int) {
  // A maxValue of 0 or less writes 0 without drawing, so the range is never empty or reversed.
  animator.SetInteger(parameterName, maxValue > 0 ? Random::Int(0, maxValue) : 0);
}

void MoveRandomly::Apply(Animator& animator, const StateInfo&, int) {
  // A maximum below the minimum is raised to it: 3 and 1 wait exactly 3 seconds.
  const float wait = Random::Float(minWaitingTime, std::max(minWaitingTime, maxWaitingTime));
  WaitForSeconds(wait, Bind(&animator, [this, &animator] {
                   // The number is drawn when the wait ends, from the maxValue of that moment. A
                   // negative maxValue counts as 0, which keeps the upper bound at 1 or more.
                   animator.SetInteger(parameterName, Random::Int(0, std::max(maxValue, 0) + 1));
                 }));
}

void CallSendMessage::Apply(Animator&, const StateInfo&, int) {
  // Looked up before the wait, so an object that appears during it is not found.
  Object* target = Scenes::FindObject(gameObjectName);
  if (!target) return;
  // Method and text are copied now; later changes to methodName or valueName do not reach a
  // pending call.
  WaitForSeconds(waitingTime, Bind(target, [target, method = methodName, text = valueName] {
                   SendMessageTo(*target, method, text);
                 }));
}

void touchAniStateValue::OnStateEnter(Animator& animator, const StateInfo&, int) {
  animator.SetBool("isTouch", true);
}

void touchAniStateValue::OnStateExit(Animator& animator, const StateInfo&, int) {
  // Undoes what OnStateEnter set before raising Play, so the two flags are not both left on by
  // this exit.
  animator.SetBool("isTouch", false);
  animator.SetBool("Play", true);
}

}  // namespace tesslo
