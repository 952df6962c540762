/*
 * Reads the conditions of transitions and checks and searches a controller's layers, states and
 * clips. Check is what lets the animator run without tests of its own: afterwards each layer has a
 * first state, each target exists in its own layer, and each condition can be read and names a
 * known parameter.
 */
#include "engine/anim/animator_controller.h"

#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {

Condition Condition::Parse(std::string_view text) {
  // "!ready" holds while ready is 0, and a bare "ready" while it is not. Neither form is trimmed,
  // so a stray space becomes part of the name.
  if (text.starts_with('!')) return {text.substr(1), '=', 0};
  const size_t sign = text.find_first_of("=!<>");
  if (sign == std::string_view::npos) return {text, '!', 0};
  const bool isOrder = text[sign] == '<' || text[sign] == '>';
  const std::string_view rest = text.substr(sign + 1);
  // Equality needs two signs: "count == 3" and "count != 3" are read, while "count = 3" throws.
  // For < and > the number follows directly, as in "speed > 0.5".
  const auto number = isOrder || rest.starts_with('=')
                          ? ParseNumber<float>(Trim(rest.substr(!isOrder)))
                          : std::nullopt;
  if (!number) throw std::runtime_error("the condition " + std::string(text) + " cannot be read");
  return {Trim(text.substr(0, sign)), text[sign], *number};
}

bool Condition::Holds(float parameterValue) const {
  switch (relation) {
    // Compares floats exactly, which suits flags, triggers and small whole numbers.
    case '=': return parameterValue == number;
    case '<': return parameterValue < number;
    case '>': return parameterValue > number;
    default: return parameterValue != number;
  }
}

// The first state of that name wins. The pointer leads into `states` and is valid only while that
// vector is unchanged.
const AnimatorState* AnimatorLayer::Find(std::string_view stateName) const {
  const auto state = std::ranges::find(states, stateName, &AnimatorState::name);
  return state == states.end() ? nullptr : &*state;
}

void AnimatorController::CheckTransition(const AnimatorLayer& layer,
                                         const Transition& transition) const {
  if (!layer.Find(transition.to)) throw std::runtime_error("unknown state " + transition.to);
  for (const std::string& text : transition.when) {
    if (!parameters.contains(Condition::Parse(text).parameter)) {
      throw std::runtime_error("unknown parameter in " + text);
    }
  }
}

void AnimatorController::Check() const {
  for (const AnimatorLayer& layer : layers) {
    if (layer.states.empty()) throw std::runtime_error("a layer has no states");
    for (const Transition& transition : layer.fromAnyState) CheckTransition(layer, transition);
    for (const AnimatorState& state : layer.states) {
      for (const Transition& transition : state.transitions) CheckTransition(layer, transition);
    }
  }
}

AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
  for (const AnimatorLayer& layer : layers) {
    for (const AnimatorState& state : layer.states) {
      if (!state.clip) continue;
      // A clip without a name of its own goes by the name of its state.
      if ((state.clip->name.empty() ? state.name : state.clip->name) == clipName) {
        return state.clip.get();
      }
    }
  }
  return nullptr;
}

}  // namespace tesslo
