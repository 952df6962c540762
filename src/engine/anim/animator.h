/// Plays an AnimatorController on its object and the objects below it. Deactivating the object
/// takes it back to its first states and clears its parameters.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace tesslo {

class Animator : public Component {
 public:
  /// A trigger stays set until a transition uses it.
  void SetTrigger(const std::string& name) { SetFloat(name, 1); }
  void ResetTrigger(const std::string& name) { SetFloat(name, 0); }
  void SetBool(const std::string& name, bool value) { SetFloat(name, value); }
  void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(const std::string& name, float value);
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  float GetFloat(std::string_view name) const;

  /// Goes straight to the state of that name, in the first layer that has one.
  void Play(const std::string& state) { PlayFrom(state, 0); }
  void PlayFrom(const std::string& state, float normalizedTime);
  /// Goes straight to the state of that name in that layer only.
  void PlayFrom(const std::string& state, int layer, float normalizedTime);
  /// Transitions are taken after the frame's tasks; during a cross-fade this is the new state.
  StateInfo CurrentState(int layer = 0);
  /// How many clips play on the layer: one, two while one state fades into the next, none
  /// without a clip.
  int CurrentClipCount(int layer = 0);

  /// -1 when there is none.
  int LayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float LayerWeight(int layer);

  /// Starts afresh and looks for the objects to move again.
  void Rebind() { run_.reset(); }

  /// The runtime calls this.
  static void StepAll(float deltaTime);

  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  /// Starts looping first states at a random point, so that a crowd does not move in step.
  bool randomPhase = false;

  TESSLO_DESCRIBE(Animator, (Component), controller, speed, randomPhase, SetTrigger, Play)

 private:
  class Run;

  void OnCreate() override;
  void OnDisable() override;
  /// None without a controller.
  std::shared_ptr<Run> CurrentRun();

  std::map<std::string, float, std::less<>> values_;
  std::shared_ptr<Run> run_;
};

}  // namespace tesslo
