/// Finds and calls the active components of an object that inherit a listener interface.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace tesslo {

/// The nearest object from `object` upwards with an active listener that `wants` agrees to.
template <class Listener, class Wants>
Object* NearestListening(Object* object, Wants wants) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* listener = dynamic_cast<Listener*>(component.get());
      if (listener && component->IsActive() && std::invoke(wants, *listener)) return object;
    }
  }
  return nullptr;
}

template <class Listener>
Object* NearestListening(Object* object) {
  return NearestListening<Listener>(object, [](const Listener&) { return true; });
}

/// Does nothing without an object. A handler may destroy anything, and its exception ends only it.
template <class Listener, class... Parameters, class... Arguments>
void Notify(const Object* object, void (Listener::*handler)(Parameters...),
            Arguments&&... arguments) {
  if (!object) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& component : object->Components()) {
    if (dynamic_cast<Listener*>(component.get())) receivers.emplace_back(*component);
  }
  for (const Ref<Component>& receiver : receivers) {
    if (!receiver || !receiver->IsActive()) continue;
    Guarded(object->Path(), [&] { (dynamic_cast<Listener&>(*receiver).*handler)(arguments...); });
  }
}

}  // namespace tesslo
