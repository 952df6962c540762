/// The state machine that an Animator plays: parameters, and layers of states with their clips and
/// transitions. docs/animation.md describes how to write one.
#pragma once

#include <map>

#include "engine/anim/animation_clip.h"

namespace tesslo {

class Animator;

struct StateInfo {
  std::string name;
  /// Seconds, at the state's own speed.
  float length = 0;
  /// 1 at the clip's end; it goes on counting.
  float normalizedTime = 0;
};

/// Code attached to a state. It is shared by every animator that plays the controller.
class StateBehaviour : public Referable {
 public:
  virtual void OnStateEnter(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const StateInfo&, int /*layer*/) {}
  /// Two passes after the pose has been written: to move the whole figure, then to adjust limbs.
  virtual void OnStateMove(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void OnStateIK(Animator&, const StateInfo&, int /*layer*/) {}
};

/// "jump", "!isOn", or a parameter compared with a number by ==, !=, < or >.
struct Condition {
  /// Throws when it is none of these.
  static Condition Parse(std::string_view text);
  bool Holds(float parameterValue) const;

  std::string_view parameter;
  char relation = '!';
  float number = 0;
};

struct Transition {
  std::string to;
  /// All must hold. With none, the transition waits for the clip's end.
  std::vector<std::string> when;
  /// Not before this share of the clip has played.
  std::optional<float> exitTime;
  /// Seconds of cross-fade.
  float blend = 0;

  TESSLO_DESCRIBE(Transition, (), to, when, exitTime, blend)
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  std::vector<Transition> transitions;
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;

  TESSLO_DESCRIBE(AnimatorState, (), name, clip, speed, transitions, behaviours)
};

struct AnimatorLayer {
  const AnimatorState* Find(std::string_view stateName) const;

  std::string name;
  float weight = 1;
  /// The layer starts in the first.
  std::vector<AnimatorState> states;
  /// Tried before the current state's own. Only a trigger leads back into the current state.
  std::vector<Transition> fromAnyState;

  TESSLO_DESCRIBE(AnimatorLayer, (), name, weight, states, fromAnyState)
};

enum class ParameterKind { Trigger, Bool, Int, Float };
TESSLO_DESCRIBE_ENUM(ParameterKind, Trigger, Bool, Int, Float)

class AnimatorController : public Asset {
 public:
  static constexpr std::string_view kAssetType = "AnimatorController";

  void Check() const override;
  /// A clip written inside its state goes by the state's name.
  AnimationClip* FindClip(std::string_view clipName) const;

  std::map<std::string, ParameterKind, std::less<>> parameters;
  std::vector<AnimatorLayer> layers;

  TESSLO_DESCRIBE(AnimatorController, (), parameters, layers)

 private:
  void CheckTransition(const AnimatorLayer& layer, const Transition& transition) const;
};

}  // namespace tesslo
