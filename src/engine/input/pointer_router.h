/// Turns the fingers and the mouse into events for the listeners of pointer_listeners.h.
#pragma once

#include "engine/input/pointer_listeners.h"

namespace tesslo {

/// While one is active it sees every pointer before its events are sent; the newest counts.
class InputModule : public Component {
 public:
  InputModule();
  ~InputModule() override;

  /// The hit is known by now. May change the position and the delta that listeners get.
  virtual void Rewrite(PointerEvent& event) = 0;

  TESSLO_DESCRIBE(InputModule, (Component))
};

namespace PointerRouter {

/// The object that has the keyboard; none takes it away.
void SetFocus(Object* object);
Object* Focus();

/// The runtime calls these: after the input is applied, and at the end.
void Route();
void Reset();

}  // namespace PointerRouter
}  // namespace tesslo
