/*
 * Plays controllers: each animator lazily builds a Run, which holds the current and the fading
 * state of every layer. StepAll steps the active animators in turn. A step first moves each layer
 * on, taking at most one transition, telling the behaviours and raising clip events; then it mixes
 * all layers, writes the pose and calls the move and IK handlers. Handlers may play another state,
 * swap the controller or deactivate the object, so the code works on copies, holds the Run by
 * shared pointer and keeps asking IsCurrent.
 */
#include "engine/anim/animator.h"

#include "engine/anim/pose_mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tesslo {
namespace {

/// Sums of frame times fall a hair short of round lengths.
constexpr float kTimeSlack = 1e-4f;

// Every animator created, active or not; StepAll drops the entries that have become null.
std::vector<Ref<Animator>> animators;

/// A state and how long it has played.
struct Playing {
  float ClipLength() const { return state->clip ? state->clip->Length() : 0; }
  // A clip of length 0 never loops, which also keeps the fmod and the divisions by the length away
  // from zero.
  bool Loops() const { return ClipLength() > 0 && state->clip->loop; }

  PoseMixer::Sample Sample(float weight) const {
    if (!state) return {};
    // A looping clip of 2 seconds is sampled at 1.5 when the state has played for 5.5. Without a
    // loop the time runs on past the end, where a track holds its last key.
    const double clipTime = Loops() ? std::fmod(time, ClipLength()) : time;
    return {state->clip.get(), static_cast<float>(clipTime), weight};
  }

  StateInfo Info() const {
    const float length = ClipLength();
    // The time is not wrapped: 3 seconds into a 2-second loop counts as about 1.5. A state without
    // a clip counts as finished, at 1.
    return {state->name, state->speed > 0 ? length / state->speed : length,
            length > 0 ? static_cast<float>(time + kTimeSlack) / length : 1};
  }

  const AnimatorState* state = nullptr;
  double time = 0;
  // Set by the first step in the state; until then its behaviours have had no enter call and get
  // no exit call either.
  bool isEntered = false;
};

}  // namespace

/// One controller being played. It is shared, because the code that it calls may replace it.
class Animator::Run {
 public:
  struct Layer {
    Playing current;
    Playing fading;
    float blend = 0;
    float blended = 0;
    float weight = 1;
  };

  // Starts every layer in its first state, which AnimatorController::Check guarantees to exist.
  // The shared controller is kept because the layers point into its states.
  explicit Run(Animator& animator) : controller(animator.controller), animator_(animator) {
    for (const AnimatorLayer& source : controller->layers) {
      Layer& layer =
          layers.emplace_back(Layer{.current = {&source.states.front()}, .weight = source.weight});
      if (animator.randomPhase && layer.current.Loops()) {
        layer.current.time = Random::Float(0, layer.current.ClipLength());
      }
    }
  }

  void Step(float deltaTime) {
    if (!std::exchange(isBound_, true)) BindClips();
    for (int i = 0; i < std::ssize(layers) && IsCurrent(); ++i) StepLayer(i, deltaTime);
    if (!IsCurrent()) return;
    for (const Layer& layer : layers) {
      // A quarter of a second into a one-second blend, the new state has share 0.25 and the old
      // one 0.75. A blend of 0 gives the new state everything at once.
      const float share = layer.blended < layer.blend ? layer.blended / layer.blend : 1;
      const PoseMixer::Sample samples[] = {layer.fading.Sample((1 - share) * layer.weight),
                                           layer.current.Sample(share * layer.weight)};
      mixer_.AddLayer(samples);
    }
    mixer_.Write();
    // These run after the pose is written, so what they change on the objects is not overwritten
    // by this step.
    for (const auto handler : {&StateBehaviour::OnStateMove, &StateBehaviour::OnStateIK}) {
      for (int i = 0; i < std::ssize(layers); ++i) Notify(handler, layers[i].current, i);
    }
  }

  void Enter(int index, Playing next, float blend) {
    Layer& layer = layers[index];
    // Only one fading state is kept: entering a third state in the middle of a blend drops the
    // oldest at once.
    layer.fading = std::exchange(layer.current, next);
    layer.blend = blend;
    layer.blended = 0;
    if (layer.fading.isEntered) Notify(&StateBehaviour::OnStateExit, layer.fading, index);
  }

  const std::shared_ptr<AnimatorController> controller;
  std::vector<Layer> layers;

 private:
  using Handler = void (StateBehaviour::*)(Animator&, const StateInfo&, int);

  // False once a handler has deactivated the animator or caused its Run to be replaced; the rest
  // of the step is then skipped.
  bool IsCurrent() const { return animator_.IsActive() && animator_.run_.get() == this; }

  void BindClips() {
    for (const AnimatorLayer& layer : controller->layers) {
      for (const AnimatorState& state : layer.states) {
        if (state.clip) mixer_.Bind(animator_.Owner(), *state.clip);
      }
    }
  }

  void StepLayer(int index, float deltaTime) {
    Layer& layer = layers[index];
    if (const Transition* transition = TakeTransition(index)) {
      Enter(index, {controller->layers[index].Find(transition->to)}, transition->blend);
    }
    const bool isFirstStep = !std::exchange(layer.current.isEntered, true);
    Notify(isFirstStep ? &StateBehaviour::OnStateEnter : &StateBehaviour::OnStateUpdate,
           layer.current, index);

    // An event at time 0 is due at -0.0001, so on the first step the window opens at -0.0002 to
    // include it. Later steps start exactly where the last one ended, so no event is raised twice.
    const double before = layer.current.time - (isFirstStep ? 2 * kTimeSlack : 0);
    layer.current.time += deltaTime * layer.current.state->speed;
    if (layer.fading.state) layer.fading.time += deltaTime * layer.fading.state->speed;
    layer.blended += deltaTime;
    // A layer of weight 0 still advances and takes transitions, but its clip events stay silent.
    if (layer.weight > 0) RaiseEvents(layer.current, before);
  }

  bool IsTrigger(std::string_view parameter) const {
    // The lookup is not tested, as Check has made sure that every parameter in a condition exists.
    return controller->parameters.find(parameter)->second == ParameterKind::Trigger;
  }

  bool IsOpen(const Transition& transition, const Playing& playing, bool needsTrigger) const {
    // Without conditions a transition waits for the end of the clip; with conditions it may open
    // at once. An exit time of 0.75 on a 2-second clip opens at 1.5 seconds and stays open, since
    // the time is not wrapped.
    const float exitTime = transition.exitTime.value_or(transition.when.empty() ? 1 : 0);
    if (playing.time + kTimeSlack < exitTime * playing.ClipLength()) return false;
    for (const std::string& text : transition.when) {
      const Condition condition = Condition::Parse(text);
      if (!condition.Holds(animator_.GetFloat(condition.parameter))) return false;
      if (IsTrigger(condition.parameter)) needsTrigger = false;
    }
    return !needsTrigger;
  }

  const Transition* FindTransition(int index) const {
    const Playing& playing = layers[index].current;
    for (const Transition& transition : controller->layers[index].fromAnyState) {
      // A transition from any state back into the current one must use a trigger. A condition that
      // merely stays true would otherwise restart the state on every step.
      if (IsOpen(transition, playing, transition.to == playing.state->name)) return &transition;
    }
    for (const Transition& transition : playing.state->transitions) {
      if (IsOpen(transition, playing, false)) return &transition;
    }
    return nullptr;
  }

  const Transition* TakeTransition(int index) {
    const Transition* transition = FindTransition(index);
    if (!transition) return nullptr;
    for (const std::string& text : transition->when) {
      const std::string parameter(Condition::Parse(text).parameter);
      // Layers step in order, so a trigger spent here is already cleared when the next layer
      // looks.
      if (IsTrigger(parameter)) animator_.ResetTrigger(parameter);
    }
    return transition;
  }

  /// Takes copies, because a handler may change the state or the clip's events.
  void RaiseEvents(Playing playing, double after) {
    if (!playing.state->clip) return;
    for (const ClipEvent& event : std::vector(playing.state->clip->events)) {
      // Raises what falls after `after` and up to the present time. For a 2-second loop stepping
      // from 4.4 to 4.6, an event at 0.5 is due at 0.4999 and moves on by two loops to 4.4999, so
      // it is raised. A step longer than the loop still raises each event once.
      double due = event.time - kTimeSlack;
      if (playing.Loops() && due <= after) {
        due += (std::floor((after - due) / playing.ClipLength()) + 1) * playing.ClipLength();
      }
      if (due <= after || due > playing.time || !IsCurrent()) continue;
      Argument argument;
      if (!event.text.empty()) argument = event.text;
      // An object takes precedence over the text when an event has both.
      if (event.object) argument = event.object;
      animator_.Owner().CallComponents(event.method, argument);
    }
  }

  // Takes a copy of the state, since a handler may enter another one and change the layer under
  // it.
  void Notify(Handler handler, Playing playing, int index) {
    for (const auto& behaviour : playing.state->behaviours) {
      if (!behaviour || !IsCurrent()) continue;
      Guarded("a state behaviour",
              [&] { (*behaviour.*handler)(animator_, playing.Info(), index); });
    }
  }

  Animator& animator_;
  PoseMixer mixer_;
  bool isBound_ = false;
};

void Animator::OnCreate() { animators.emplace_back(this); }

void Animator::OnDisable() {
  // Disabling just this component keeps the state; only an object that is no longer active in the
  // tree is taken back to the start.
  if (Owner().IsActiveInTree() || !run_) return;
  values_.clear();
  for (size_t i = 0; i < run_->layers.size(); ++i) {
    // Resets the layers in place, which keeps their weights and the bound clips. No exit handler
    // is called, and the first states are entered anew on the next step.
    run_->layers[i] = {.current = {&run_->controller->layers[i].states.front()},
                       .weight = run_->layers[i].weight};
  }
}

// Builds the Run on first use and again after the controller was changed. Callers hold the
// returned pointer while they use it, because a handler may reset run_.
std::shared_ptr<Animator::Run> Animator::CurrentRun() {
  if (run_ && run_->controller != controller) run_.reset();
  if (!run_ && controller) run_ = std::make_shared<Run>(*this);
  return run_;
}

void Animator::StepAll(float deltaTime) {
  std::erase(animators, nullptr);
  // Goes by index, because a handler may create an animator and make the vector grow; the new one
  // is then stepped in the same pass.
  for (size_t i = 0; i < animators.size(); ++i) {
    Animator* animator = animators[i];
    if (!animator || !animator->IsActive()) continue;
    if (const auto run = animator->CurrentRun()) run->Step(deltaTime * animator->speed);
  }
}

void Animator::SetFloat(const std::string& name, float value) {
  if (controller && !controller->parameters.contains(name)) {
    Log::Warning("The animator of {} has no parameter {}", Owner().Path(), name);
  }
  // An unknown name is stored despite the warning, and values may be set before there is a
  // controller.
  values_[name] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const auto value = values_.find(name);
  return value == values_.end() ? 0 : value->second;
}

void Animator::PlayFrom(const std::string& state, float normalizedTime) {
  const std::shared_ptr<Run> run = CurrentRun();
  for (int i = 0; run && i < std::ssize(run->layers); ++i) {
    if (controller->layers[i].Find(state)) return PlayFrom(state, i, normalizedTime);
  }
  Log::Warning("The animator of {} has no state {}", Owner().Path(), state);
}

void Animator::PlayFrom(const std::string& state, int layer, float normalizedTime) {
  const std::shared_ptr<Run> run = CurrentRun();
  Playing next{run && layer >= 0 && layer < std::ssize(run->layers)
                   ? controller->layers[layer].Find(state)
                   : nullptr};
  if (!next.state) {
    return Log::Warning("The animator of {} has no state {} in layer {}", Owner().Path(), state,
                        layer);
  }
  next.time = normalizedTime * next.ClipLength();
  // The old state's exit handlers run now, but the new state is entered only on the next step,
  // which may first take a transition out of it.
  run->Enter(layer, next, 0);
}

StateInfo Animator::CurrentState(int layer) {
  const std::shared_ptr<Run> run = CurrentRun();
  if (!run || layer < 0 || layer >= std::ssize(run->layers)) return {};
  return run->layers[layer].current.Info();
}

int Animator::CurrentClipCount(int layer) {
  const std::shared_ptr<Run> run = CurrentRun();
  if (!run || layer < 0 || layer >= std::ssize(run->layers)) return 0;
  const Run::Layer& played = run->layers[layer];
  const bool fading = played.blended < played.blend && played.fading.state;
  return (played.current.state && played.current.state->clip ? 1 : 0) +
         (fading && played.fading.state->clip ? 1 : 0);
}

int Animator::LayerIndex(std::string_view name) const {
  for (int i = 0; controller && i < std::ssize(controller->layers); ++i) {
    if (controller->layers[i].name == name) return i;
  }
  return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  const std::shared_ptr<Run> run = CurrentRun();
  if (!run || layer < 0 || layer >= std::ssize(run->layers)) return;
  // The weight lives in the Run, so a Rebind or another controller brings back the one from the
  // asset.
  run->layers[layer].weight = Clamp01(weight);
}

float Animator::LayerWeight(int layer) {
  const std::shared_ptr<Run> run = CurrentRun();
  return run && layer >= 0 && layer < std::ssize(run->layers) ? run->layers[layer].weight : 0;
}

}  // namespace tesslo
